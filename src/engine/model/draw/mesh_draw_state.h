// How one mesh that lies in device buffers is handed to a view.
#pragma once

#include <cstdint>

class VFrame;
class VRenderView;
struct VDrawState;
struct VMesh;

/// The colour by which the device multiplies a mesh's light or vertex colours. `constant` is the light's.
uint32_t BufferedColour(const VFrame& frame, const VMesh& mesh, uint32_t constant);
/// Whether the device draws two meshes alike, apart from their frames' placements.
bool LookAlike(const VFrame& frame, const VMesh& mesh, const VFrame& otherFrame, const VMesh& otherMesh);

/// Adds the mesh's colour, depth key and screen offset to `draw`, whose flags, ranges and placement are set, and draws.
void SubmitBuffered(VRenderView& view, VDrawState& draw, const VFrame& frame, const VMesh& mesh);
