// The records in the chunks of a model file, as they are stored. See docs/models.md.
// A record that is cut short, or passes a limit of the format, fails its reader.
#pragma once

#include "base/bytes.h"
#include "engine/model/file/model_kind.h"
#include "engine/model/frame/mesh.h"
#include "engine/model/frame/model_encoding.h"

#include <array>
#include <string>
#include <vector>

/// The payload of the first chunk with that tag, if there is one. `damaged` is set when a chunk on the way does not fit
/// the file.
std::optional<ByteSpan> VFindChunk(ByteSpan file, const ModelChunk& chunk, bool& damaged);

struct ModelTextureRecord {
    static constexpr size_t kModeBytes = 3;

    std::string name; ///< a file name, perhaps led by mode characters; "null" for no texture
    bool neverPacked = false;
    uint8_t groupId = 0;
    uint32_t colour = 0xFFFFFFFF;
    int32_t handle = 0; ///< the texture that the writing tool held; readers pass it by
    /// As read: the start of the name's field, which for a very short name goes past its end.
    std::array<char, kModeBytes> modeBytes{};

    static ModelTextureRecord Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

struct ModelBoneRecord {
    static constexpr int kNoParent = -1;

    std::string name;
    int parent = kNoParent; ///< an earlier record
    Matrix43 rest;          ///< relative to the parent; animation sets do not store it

    static ModelBoneRecord Read(ByteReader& in, ModelKind kind);
    void Write(ByteWriter& out, ModelKind kind) const;

    static size_t ReadCount(ByteReader& in);
    static void WriteCount(ByteWriter& out, size_t count);
};

/// The faces of a part that go to one frame. Their corners count vertices from `firstVertex`.
struct ModelPartRecord {
    uint8_t bone = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t firstFace = 0;
    uint32_t faceCount = 0;

    static ModelPartRecord Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

struct ModelInfluence {
    static constexpr uint8_t kFullWeight = 255;

    int bone = 0;
    uint8_t weight = kFullWeight;
};

struct ModelVertexRecord {
    Vec3 position;                          ///< in the space of the first bone
    std::vector<ModelInfluence> influences; ///< up to 16; the last one brings the weights to 255
    float seamValue = kNoSeam;              ///< only parts store it

    static ModelVertexRecord Read(ByteReader& in, ModelKind kind);
    void Write(ByteWriter& out, ModelKind kind) const;
};

struct ModelCorner {
    uint32_t vertex = 0;
    Vec3 normal; ///< in model space for a part, else in that of a bone; zero asks for the face's
    VTexCoord uv;
};

struct ModelFaceRecord {
    std::array<ModelCorner, 3> corners; ///< clockwise, seen from the front
    uint8_t texture = 0;
};

/// The whole mesh chunk.
struct ModelMeshRecord {
    std::vector<ModelPartRecord> parts; ///< only parts store them
    std::vector<ModelVertexRecord> vertices;
    std::vector<ModelFaceRecord> faces;

    static ModelMeshRecord Read(ByteReader& in, ModelKind kind);
    void Write(ByteWriter& out, ModelKind kind) const;
};

struct ModelGroupRecord {
    uint8_t groupId = 0;
    std::string name;
    std::string textureName; ///< that of a texture record

    static ModelGroupRecord Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

struct ModelNoteRecord {
    int32_t firstFrame = 0;
    std::string text;
    int32_t lastFrame = 0; ///< 0 for none

    static ModelNoteRecord Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

struct ModelMotionRecord {
    std::string name;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    std::string next = {};
    std::string transition = {}; ///< "blending" runs on along the timeline, any other word leads into `next`
    float blendValue = 0.0f;     ///< exactly 1 gives a second to blend in
    std::string targetFrame = {};

    static ModelMotionRecord Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};

struct ModelBoxRecord {
    std::string name;
    std::string frameName;
    BoundingBox box;
    std::string firstText = {};
    std::string secondText = {};

    static ModelBoxRecord Read(ByteReader& in);
    void Write(ByteWriter& out) const;
};
