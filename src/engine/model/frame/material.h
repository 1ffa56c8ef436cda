// What a face is drawn with: one texture record of a model file, with its texture loaded and its name interpreted.
#pragma once

#include <cstdint>
#include <string>

struct VTexCoord {
    float u = 0.0f;
    float v = 0.0f;

    bool operator==(const VTexCoord&) const = default;
};

/// A part of a texture, in texture coordinates.
struct VTextureRect {
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    float uScale = 1.0f;
    float vScale = 1.0f;

    VTexCoord Map(const VTexCoord& uv) const { return {uv.u * uScale + uOffset, uv.v * vScale + vOffset}; }
};

enum class VMaterialKind {
    Plain = 0,
    SphereMap = 1,  ///< Texture coordinates follow the normals as the camera sees them.
    Reflection = 2, ///< Texture coordinates follow the rays that the surface reflects.
    Highlight = 3,  ///< The texture is the highlight that the whole model shows.
};

struct VMaterial {
    std::string name;
    uint32_t colour = 0xFFFFFFFF; ///< ARGB; its alpha is the material's opacity
    uint32_t renderFlags = 0;     ///< Prim bits
    uint32_t lightingFlags = 0;   ///< BufferFlag::kUnlit, kFullWhite and kTwoSided
    int texture = 0;
    VMaterialKind kind = VMaterialKind::Plain;
    bool atlasCandidate = false; ///< The texture may still go into an atlas page.
    VTextureRect rect;           ///< Where the picture lies in `texture`.
    uint8_t groupId = 0;         ///< Faces of different groups never share a mesh; 0 is none.
};
