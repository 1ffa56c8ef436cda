// A model built from an ASE scene text rather than read from a model file. Besides its frames and meshes it keeps the
// lists that VModelWriter stores as a model file: the vertices and faces of its parts, and its textures.
#pragma once

#include "engine/model/collision/box_geometry.h"
#include "engine/model/frame/mesh_builder.h"
#include "engine/model/model.h"

#include <optional>
#include <string>
#include <vector>

class VAseImporter;

/// One texture of the model, or one colour of faces without a texture.
struct VImportTexture {
    std::string name; ///< the file name without its folder, in lower case; "null" for a colour
    std::string path; ///< where it was loaded from; "null" for a colour
    uint8_t atlasExclusion = 0;
    uint8_t groupId = 0;
    uint32_t colour = 0xFFFFFFFF; ///< ARGB
    int texture = 0;              ///< a handle: 0 for a colour, negative when the file could not be loaded
    bool listed = true;           ///< found by its name; colour records are not
};

struct VExportVertex {
    static constexpr uint8_t kFullWeight = 255;

    Vec3 position; ///< in the space of the frame it moves with, or of its first influence
    float seamValue = kNoSeam;
    uint8_t weight = kFullWeight;           ///< 0 for a vertex with influences
    VFrame* frame = nullptr;                ///< for a vertex without influences
    std::vector<VLoadInfluence> influences; ///< heaviest first; the bytes add up to 255 or more
};

struct VExportCorner {
    int vertex = 0; ///< in the vertex list
    Vec3 normal;    ///< model space
    float u = 0.0f;
    float v = 0.0f;
    int textureSlot = -1; ///< in the texture list; -1 when none was found
};

struct VExportFace {
    std::array<VExportCorner, 3> corners;
};

/// The vertices and faces of one object, which carries meshes.
struct VExportPart {
    int firstVertex = 0;
    int vertexCount = 0;
    int firstFace = 0;
    int faceCount = 0;
    std::string name;
    std::string parentName;
    Matrix43 matrix; ///< the object's own
};

/// Parts of an ASE text that an import leaves out.
enum class VImportSelection {
    Everything = 0,
    NoMeshes = 1,    ///< the mesh items, from "*TIMEVALUE" to "*MESH_VERTCOL"
    NoAnimation = 2, ///< the tracks and their keys
};

class VImportedModel : public VModel {
public:
    static constexpr size_t kMaxSourceName = 127;

    VImportedModel() = default;

    /// The file's name without its folder.
    void SetSourceName(std::string_view text);
    const std::string& SourceName() const { return m_sourceName; }

    float FrameSpeed() const { return m_frameSpeed; }
    float TicksPerFrame() const { return m_ticksPerFrame; }
    /// The earliest key, in ticks.
    std::optional<float> FirstKeyTick() const { return m_firstKeyTick; }

    std::span<const VExportVertex> ExportVertices() const { return m_vertices; }
    std::span<const VExportFace> ExportFaces() const { return m_faces; }
    std::span<const VExportPart> ExportParts() const { return m_parts; }
    std::span<const VImportTexture> Textures() const { return m_textures; }
    std::span<const VMeshGroup> MeshGroups() const { return MeshGroupList(); }

    // Frames (imported_frames.cpp). The tree is the root frame, its later siblings and all their descendants.

    /// By exact name, searched for in the tree.
    VFrame* FindFrame(std::string_view name) const;
    Vec3 GetFramePosition(std::string_view name = {}) const;
    std::string_view GetRootName() const;
    std::string_view GetRootShortName() const;
    /// Returns the length of the timeline.
    float CountGeometry(VGeometryTotals& totals) const;
    void ExpandBounds(BoundingBox& box, const Matrix43* matrix = nullptr) const;
    /// Scales the frames and the vertex list; returns the number of vertices in it.
    int Scale(float factor);
    void ReduceKeys();
    /// Gives the frames that `other` has too the tracks that lead into its animation, and takes its length.
    void MakeTransitionKeys(const VImportedModel& other);
    /// The pose of the named frames at a time that wraps around the timeline. A top-level frame brings the top-level
    /// frames after it too, and every frame its descendants. Use the result at once: see TakeTempPose.
    VPose& SampleFrames(float time, std::span<const std::string_view> names) const;
    /// Loads a second texture for every mesh.
    void EnableHighlight(std::string_view path);

    // Boxes (imported_frames.cpp)

    /// A box around the vertices that move with the frame, in its space, under the frame's name. 0 when there is no
    /// such frame, 1 otherwise, though without vertices no box is added.
    int AddFrameCollisionBox(std::string_view name);
    /// How far along `direction` the point gets before it touches the box: 1 when it does not.
    float SweepCollisionBox(std::string_view name, const Vec3& origin, const Vec3& direction,
                            Plane* touched = nullptr) const;
    /// The name of the first box on the segment, or none.
    std::optional<std::string> FindFirstCollisionHit(const Vec3& origin, const Vec3& direction, float length) const;

    // Textures and mesh groups (imported_textures.cpp)

    /// Always a new record, at the end of the list, with the name as given.
    VImportTexture& AddTexture(std::string_view path);
    /// Makes or reuses a mesh group that shows `fileName` in place of the texture record `textureName`.
    bool RetextureGroup(std::string_view groupName, std::string_view textureName, std::string_view fileName);
    void RemoveMeshGroup(std::string_view name);
    void SetGroupName(std::string_view name, std::string_view text);
    bool SetAtlasExclusion(std::string_view path, int value);
    std::vector<std::string> ListTextureNames() const;
    std::vector<std::string> ListGroupNames() const;

    /// The first record that is found by this name.
    VImportTexture* FindTexture(std::string_view name);

private:
    friend class VAseImporter;
    friend class VImportFinisher;

    std::string m_sourceName;
    float m_frameSpeed = 30.0f;
    float m_ticksPerFrame = 160.0f;
    std::optional<float> m_firstKeyTick;

    std::vector<VExportVertex> m_vertices;
    std::vector<VExportFace> m_faces;
    std::vector<VExportPart> m_parts;
    std::vector<VImportTexture> m_textures;
};
