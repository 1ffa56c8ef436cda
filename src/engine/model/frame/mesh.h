// The triangles of one frame that share a material, with the bones that move them and the colours that light gave them.
#pragma once

#include "base/math/vec3.h"
#include "engine/model/frame/material.h"
#include "engine/model/frame/shared_array.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class BonePalette;
class VFrame;

/// The seam value of a vertex that lies on no seam between parts.
constexpr float kNoSeam = 1.0f;

/// Highlight coordinates that show no highlight.
constexpr VTexCoord kNoHighlight = {0.75f, 0.75f};

/// Where and how a mesh lies in its device buffers.
struct VBufferPlace {
    int firstVertex = 0;
    int firstIndex = 0;
    bool inWorldSpace = false;          ///< Its placement is in the vertices already.
    std::weak_ptr<BonePalette> palette; ///< Expires when the buffers are released.
};

/// Vertices come in three runs:
///   weighted  [0, weightedCount)           blended from several bones, one influence entry for each;
///   rigid     [weightedCount, boundCount)  moved by one frame other than the mesh's own;
///   own       [boundCount, VertexCount())  moved by the frame that has the mesh.
/// Weighted and rigid vertices are "bound": they are stored in the space of their entry of `boundFrames`.
struct VMesh {
    // Geometry, which copies of the mesh share.
    size_t weightedCount = 0;
    size_t boundCount = 0;
    SharedArray<Vec3> positions;
    SharedArray<Vec3> normals;         ///< unit length or zero; a mesh that is never lit may have none
    SharedArray<uint32_t> baseColours; ///< ARGB, what VFrame::RestoreMeshColours goes back to
    SharedArray<float> seamValues;     ///< only in the meshes of parts
    SharedArray<VTexCoord> uv;         ///< not shared by the copies of a mesh that has a group
    SharedArray<VTexCoord> uv2;        ///< likewise; empty without a second pair
    SharedArray<uint16_t> indices;     ///< three for a triangle
    Vec3 centre;                       ///< of the box around `positions`

    // Influence entries. Those of weighted vertex i are [influenceStarts[i], influenceStarts[i + 1]).
    SharedArray<uint32_t> influenceStarts;
    SharedArray<float> weights;
    SharedArray<Vec3> influencePositions; ///< in the space of the entry's frame
    SharedArray<Vec3> influenceNormals;   ///< likewise

    // The skeleton, which is each copy's own.
    std::vector<VFrame*> boundFrames;
    std::vector<VFrame*> influenceFrames;

    // Light.
    std::vector<uint32_t> litColours;        ///< ARGB
    std::vector<const uint32_t*> colourRefs; ///< for each bound vertex, the lit colour that it is drawn with
    std::vector<Vec3> seamNormals;           ///< `normals` welded to those of neighbouring parts; may be empty
    std::vector<Vec3> seamInfluenceNormals;  ///< likewise for `influenceNormals`

    // The material that the mesh was built with.
    int materialTexture = 0;
    VTextureRect materialRect;
    uint32_t materialColour = 0;
    uint32_t stateFlags = 0; ///< Prim bits
    float opacity = 1.0f;
    int groupId = 0;        ///< 0 is none
    bool envMap = false;    ///< `uv` is computed anew for every drawing
    bool highlight = false; ///< `uv2` is computed anew for every drawing

    // How it is drawn now.
    uint32_t textureWord = 0; ///< both texture handles, placed as in the Prim bits
    VTextureRect rect;        ///< the part of the texture that `uv` lies in
    uint32_t drawFlags = 0;   ///< ClipMode bits
    uint32_t flagsWord = 0;   ///< Prim bits, made by VFrame::SetRenderMode
    uint32_t extraFlags = 0;  ///< BufferFlag bits
    std::optional<VBufferPlace> preparedBuffers;

    size_t VertexCount() const { return positions.size(); }
    bool IsSkinned() const { return boundCount > 0; }
    bool IsTextured() const { return textureWord != 0; }
    uint32_t DrawnColour(size_t vertex) const { return vertex < boundCount ? *colourRefs[vertex] : litColours[vertex]; }

    /// The frame in whose space a vertex is stored, given the frame that has the mesh.
    const VFrame& FrameOf(size_t vertex, const VFrame& owner) const
    {
        return *(vertex < boundCount ? boundFrames[vertex] : &owner);
    }

    /// The welded normals where there are any, else the plain ones.
    std::span<const Vec3> SmoothNormals() const;
    std::span<const Vec3> SmoothInfluenceNormals() const;

    /// The mesh's opacity in a frame of that alpha, in the top byte of a colour.
    uint32_t AlphaBits(uint8_t frameAlpha) const;
    /// A light's colour as the mesh reflects it: a texture takes the place of the material's colour. No alpha.
    uint32_t Reflect(uint32_t colour) const;
    /// Meshes that multiply what lies behind them would darken it twice, so a frame's colour mask spares them.
    bool IgnoresColourMask() const;

    /// Brings `centre` up to date with the positions, of which there is at least one.
    void ComputeCentre();
    /// Makes every bound vertex show its own lit colour.
    void UseOwnColours();
    /// Makes the seam normals copies of the plain ones.
    void ResetSeamNormals();
};
