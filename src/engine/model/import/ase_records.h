// What the ASE reader holds while it reads a scene: its objects, their vertices and faces, the materials and the key
// samples. None of it outlives the import.
#pragma once

#include "base/math/matrix43.h"
#include "base/math/quaternion.h"
#include "engine/model/frame/key_track.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class VFrame;
struct VAseNode;

namespace AseLimit {
constexpr size_t kNodeName = 39;
constexpr size_t kBoneName = 31;
constexpr size_t kBitmapPath = 255;
constexpr size_t kBlendedLine = 1023;
constexpr size_t kBlendedEntries = 128;
} // namespace AseLimit

struct VAseInfluence {
    std::string boneName;
    VAseNode* node = nullptr;
    VFrame* frame = nullptr;
    float weight = 0.0f;
};

struct VAseVertex {
    Vec3 modelPosition; ///< as read
    Vec3 position;      ///< in the space of its bone, or of its object; worked out once the whole text is read
    float seamValue = 0.0f;
    std::string boneName;                  ///< the object's own, the rigid bone or the heaviest influence
    std::vector<VAseInfluence> influences; ///< two or more, heaviest first
    VAseNode* bone = nullptr;              ///< the object that boneName names, when it is another one
};

struct VAseCorner {
    int vertex = 0;
    Vec3 normal; ///< model space
    float u = 0.0f;
    float v = 0.0f;
};

/// How a material's texture is drawn: Prim and BufferFlag bits, and the kind of texture coordinates.
struct VAseLook {
    uint32_t colour = 0xFFFFFFFF; ///< ARGB
    int texture = 0;              ///< a handle; negative when the bitmap could not be loaded
    int kind = 0;                 ///< 1 for reflection coordinates
    uint32_t renderFlags = 0;
    uint32_t lightingFlags = 0;
};

struct VAseFace {
    std::array<VAseCorner, 3> corners;
    VAseLook look;
    int materialId = 0;
};

struct VAseMaterial {
    VAseLook look = {.colour = 0};
    float uTiling = 0.0f;
    float vTiling = 0.0f;
    std::vector<VAseMaterial> subMaterials;
};

enum class VAseNodeKind { Geometry, Helper, Camera };

struct VAseNode {
    VAseNodeKind kind = VAseNodeKind::Geometry;
    std::string name;
    std::string parentName;
    Matrix43 matrix; ///< the object's own, in model space
    std::vector<VAseVertex> vertices;
    std::vector<VAseFace> faces;
    std::vector<VKeySample> samples; ///< by ascending time; empty until its first track

    VAseNode* parent = nullptr;
    std::vector<VAseNode*> children; ///< by ascending name
    int firstExportVertex = 0;
    VFrame* frame = nullptr;

    /// A geometry object that becomes a part of the model, with meshes.
    bool IsExported() const;
    /// Bones and dummies of a character come first among the top-level frames, unless they carry a skin.
    bool LeadsChain() const;
};

/// Heaviest first, and bones of equal weight by name.
bool VAseCompareInfluences(const VAseInfluence& a, const VAseInfluence& b);
