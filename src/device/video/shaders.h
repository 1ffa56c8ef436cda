// The device's shader programs, and the slots through which they are fed. There is one source; each set of features
// that the game uses is compiled from it when first needed, so that no pixel pays for what it does not do. The features
// that cost a pixel or a vertex no more than a choice are switched by uniforms instead: each program that the driver
// compiles keeps about a megabyte.
#pragma once

#include "device/video/gl_object.h"
#include "device/video/program_store.h"

#include <cstdint>
#include <unordered_map>

namespace Feature {
// Of the pixel.
constexpr uint32_t kTexture = 1 << 0;
constexpr uint32_t kTextureAlpha = 1 << 1;
constexpr uint32_t kCutOut = 1 << 2;
constexpr uint32_t kMultiplySecond = 1 << 3;
constexpr uint32_t kAddSecond = 1 << 4;
constexpr uint32_t kFogToColour = 1 << 5;
constexpr uint32_t kFogToNothing = 1 << 6; ///< For the blends that only tint what is behind.
// Of the vertex. Without kBuffered it is a screen vertex.
constexpr uint32_t kBuffered = 1 << 7;
constexpr uint32_t kSkinned = 1 << 8;
constexpr uint32_t kVertexColour = 1 << 9;
constexpr uint32_t kLit = 1 << 10;
constexpr uint32_t kLitTwoSided = 1 << 11;
constexpr uint32_t kColourMask = 1 << 12;

/// One program serves with and without each of these; the caller sets its uniforms.
constexpr uint32_t kSwitchedByUniforms =
    kTextureAlpha | kFogToColour | kFogToNothing | kVertexColour | kLitTwoSided | kColourMask;

/// The bits that choose the program. Every buffered program lights its vertices: an unlit draw is given a light that
/// leaves its colours as they are, since lighting costs a vertex a few sums and another program costs the driver a
/// megabyte.
constexpr uint32_t ProgramBits(uint32_t features)
{
    features &= ~kSwitchedByUniforms;
    return features & kBuffered ? features | kLit : features;
}
} // namespace Feature

enum class Attribute : GLuint { Position, Colour, Uv, Uv2, Normal, Weights, BoneIndices };

// Each tells the bound vertex array where an attribute lies in the bound buffer.
void DescribeFloats(Attribute attribute, int count, int stride, size_t offset);
void DescribeColour(int stride, size_t offset);
void DescribeBoneIndices(int stride, size_t offset);

constexpr GLuint kFirstTextureUnit = 0;
constexpr GLuint kSecondTextureUnit = 1;
constexpr GLuint kBoneBlockBinding = 0;
constexpr int kMaxBones = 256;

/// Binds a texture to a unit that no shader reads, so that writing to it disturbs no draw state.
void BindForUpload(GLuint texture);

/// A linked program and where its uniforms are; the source in shaders.cpp says what they mean.
struct Program {
    GlObject object;
    GLint pixelSize = -1;
    GLint textureAlpha = -1;
    GLint fogRange = -1;
    GLint fogColour = -1;
    GLint fogToColour = -1;
    GLint fogToNothing = -1;
    GLint world = -1;
    GLint view = -1;
    GLint projection = -1;
    GLint tint = -1;
    GLint colourFloor = -1;
    GLint vertexColour = -1;
    GLint masked = -1;
    GLint colourMask = -1;
    GLint litTwoSided = -1;
    GLint toLight = -1;
    GLint lightVector = -1;
    GLint diffuse = -1;
    GLint ambient = -1;
};

class ShaderCache {
public:
    /// The context must be current.
    ShaderCache();

    /// Makes the program that serves these Feature bits current.
    const Program& Use(uint32_t features);

private:
    ProgramStore m_store;
    std::unordered_map<uint32_t, Program> m_programs;
    const Program* m_current = nullptr;
};
