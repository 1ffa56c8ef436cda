/*
 * Derives a vertex format from a mesh's primitive and buffer flags.
 */
#include "engine/core/devices/video_device.h"

#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/vertex_format.h"

uint32_t VVideoDevice::MakeVertexFormat(uint32_t flags, uint32_t bufferFlags) const
{
    using namespace VertexFormat;
    uint32_t format = bufferFlags & BufferFlag::kSkinned ? kWeightedPosition | kBoneIndices : kPosition;
    // A normal is stored only when there are no colours and the mesh is lit: kSkinned with
    // kNoColours and one texture gives 0x111C.
    if (!(bufferFlags & BufferFlag::kNoColours))
        format |= kColour;
    else if (!(bufferFlags & BufferFlag::kUnlit))
        format |= kNormal;
    return format | (Prim::SecondTexture(flags) ? kTwoUVs : kOneUV);
}
