// The four kinds of model file, and which chunks each of them has. See docs/models.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// A chunk's tag, and its bit in a ModelKind.
struct ModelChunk {
    std::string_view tag;
    uint32_t bit;
};

namespace Chunk {
constexpr ModelChunk kTextures = {"TEXT", 0x01};
constexpr ModelChunk kBones = {"BONE", 0x02};
constexpr ModelChunk kKeys = {"ANIM", 0x04};
constexpr ModelChunk kMesh = {"MESH", 0x08};
constexpr ModelChunk kMeshGroups = {"FANM", 0x10};
constexpr ModelChunk kNotes = {"FRAM", 0x20};
constexpr ModelChunk kMotions = {"MOTI", 0x40};
constexpr ModelChunk kBoxes = {"COLL", 0x80};
} // namespace Chunk

/// Each is the mask of its chunks.
enum class ModelKind : uint32_t {
    Whole = 0xFF,     ///< ".pet": all eight.
    Part = 0x11B,     ///< ".mpet": textures, bones, mesh groups, and a mesh in the part layout.
    Animation = 0x66, ///< ".apet": bones without matrices, keys, notes and motions.
    Bounds = 0x82,    ///< ".bpet": bones and boxes; the body that parts are attached to.
};

constexpr bool HasChunk(ModelKind kind, const ModelChunk& chunk)
{
    return (static_cast<uint32_t>(kind) & chunk.bit) != 0;
}

/// Whether a model of this kind is placed in the world, so that each user needs one of its own.
constexpr bool IsPlaceable(ModelKind kind)
{
    return kind == ModelKind::Whole || kind == ModelKind::Bounds;
}

/// By the extension, in any case.
std::optional<ModelKind> ModelKindOf(std::string_view fileName);

/// "a/b/c.png" is "b/c.png": what animation sets and atlas entries are known by.
constexpr std::string_view WithoutFirstFolder(std::string_view path)
{
    const size_t slash = path.find('/');
    return slash == path.npos ? path : path.substr(slash + 1);
}
