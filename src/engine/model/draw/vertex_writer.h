// Writes a mesh's vertices into the bytes of a device vertex buffer, in the buffer's format.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/devices/vertex_format.h"

#include <span>

class BonePalette;
class VFrame;
struct VMesh;

/// `out` begins at the mesh's first vertex. Positions are in the world when there is a `placement`; otherwise in the
/// model's space at rest for a skinned format, and in the frame's own space for any other.
void WriteVertices(std::span<uint8_t> out, const VVertexLayout& layout, const VFrame& frame, const VMesh& mesh,
                   const BonePalette& palette, const Matrix43* placement);

/// Rewrite one texture pair alone, if the format has it.
void WriteFirstUV(std::span<uint8_t> out, const VVertexLayout& layout, const VMesh& mesh);
void WriteSecondUV(std::span<uint8_t> out, const VVertexLayout& layout, const VMesh& mesh);
