// VFrame is a node of a model's tree: a bone, a dummy or an object with meshes. Poses write its local matrix,
// UpdateTransforms composes the world matrices down the tree, and lighting and drawing read those.
//
// "The tree" of a frame is the frame, its later siblings and all their descendants, and a frame owns its tree.
// Operations cover the tree, unless they say "this frame" or take `recursive`.
#pragma once

#include "base/bits.h"
#include "base/life_token.h"
#include "base/math/matrix43.h"
#include "engine/core/devices/light.h"
#include "engine/core/draw2d/rect.h"
#include "engine/model/frame/key_track.h"
#include "engine/model/frame/mesh.h"
#include "engine/model/frame/pose.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ByteReader;
class ByteWriter;
class VRenderView;
class VSoftBody;
struct VDrawState;
struct VLoadFace;
struct VLoadVertex;

/// Bits of VFrame::flags.
namespace FrameFlag {
constexpr uint32_t kHidden = 0x1; ///< Also set while the alpha is 0.
constexpr uint32_t kUnlit = 0x2;
constexpr uint32_t kSkinned = 0x4;        ///< Other frames move some of its vertices.
constexpr uint32_t kInView = 0x8;         ///< As of the last update that had a view.
constexpr uint32_t kNeedsClipping = 0x10; ///< Likewise.
constexpr uint32_t kSharedMeshes = 0x20;  ///< Its meshes are copies of another frame's.
constexpr uint32_t kExtraRotation = 0x200;
constexpr uint32_t kPivot = 0x400;
constexpr uint32_t kSoftBody = 0x2000; ///< Its own mesh vertices are drawn where its soft body's particles are.
constexpr uint32_t kPart = 0x10000;    ///< Carries the meshes of a part, in its own model or attached to a body.
constexpr uint32_t kSideMode = 0x20000;
constexpr uint32_t kExcluded = 0x40000; ///< Not drawn, whatever its alpha.
} // namespace FrameFlag

/// Mode bits of VFrame::UpdateTransforms.
namespace UpdateMode {
constexpr uint32_t kWhollyInView = 0x1; ///< Nothing is culled and nothing needs clipping.
constexpr uint32_t kKeepWorld = 0x2;    ///< The world matrices stay as they are.
} // namespace UpdateMode

/// Mode bits of VFrame::SampleMotion.
namespace SampleMode {
constexpr uint32_t kDescendants = 0x1;
constexpr uint32_t kDirect = 0x2;    ///< Channels without keys are written too, with their rest values.
constexpr uint32_t kSkipTails = 0x4; ///< Leaves out the frames with "tail" in their names.
} // namespace SampleMode

/// Flags of a lighting pass.
namespace LightingFlag {
/// On its own: a point light is worked out for each vertex. Device buffers keep the colours of such a model.
constexpr uint32_t kPerVertex = 0x1000000;
constexpr uint32_t kKeepColours = 0x2000000;
constexpr uint32_t kUnlit = 0x4000000;
constexpr uint32_t kAccumulate = 0x8000000; ///< Adds to the colours that are there.
} // namespace LightingFlag

enum class VRenderMode {
    Normal = 0,
    TextureOnly = 1,
    Untextured = 2,
    Wireframe = 3,
    Overlay = 4,
    Highlighted = 5, ///< The second texture is added to the first.
};

/// Tells which light shines on a place.
class ILightSource {
public:
    virtual ~ILightSource() = default;
    virtual const VLight* LightAt(const Vec3& position) = 0;
};

struct VGeometryTotals {
    size_t frames = 0;
    size_t vertices = 0;
    size_t triangles = 0;
};

struct VFrameNames {
    std::string parent; ///< empty at the top level
    std::string frame;
};

/// Which bone records of a model file carry a parent and a matrix.
enum class VBoneRecords {
    Full,      ///< Whole models and parts: every frame, with its matrix.
    Bounds,    ///< Bounds sets: the frames without meshes, with their matrices.
    Animation, ///< Animation sets: the frames without meshes, and no matrices.
    NamesOnly, ///< Every frame, and no matrices.
};

class VFrame {
public:
    /// Walks recurse from frame to frame, so a loader refuses a larger tree.
    static constexpr size_t kMaxFrames = 4096;
    static constexpr size_t kMaxNameLength = 63;
    static constexpr int kNoIndex = -1;
    static constexpr uint8_t kOpaque = 255;
    static constexpr uint32_t kNoColourMask = 0xFFFFFFFF;

    VFrame();
    ~VFrame();
    VFrame(const VFrame&) = delete;
    VFrame& operator=(const VFrame&) = delete;

    int index = kNoIndex; ///< its number in the model file
    uint32_t flags = 0;   ///< FrameFlag bits
    int userValue = 0;

    Matrix43 local; ///< as posed, relative to the parent
    Matrix43 world;
    Matrix43 worldView; ///< into the working space of the last update's view
    Matrix43 extraRotation;
    Vec3 pivot;

    Vec3 boundCentre; ///< the bounding sphere, in the frame's space
    float boundRadius = 0.0f;

    VPosTrack posKeys;
    VRotTrack rotKeys;
    std::vector<std::unique_ptr<VMesh>> meshes;

    uint32_t colour = 0xFFFFFF; ///< RGB, shown while the frame is unlit
    uint32_t colourMask = kNoColourMask;
    uint8_t alpha = kOpaque;
    VRenderMode renderMode = VRenderMode::Normal;
    VLight light;
    /// Set by VModel::MakeSoftFrame, and never copied with the frame.
    std::unique_ptr<VSoftBody> softBody;

    bool HasFlag(uint32_t flag) const { return (flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool on) { SetFlagBits(flags, flag, on); }
    bool IsDrawn() const { return HasFlag(FrameFlag::kInView) && !HasFlag(FrameFlag::kHidden | FrameFlag::kExcluded); }
    bool IsAttachedPart() const { return HasFlag(FrameFlag::kPart) && HasFlag(FrameFlag::kSharedMeshes); }
    /// The world matrix, for as long as the frame lives.
    std::weak_ptr<const Matrix43> WatchWorld() const { return m_life.Watch(world); }
    bool HasKeys() const { return !posKeys.empty() || !rotKeys.empty(); }

    // Names (frame.cpp)

    void SetName(std::string_view name);
    const std::string& Name() const { return m_name; }
    std::string_view ShortName() const { return FindShortName(m_name); }
    VPoseName PoseName() const { return m_poseName; }
    /// "Bip01 L Hand" is "L Hand", so that one motion fits all skeletons. Other names stay whole.
    static std::string_view FindShortName(std::string_view name);
    static uint32_t HashName(std::string_view name);

    // Links (frame.cpp)

    VFrame* Parent() const { return m_parent; }
    VFrame* FirstChild() const { return m_firstChild.get(); }
    VFrame* NextSibling() const { return m_nextSibling.get(); }
    VFrame& LastSibling();

    /// Makes `child`, which has no siblings, the first child of `parent`.
    static VFrame& SetParent(std::unique_ptr<VFrame> child, VFrame& parent);
    /// Takes a child out of the list, with its descendants. Null when it is not this frame's child.
    std::unique_ptr<VFrame> RemoveChild(const VFrame& child);
    /// Makes `chain` this frame's later siblings. The former ones follow it when `join` is set; otherwise, and when
    /// there is no chain, they are handed back.
    std::unique_ptr<VFrame> InsertSiblingsAfter(std::unique_ptr<VFrame> chain, bool join);

    /// A copy of the tree that shares its geometry and keys. A chain of siblings ends before its first part frame, and
    /// lists of children come out reversed. Follow it with RebindBones and LinkSharedColours.
    std::unique_ptr<VFrame> Clone() const;
    /// Appends a part frame with copies of `source`'s meshes as the last sibling; `newTexture` replaces `oldTexture` in
    /// them. Follow it with RebindBones and LinkSharedColours.
    VFrame& ClonePartFrame(const VFrame& source, int newTexture, int oldTexture, std::optional<Vec2> screenOffset);

    // Walks and searches (frame_search.cpp). Search order is a frame, its next sibling's tree, then its children's.

    template <typename Matches>
    VFrame* Find(Matches&& matches)
    {
        if (matches(*this))
            return this;
        VFrame* found = m_nextSibling ? m_nextSibling->Find(matches) : nullptr;
        return found || !m_firstChild ? found : m_firstChild->Find(matches);
    }

    template <typename Visit>
    void ForEach(Visit&& visit, bool recursive = true)
    {
        Find([&](VFrame& frame) {
            visit(frame);
            return !recursive;
        });
    }

    template <typename Visit>
    void ForEach(Visit&& visit) const
    {
        const_cast<VFrame*>(this)->ForEach([&](const VFrame& frame) { visit(frame); });
    }

    /// Visits in the order of a model file: a frame, its descendants, then its next sibling.
    template <typename Visit>
    void ForEachDepthFirst(Visit&& visit)
    {
        for (VFrame* frame = this; frame; frame = frame->NextSibling()) {
            visit(*frame);
            if (frame->m_firstChild)
                frame->m_firstChild->ForEachDepthFirst(visit);
        }
    }

    /// `hash` is HashName(name), or 0 to have it computed.
    VFrame* FindByName(std::string_view name, uint32_t hash = 0);
    VFrame* FindByIndex(int wanted);
    VFrame* FindByNamePart(std::string_view text);
    /// The first frame without children that has neither "Bip" nor "Jaw" in its name, nor one of `names`.
    VFrame* FindUnlistedLeaf(std::span<const std::string_view> names);
    /// Whether `bone` moves a vertex of any mesh.
    bool UsesFrame(const VFrame& bone) const;

    size_t CountFrames() const;
    VGeometryTotals CountGeometry() const;
    std::vector<VFrameNames> ListNames() const;
    /// Fills two tables, by frame index, with the addresses of the world and rest world matrices. Skips part frames.
    void CollectMatrices(std::span<const Matrix43*> worlds, std::span<const Matrix43*> restWorlds) const;
    void SetUserValue(int value);

    // Transforms and bounds (frame_transform.cpp)

    /// Sets this frame's rest transform, and `local` and `world` with it.
    void SetLocalMatrix(const Matrix43& matrix);
    const Matrix43& GetRestLocal() const { return m_restLocal; }
    const Matrix43& GetRestWorld() const { return m_restWorld; }
    void ComputeRestWorld();

    /// Turns this frame on top of its pose. `reset` starts from no rotation.
    void SetExtraRotation(float angle, VOrientation::About axis, bool reset);
    void SetPivot(const Vec3& offset, bool recursive);

    /// Composes the world matrices and, with a view, decides what is in it. `scale` is that of `parentMatrix`, and
    /// `mode` has UpdateMode bits.
    void UpdateTransforms(const Matrix43& parentMatrix, const VRenderView* view, float scale, uint32_t mode);
    /// Gives this frame the world matrix `incoming`, and lets its descendants follow.
    void ComputeMatrix(const Matrix43& incoming, const VRenderView* view);

    /// Scales every length in the tree: translations, position keys, vertices, centres and bounds. Rotations and
    /// normals stay, and copies of the tree keep their own size.
    void ScaleTree(float factor);
    /// Takes normals that are in model space into that of their frames; `parentMatrix` places the top of the tree.
    void NormalsToFrameSpace(const Matrix43& parentMatrix);

    /// Sets this frame's box, or with `merge` widens it, and fits the bounding sphere around it.
    void SetBounds(const BoundingBox& box, bool merge);
    /// Widens `box`, in this frame's space, by the vertices in the tree of `start` that belong to this frame.
    void ComputeLocalBox(BoundingBox& box, const VFrame& start) const;
    /// Widens `box` by all vertices in world space, taken further through `matrix` if there is one.
    void ExpandBounds(BoundingBox& box, const Matrix43* matrix = nullptr) const;
    /// Hands over this frame's triangles in world space, three points for each.
    void SendTriangles(const std::function<void(std::span<const Vec3>)>& receiver) const;

    // Meshes (frame_meshes.cpp, frame_seams.cpp)

    /// Replaces all meshes: each face goes to the highest frame among its corners'. False when a mesh is too large.
    bool BuildMeshes(std::span<const VLoadVertex> vertices, std::span<const VLoadFace> faces);
    /// Makes this frame a part frame, with all the faces as its meshes. False when a mesh is too large.
    bool BuildPartMeshes(std::span<const VLoadVertex> vertices, std::span<const VLoadFace> faces);
    /// Appends a copy of `source` to this frame's meshes. It lies in no device buffers yet.
    VMesh& CloneMesh(const VMesh& source);
    /// Moves the meshes of `source` to this frame, and binds them to the frames of `skeleton`.
    void MergeMeshes(VFrame& source, VFrame& skeleton);
    /// Binds the meshes to their bones' namesakes in `target`. A bone without one is replaced by its nearest ancestor
    /// that has one, or else by `target`.
    void RebindBones(VFrame& target, bool recursive);
    /// Lets each rigid vertex show the colour of the vertex of its bone that it coincides with.
    void LinkSharedColours(bool recursive);
    void MarkSkinned();

    std::vector<VMesh*> CollectMeshesByGroup(int groupId);
    /// The meshes built with `texture`, of which those without a group get a new one. For 0: all meshes, untouched.
    std::vector<VMesh*> CollectMeshesByTexture(int texture);

    /// Welding the seams between parts: SaveNormals on each part frame, then for each in order WeldSeamNormals on its
    /// next sibling, which covers the later siblings too, and FinishSeamNormals.
    void SaveNormals();
    void WeldSeamNormals(VFrame& part);
    void FinishSeamNormals();

    // Animation (frame_animation.cpp)

    /// This frame's track at a time; its rest value when there are no keys.
    Vec3 SamplePosition(float time) const;
    VQuaternion SampleRotation(float time) const;
    /// How far this frame has moved since its first key.
    Vec3 RootOffset(float time) const;
    /// Writes this frame's key into `pose`. `mode` has SampleMode bits.
    void SampleMotion(float time, VPose& pose, uint32_t mode) const;
    /// Sets the local matrix of every frame that has a key; what the key lacks comes from the rest transform.
    void ApplyPose(const VPose& pose);
    /// Makes the pose at time 0 the rest transform of the namesakes in `target`.
    void CopyStartPoseTo(VFrame& target, bool recursive);
    /// Gives this frame the tracks of `other`, or ones that hold its present local transform for `duration`.
    void MakeTransitionKeys(const VFrame& other, float duration);
    /// Makes this frame's tracks from samples, with `startTime` as time 0 and the last values held until `endTime`.
    void BuildKeysFromSamples(std::span<const VKeySample> samples, float endTime, float startTime);
    VPosTrack ReducePositionKeys() const { return ReduceTrack(posKeys); }
    VRotTrack ReduceRotationKeys() const { return ReduceTrack(rotKeys); }
    void ReduceKeys(bool recursive);

    // Records of a model file (frame_records.cpp). A filter is a frame name: other frames with meshes are left out.

    /// Reads this frame's key block, from after its frame number, and returns its latest time. A cut block fails `in`.
    float ReadKeys(ByteReader& in);
    /// Numbers the frames in file order and returns the next free number. Frames with meshes count only if asked for.
    int AssignIndices(int start, bool withMeshFrames, std::string_view filter = {});
    /// Both return the number of bytes, and only count them when `out` is null. Frames without an index have no keys
    /// in the file.
    size_t WriteBones(ByteWriter* out, VBoneRecords records, std::string_view filter = {});
    size_t WriteKeys(ByteWriter* out);

    // Appearance (draw/frame_appearance.cpp)

    /// Alpha 0 hides a frame and any other shows it. Frames that have that alpha already are left alone.
    void SetAlpha(uint8_t value, bool recursive);
    /// SetAlpha for meshes in device buffers: it acts on every frame, and not on the lit colours.
    void SetAlphaFlags(uint8_t value, bool recursive);
    void Hide(bool recursive);
    void Show(bool recursive);
    /// Excludes frames from drawing, or lets them in again.
    void SetFlagRecursive(bool recursive, bool excluded);
    void SetUnlit(bool on, bool recursive);
    void SetColour(uint32_t rgb, bool recursive);
    /// Makes the device show the other side of one-sided meshes.
    void SetSideMode(bool on);
    /// Builds every mesh's flags word anew, without earlier changes of alpha or texture.
    void SetRenderMode(VRenderMode mode);
    /// Takes this frame's meshes out of the fog.
    void ClearMeshStateBit();
    /// Makes this frame's cut-out meshes sorted and blended instead.
    void MoveMeshStateBit();
    /// Draws the meshes that were built with `texture` with `newTexture`.
    void ReplaceTexture(int newTexture, int texture, bool siblings, bool children);
    /// Shifts the picture by so many pixels.
    void SetScreenOffset(std::optional<Vec2> offset);
    std::optional<Vec2> GetScreenOffset() const { return m_screenOffset; }

    // Light (draw/frame_lighting.cpp). `lightingFlags` has LightingFlag bits.

    /// Stores the light for drawing; it changes no colour.
    void SetLight(const VLight& value);
    /// Computes the lit colours, by the routine that suits the light and each frame.
    void LightMeshes(const VLight* shining, bool recursive, uint32_t lightingFlags);
    /// Lights each frame with what shines on the centre of its bounding sphere.
    void ApplyLight(ILightSource* source, uint32_t lightingFlags);

    /// Those routines, each for this frame. LightFlat shows the frame's own colour. LightNone ignores the normals: it
    /// gives the diffuse colour, or black without a light.
    void LightFlat();
    void LightNone(const VLight* shining, uint32_t lightingFlags);
    void LightPointPerVertex(const VLight& shining, uint32_t lightingFlags);
    void LightPointPerFrame(const VLight& shining, uint32_t lightingFlags);
    void LightDirectional(const VLight& shining, uint32_t lightingFlags);

    /// Goes back to the material colours.
    void ResetMeshColours();
    /// Goes back to the base colours, and sets the mask that later lighting applies.
    void RestoreMeshColours(uint32_t mask);

    // Reflections and highlights (draw/frame_gloss.cpp)

    /// Gives every mesh `texture` as its highlight. False, and no change, when that cannot be a second texture.
    bool EnableHighlight(int texture);
    /// For one of this frame's meshes.
    void ComputeReflectionUV(const VRenderView& view, VMesh& mesh) const;
    void ComputeHighlightUV(const VRenderView& view, const VLight& shining, VMesh& mesh) const;

    // Drawing (draw/frame_render.cpp). The transforms must have been updated for the same view.

    /// Skins, projects and submits the meshes in software.
    void Render(VRenderView& view, const VLight& shining, bool recursive = true);
    /// Submits, one by one, the meshes that lie in device buffers, with `toTexture` in place of `fromTexture`.
    /// Without `withMatrix`, those that are not skinned are placed by the matrix that `record` has.
    void CollectMeshes(VRenderView& view, VDrawState& record, bool withMatrix, int fromTexture, int toTexture) const;

private:
    std::unique_ptr<VFrame> CloneWithDescendants() const;
    Matrix43 AdjustedLocal() const;
    void UpdateVisibility(const VRenderView& view, float scale, uint32_t mode);
    bool BuildOwnMeshes(std::span<const VLoadVertex> vertices, std::span<const VLoadFace* const> faces);

    LifeToken m_life;
    std::string m_name;
    uint32_t m_nameHash = HashName({});
    VPoseName m_poseName;

    VFrame* m_parent = nullptr;
    std::unique_ptr<VFrame> m_firstChild;
    std::unique_ptr<VFrame> m_nextSibling;

    Matrix43 m_restLocal;
    Matrix43 m_restWorld;
    VQuaternion m_restRotation;
    float m_scale = 1.0f; ///< of m_restLocal
    BoundingBox m_bounds;
    std::optional<Vec2> m_screenOffset;
};
