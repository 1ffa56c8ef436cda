/*
 * Small helpers of a mesh: choosing between welded and plain normals, working out colours and
 * resetting derived data.
 */
#include "engine/model/frame/mesh.h"

#include "base/color.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/model/draw/colour_math.h"

std::span<const Vec3> VMesh::SmoothNormals() const
{
    if (seamNormals.empty())
        return normals;
    return seamNormals;
}

std::span<const Vec3> VMesh::SmoothInfluenceNormals() const
{
    if (seamInfluenceNormals.empty())
        return influenceNormals;
    return seamInfluenceNormals;
}

uint32_t VMesh::AlphaBits(uint8_t frameAlpha) const
{
    // The product is cut to a whole number: a frame alpha of 128 at an opacity of 0.5 gives 64.
    return WithAlpha(0, static_cast<uint32_t>(static_cast<float>(frameAlpha) * opacity));
}

uint32_t VMesh::Reflect(uint32_t colour) const
{
    return IsTextured() ? colour & kRgbMask : ColourModulate(colour, materialColour);
}

bool VMesh::IgnoresColourMask() const
{
    return flagsWord & Prim::kBlendMultiply;
}

void VMesh::ComputeCentre()
{
    // Starting from a real vertex keeps the origin out of the box.
    BoundingBox box = {positions[0], positions[0]};
    for (const Vec3& position : positions)
        box.Include(position);
    centre = box.Center();
}

void VMesh::UseOwnColours()
{
    colourRefs.resize(boundCount);
    // These are addresses inside litColours, so anything that reallocates that vector must be
    // followed by another call.
    for (size_t i = 0; i < boundCount; ++i)
        colourRefs[i] = &litColours[i];
}

void VMesh::ResetSeamNormals()
{
    // The values are copied, so welding can change them without touching the normals that copies
    // of the mesh share.
    seamNormals.assign(normals.begin(), normals.end());
    seamInfluenceNormals.assign(influenceNormals.begin(), influenceNormals.end());
}
