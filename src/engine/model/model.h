// A model is a tree of frames under one world matrix, with the motions, boxes and mesh groups that came with it.
// Get one from VResourceManager::LoadModel and give it back with ReleaseModel. Each frame of the game then goes:
//
//     model.SetWorldMatrix(&animations.EvaluateMotion({}, time), placement);
//     model.UpdateTransforms(&view);
//     model.ApplyLight(light);
//     model.RenderFrames(view, false);
//
// An empty name means "no name" throughout, and a name that matches nothing makes an operation do nothing.
#pragma once

#include "base/name_map.h"
#include "engine/core/common/engine_object.h"
#include "engine/model/collision/box_geometry.h"
#include "engine/model/collision/collision_box.h"
#include "engine/model/file/model_kind.h"
#include "engine/model/frame/frame.h"
#include "engine/model/motion.h"

class ModelFile;
class ModelTextures;
class VDib;
struct VPixelRect;

/// Flags of VModel::EvaluateMotion.
namespace MotionFlag {
constexpr uint32_t kInPlace = 0x1;      ///< The root frame stays at its rest position.
constexpr uint32_t kChildrenOnly = 0x4; ///< Drives the target frame's children, and not the target itself.
} // namespace MotionFlag

/// A named look for the meshes of one group id, such as an expression of a face.
struct VMeshGroup {
    std::string name;
    std::string materialName;
    int groupId = 0;
    int texture = 0;
    VTextureRect rect;
    bool isDefault = false; ///< Covers every mesh, and stands for each one's own material.
};

/// By frame index; null where no frame has the index.
struct VBoneTables {
    std::vector<const Matrix43*> worlds;
    std::vector<const Matrix43*> restWorlds;
};

class VModel : public VResource {
public:
    VModel();
    ~VModel() override;
    VModel(const VModel&) = delete;
    VModel& operator=(const VModel&) = delete;

    // Loading and copying (file/model_loading.cpp, model.cpp)

    /// `cutOutMasks` draws the textures that have masks cut out instead of blended. False, with a line in the log, for
    /// a damaged file; the model is then of no use.
    virtual bool Load(std::string_view path, bool cutOutMasks, ModelKind kind);
    /// Builds this model's meshes anew from those of another whole model with the same bones.
    bool AddMeshFile(std::string_view path);
    /// A model with frames of its own, in the rest pose and without attached parts, that shares all the rest.
    virtual std::unique_ptr<VModel> Clone(bool withBuffers) const;

    /// The file's name without its folder.
    const std::string& Name() const { return m_name; }
    ModelKind Kind() const { return m_kind; }
    /// The first of the top-level frames; null until loaded.
    VFrame* RootFrame() const { return m_root.get(); }

    void BuildBoneTables();
    /// Only whole models and bounds sets have them.
    const VBoneTables& GetBoneTables() const { return m_boneTables; }

    // Placing, lighting and drawing (model.cpp)

    /// Neither this nor SetPose moves the frames' world matrices: UpdateTransforms does.
    void SetWorldMatrix(const VPose* pose, const Matrix43& matrix);
    const Matrix43& WorldMatrix() const { return m_world; }
    void SetPose(const VPose& pose);
    /// With a view it also decides what is in it. `mode` has UpdateMode bits.
    void UpdateTransforms(const VRenderView* view, float scale = 1.0f, uint32_t mode = 0);

    /// With `add`, on top of the light that is there.
    virtual void ApplyLight(const VLight& light, bool add = false);
    /// Lights the vertices in software, whatever the kind of model.
    void ApplyLightDirect(const VLight& light, bool add = false);
    void ApplyLightSource(ILightSource* source);
    /// LightingFlag bits for every lighting pass.
    void SetLightingFlags(uint32_t flags) { m_lightingFlags = flags; }
    uint32_t LightingFlags() const { return m_lightingFlags; }

    /// Draws the model. `update` first calls UpdateTransforms for the view: `whollyInView` then skips culling and
    /// clipping, and without `recompute` the world matrices stay as they are. `software` passes device buffers by.
    virtual void RenderFrames(VRenderView& view, bool update = true, float scale = 1.0f, bool whollyInView = false,
                              bool recompute = true, bool software = false);
    /// For models that keep their meshes on the device.
    virtual void BuildBuffers(bool /*rebuild*/) {}

    void SetRenderMode(VRenderMode mode);
    VRenderMode RenderMode() const { return m_renderMode; }
    /// 0 hides the model and 255 makes it opaque.
    void SetAlpha(uint8_t alpha);
    /// Tints the model from the next ApplyLight on.
    void SetColourMask(uint32_t mask);
    void SetSideMode(bool on);
    void SetUserValue(int value);
    /// Shifts the picture, so that what would be in the middle of the view is at that pixel. Null undoes it.
    void PlaceOnScreen(const VRenderView* view, float x = 0.0f, float y = 0.0f);
    /// Takes the meshes of the top-level frames out of the fog.
    void SetNoFog();
    void NormalsToFrameSpace();
    /// Marks the frames whose meshes have vertices that other frames move.
    void MarkSkinnedFrames();
    /// Every lit colour back to its mesh's material colour.
    void ResetMeshColours();

    // Frames (model_frames.cpp)

    /// By its full name. What is found is remembered, so this is cheap enough for every frame of the game.
    VFrame* FindFrame(std::string_view name) const;
    /// The first frame whose name contains the text.
    VFrame* FindFrameInSkeleton(std::string_view text) const;
    std::string_view GetFullFrameName(std::string_view text) const;
    VFrame* GetFrameByIndex(int index) const;
    std::vector<VFrameNames> ListFrameNames() const;

    /// The rest translation of a frame, or else of the root.
    Vec3 GetFramePosition(std::string_view name = {}) const;
    /// The root's without a name, and 0 for an unknown one.
    uint8_t GetFrameAlpha(std::string_view name = {}) const;
    Matrix43 GetRootLocalMatrix() const;
    /// A frame's world matrix with its axes in the order x, z, -y.
    Matrix43 GetFrameMatrixSwapped(std::string_view name) const;
    /// See VFrame::SendTriangles.
    void SendFrameTriangles(std::string_view name, const std::function<void(std::span<const Vec3>)>& receiver) const;

    // No name, or "Recursive", means every frame to these six.
    void ShowFrame(std::string_view name = {});
    void HideFrame(std::string_view name = {});
    void SetFrameUnlit(std::string_view name, bool on);
    void SetFrameColour(std::string_view name, uint32_t rgb);
    void SetFrameAlpha(std::string_view name, uint8_t alpha);
    void SetFramePivot(std::string_view name, const Vec3& offset);

    void ToggleFrameUnlit(std::string_view name);
    /// Turns a frame on top of its pose. With "@" before the name, the turn adds to the earlier ones.
    void SetFrameFacing(std::string_view name, float angle, VOrientation::About axis);
    /// Folds the frames that nothing animates or refers to into their parents.
    void PruneFrames();
    /// Turns a frame into a soft body, built where the frame is now, and appends it to the soft frames. False for a
    /// name that names no frame; a frame that is soft already is built again where it is now and keeps its place.
    bool MakeSoftFrame(std::string_view name, int option = 0);
    /// Steps every soft frame, in the order they were made soft.
    void UpdateSoftFrames(float dt, const Vec3& force);
    std::span<VFrame* const> SoftFrames() const { return m_softFrames; }

    // The timeline (model_motions.cpp)

    float TimelineLength() const { return m_timelineLength; }
    /// Those of the model's own file.
    std::span<const VMotion> Motions() const;
    const VMotion* FindMotion(std::string_view name) const;
    /// With its blend; that of the timeline without a name, and -1 for an unknown one.
    float GetMotionLength(std::string_view name = {}) const;
    /// Empty when nothing follows, or when a still pose follows itself.
    std::string_view GetNextMotionName(std::string_view name) const;

    /// The pose at a time of a motion, or without a name of the timeline; an empty one for an unknown name. It fits any
    /// model with the same short frame names. `flags` has MotionFlag bits. Use the result at once: see TakeTempPose.
    VPose& EvaluateMotion(std::string_view name, float time, uint32_t flags = 0, std::string_view target = {}) const;
    /// The next of eight poses that all models share, emptied.
    static VPose& TakeTempPose();
    /// The scalar that a pose has for a short frame name, or 0.
    static float GetPoseKeyScalar(std::string_view name, const VPose& pose);

    Vec3 GetRootPosition(float time) const;
    Vec3 GetMotionRootPosition(std::string_view name, float time) const;
    /// How far the root moves between two times of a motion, or without a name of the timeline.
    Vec3 GetRootDisplacement(std::string_view name, float from, float to) const;

    /// By ascending first frame.
    std::span<const VMotionNote> Notes() const;
    /// The notes that begin in a range of animation frames, both ends included.
    std::span<const VMotionNote> FindKeyRange(int firstFrame, int lastFrame) const;

    /// Appends a file's animation to the timeline, a second after its end.
    bool AddAnimSet(std::string_view path, std::string_view name = {});
    void RemoveAnimSet(std::string_view name);
    void ClearAnimSets();
    std::span<const VAnimSet> AnimSets() const { return m_animSets; }

    // Bounds and boxes (collision/model_bounds.cpp)

    const BoundingBox& Bounds() const { return m_bounds; }
    const BoundingSphere& Sphere() const { return m_sphere; }
    /// Fits the bounds around the vertices in world space.
    void ComputeBounds(bool update);
    /// Null fits them around the first and last pose of every motion, evaluated with MotionFlag bits. That leaves the
    /// model posed, at the origin.
    void SetBounds(const BoundingBox* bounds, uint32_t motionFlags = 0);
    /// Likewise over the motions of `source`, or one of them, but widening the bounds, which `reset` first makes zero.
    /// With `out` the box goes there instead.
    void ComputeBoundsOverMotions(bool reset, const VModel* source, uint32_t motionFlags,
                                  std::string_view motionName = {}, BoundingBox* out = nullptr);
    /// Puts the sphere around the selected box, where that is in the world now.
    void UpdateSphereFromCollision();

    /// In file order.
    std::span<const VCollisionItem> CollisionItems() const { return m_collisionItems; }
    const VCollisionItem* FindCollisionItem(std::string_view name) const;
    /// The box that the sphere follows, or null.
    const VCollisionItem* SelectedCollisionItem() const;
    VCollisionItem& AddCollisionBox(std::string_view name, const BoundingBox& box, std::string_view frameName);
    void EnsureCenterBox();

    // These are in world space, and know no box that lacks its frame.
    std::optional<BoxSlabs> GetCollisionPlanes(std::string_view name) const;
    /// The box along the world's axes that holds it.
    std::optional<BoundingBox> GetCollisionWorldBox(std::string_view name) const;
    bool IsInsideCollisionBox(std::string_view name, const Vec3& point) const;
    void DrawCollisionBox(std::string_view name, VRenderView& view, uint32_t colour, float inflate = 0.0f) const;

    // Parts (model_parts.cpp)

    /// The next top-level frame that has meshes; the first for null, and none after a frame from elsewhere.
    VFrame* NextPartFrame(const VFrame* previous) const;
    /// Without regard to case.
    VFrame* FindTopFrame(std::string_view name) const;
    /// Dresses this model in copies of a part's meshes, which show `newTexture` for `oldTexture`.
    void AttachPartModel(const VModel& part, int newTexture = 0, int oldTexture = 0);
    virtual void DetachParts(const VModel& part);
    /// Either part may be null.
    void ReplacePart(const VModel* oldPart, const VModel* newPart, int newTexture = 0, int oldTexture = 0);
    /// Lets this model's own meshes follow the bones of `body`, which must outlive it.
    virtual void AttachParts(VModel& body);
    /// Smooths the light across the seams between parts. Call it after changing them.
    virtual void RebuildSkin();
    /// Shows `newTexture` on the meshes that were built with `oldTexture`: those of an attached part, or all.
    void ReplaceTexture(int newTexture, int oldTexture, const VModel* part = nullptr);

    // Mesh groups and their textures (model_mesh_groups.cpp)

    const VMeshGroup* FindMeshGroup(std::string_view name) const;
    /// Gives the group's meshes its look. Without a name every mesh gets its own back.
    void SelectMeshGroup(std::string_view name = {});
    /// The same with another texture, laid out like the group's.
    void SetGroupTexture(std::string_view name, int texture);
    /// The other groups of the same meshes, each name followed by a space.
    std::optional<std::string> GetGroupNamesLike(std::string_view name) const;

    /// VResourceManager::ReplaceTextureImage and UpdateTextureRect, for the texture of a group's material.
    bool ReplaceMaterialImage(std::string_view group, std::string_view fileName, std::unique_ptr<VDib>* patch = nullptr,
                              VPixelRect* patchRect = nullptr);
    void UpdateMaterialRect(std::string_view group, const VDib& patch, const VPixelRect& patchRect);
    /// The same for any texture.
    bool ReplaceTextureImage(int texture, std::string_view fileName, std::unique_ptr<VDib>* patch = nullptr,
                             VPixelRect* patchRect = nullptr);
    void UpdateTextureRectByHandle(int texture, const VDib& patch, const VPixelRect& patchRect);

protected:
    /// Fills a new model as a clone of `source`.
    void CopyShared(const VModel& source);
    /// Called when the model's own frames or meshes are no longer the ones that they were.
    virtual void OnMeshesChanged() {}

    // For models that build their frames themselves rather than read them from a file.
    void AdoptFrames(std::unique_ptr<VFrame> root);
    void SetTimelineLength(float length) { m_timelineLength = length; }
    /// Without giving the frames the mode's flags words.
    void StoreRenderMode(VRenderMode mode) { m_renderMode = mode; }
    std::vector<VMeshGroup>& MeshGroupList() { return m_meshGroups; }
    const std::vector<VMeshGroup>& MeshGroupList() const { return m_meshGroups; }
    void CreateDefaultGroup();

    static uint32_t UpdateModeFor(bool whollyInView, bool recompute);

private:
    /// What a model has in common with its clones.
    struct Shared {
        VMotionTable motions;
        std::vector<VMotionNote> notes;
        std::vector<std::unique_ptr<ModelTextures>> textures; ///< for each file that was read
    };

    struct FrameSelection {
        VFrame* frame = nullptr;
        bool recursive = false;
    };

    void ReadChunks(ModelFile& file, bool cutOutMasks);
    std::vector<VMaterial> ReadTextChunk(ModelFile& file, bool cutOutMasks);
    void ReadFanmChunk(ModelFile& file, std::span<const VMaterial> materials);
    void ReadCollChunk(ModelFile& file);
    void EnableHighlight(std::span<const VMaterial> materials);
    void FinishMeshes();

    FrameSelection SelectFrames(std::string_view name, bool ignoreCase) const;
    void PruneDescendants(VFrame& parent);
    bool IsFrameRemovable(const VFrame& frame) const;
    void ForgetFrames();

    const VAnimSet* AnimSetAt(float time) const;
    VPose& EvaluateTimeline(float time, uint32_t flags, std::string_view target) const;

    void TakeBounds(const BoundingBox& bounds);
    BoundingBox MeasureMotions(const VModel& source, uint32_t motionFlags, std::string_view motionName);
    void SelectCollisionItem();
    const VCollisionItem* FindPlacedItem(std::string_view name) const;

    void ShowGroup(const VMeshGroup& group, std::optional<int> texture);

    std::string m_name;
    ModelKind m_kind = ModelKind::Whole;
    std::shared_ptr<Shared> m_shared;

    std::unique_ptr<VFrame> m_root;
    mutable NameMap<VFrame*> m_frameCache;
    VBoneTables m_boneTables;
    Matrix43 m_world;
    VRenderMode m_renderMode = VRenderMode::Normal;
    uint32_t m_lightingFlags = 0;

    float m_timelineLength = 0.0f;
    std::vector<VAnimSet> m_animSets;

    BoundingBox m_bounds;
    BoundingSphere m_sphere;
    std::vector<VCollisionItem> m_collisionItems;
    std::optional<size_t> m_selectedItem;

    std::vector<VMeshGroup> m_meshGroups;
    std::vector<VFrame*> m_softFrames;
};
