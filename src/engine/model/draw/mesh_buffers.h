// Keeps a model's meshes in device vertex and index buffers, so that the device transforms, skins and lights them.
// Meshes of equal render state lie back to back and are drawn in one call where they can be.
//
// The frames are borrowed: attach again after taking any of them away. Parts attached to a body are left out, and are
// drawn in software.
#pragma once

#include "engine/model/draw/bone_palette.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class VRenderView;
class VVideoDevice;
struct VDrawState;

class VMeshBuffers {
public:
    /// Makes the buffers for one model, which has these LightingFlag bits; FillBuffers comes next. False when the
    /// meshes do not fit or the device refuses: then nothing is kept, and the model can still be drawn in software.
    bool Attach(VVideoDevice& device, VFrame& root, uint32_t lightingFlags);
    /// The same for `count` placements of a model that does not move. FillBuffers for each comes next, then
    /// LinkInstances.
    bool AttachInstances(VVideoDevice& device, VFrame& root, size_t count, uint32_t lightingFlags);

    /// Writes one instance's vertices and indices. Those of AttachInstances need their placements in the world.
    bool FillBuffers(size_t instance = 0, const Matrix43* placement = nullptr);
    /// Lets each instance after the first follow the visibility and alpha of its own copy of the frame tree.
    void LinkInstances(std::span<VFrame* const> roots);
    /// Brings the skinned vertices up to date after VFrame::RebindBones; buffers that clones share are left to them.
    /// False when the new bones are too many or the device refuses.
    bool WriteBoneIndices();

    /// Draws the frames that are in view, lit by the view's light.
    void Render(VRenderView& view);

    /// Shares the device buffers, which last as long as any of their users. RebindFrames comes next.
    std::unique_ptr<VMeshBuffers> Clone() const;
    bool IsShared() const { return m_buffers.use_count() > 1; }
    /// Draws a copy of the frame tree from now on.
    void RebindFrames(VFrame& root);

    void Release() { *this = {}; }

private:
    struct VertexBuffer {
        uint32_t format = 0;
        int vertexCount = 0;
        int handle = 0;
    };

    struct IndexSlot {
        int indexCount = 0;
        int handle = 0;
    };

    /// Releases the handles when it goes.
    struct DeviceBuffers {
        explicit DeviceBuffers(VVideoDevice& owner) : device(owner) {}
        DeviceBuffers(const DeviceBuffers&) = delete;
        ~DeviceBuffers();

        VVideoDevice& device;
        std::vector<VertexBuffer> vertices;
        std::vector<IndexSlot> indices;
    };

    /// One instance of one mesh.
    struct Entry {
        VFrame* frame = nullptr; ///< null when a copy of the tree lacks it
        VMesh* mesh = nullptr;
        size_t meshNumber = 0; ///< in the frame's list
        size_t instance = 0;
        int firstVertex = 0;
        int firstIndex = 0;

        bool IsVisible() const;
    };

    /// Entries that share their buffers and render state, in the order in which they lie there.
    struct Group {
        size_t vertexBuffer = 0;
        size_t indexSlot = 0;
        uint32_t flagsWord = 0;
        uint32_t extraFlags = 0;
        std::vector<Entry> entries;
    };

    // Building (mesh_buffers.cpp)
    bool Build(VVideoDevice& device, VFrame& root, size_t count, uint32_t lightingFlags, bool merged);
    bool AddFrameMeshes(VFrame& frame, size_t count, uint32_t lightingFlags);
    uint32_t BufferFlagsOf(const VMesh& mesh, uint32_t lightingFlags) const;
    size_t FindVertexBuffer(uint32_t format, int vertexCount);
    std::optional<size_t> FindIndexSlot(int indexCount);
    Group& FindGroup(const Group& wanted);
    bool CollectBones();
    bool CreateBuffers();
    void PlaceEntries();
    void PublishFirstInstance() const;
    bool Unshare();
    bool FillVertices(size_t buffer, size_t instance, const Matrix43* placement);
    bool WriteIndices(size_t slot, size_t instance);
    void Rebind(const Group& group, Entry& entry, VFrame& root) const;
    void Publish(const Group& group, const Entry& entry) const;
    uint32_t WithHandles(uint32_t extraFlags, const Group& group) const;

    // Drawing (mesh_buffers_render.cpp)
    void DrawEntries(VRenderView& view, VDrawState& draw, const Group& group) const;
    void DrawMergedRuns(VRenderView& view, VDrawState& draw, const Group& group) const;
    bool CanJoin(const Entry& first, const Entry& next) const;
    void DrawRun(VRenderView& view, VDrawState& draw, const Group& group, std::span<const Entry> run) const;
    /// Rewrites the coordinates of a reflection or a highlight, which follow the eye.
    void UpdateGlossUV(const VRenderView& view, const Group& group, const Entry& entry) const;

    std::shared_ptr<DeviceBuffers> m_buffers;
    std::vector<Group> m_groups;
    std::shared_ptr<BonePalette> m_palette = std::make_shared<BonePalette>(); ///< The meshes watch it.
    bool m_merged = false;                                                    ///< The vertices are in world space.
};
