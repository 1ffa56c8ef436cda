/*
 * Sorts the meshes of a frame tree into shared device buffers and fills them. Building first only
 * counts: every mesh instance is given a vertex buffer and an index slot and joins the group with
 * its render state. The buffers are then created from those totals, and each entry gets its
 * offsets in them. Vertices and indices are written later by FillBuffers, which relies on handles
 * and offsets being settled. Groups name their buffers by position in the lists, so that order
 * must not change. Whenever handles or frames change, the meshes are told their place again.
 */
#include "engine/model/draw/mesh_buffers.h"

#include "engine/core/devices/draw_state.h"
#include "engine/core/devices/video_device.h"
#include "engine/model/draw/vertex_writer.h"
#include "engine/model/frame/frame.h"

#include <algorithm>

namespace {

constexpr size_t kMaxIndexSlots = 32;
/// A slot takes further meshes while it stays below this many indices.
constexpr int kIndexSlotFill = 9000;
/// As far as a 16-bit index reaches.
constexpr int kMaxBufferVertices = UINT16_MAX + 1;

int VertexCount(const VMesh& mesh)
{
    return static_cast<int>(mesh.VertexCount());
}

int IndexCount(const VMesh& mesh)
{
    return static_cast<int>(mesh.indices.size());
}

} // namespace

// A handle of 0 marks a buffer that was never created, so a set that CreateBuffers left half made
// can be destroyed too. The device is held by reference and must outlive the last user of the
// buffers.
VMeshBuffers::DeviceBuffers::~DeviceBuffers()
{
    for (const VertexBuffer& buffer : vertices)
        if (buffer.handle != 0)
            device.ReleaseVertexBuffer(buffer.handle);
    for (const IndexSlot& slot : indices)
        if (slot.handle != 0)
            device.ReleaseIndexBuffer(slot.handle);
}

bool VMeshBuffers::Attach(VVideoDevice& device, VFrame& root, uint32_t lightingFlags)
{
    return Build(device, root, 1, lightingFlags, false);
}

bool VMeshBuffers::AttachInstances(VVideoDevice& device, VFrame& root, size_t count, uint32_t lightingFlags)
{
    return Build(device, root, count, lightingFlags, true);
}

bool VMeshBuffers::Build(VVideoDevice& device, VFrame& root, size_t count, uint32_t lightingFlags, bool merged)
{
    // Release also replaces the palette, so meshes published earlier lose their hold on the old
    // one unless something else keeps it. m_merged is set after it and before the meshes are
    // added, because BufferFlagsOf reads it.
    Release();
    m_buffers = std::make_shared<DeviceBuffers>(device);
    m_merged = merged;

    // Once one frame has failed, the short circuit keeps later frames from adding anything, though
    // the walk still visits them.
    bool fits = true;
    root.ForEach(
        [&](VFrame& frame) { fits = fits && (frame.IsAttachedPart() || AddFrameMeshes(frame, count, lightingFlags)); });
    if (!fits || !CollectBones() || !CreateBuffers()) {
        Release();
        return false;
    }
    // Offsets come before publishing, which copies them into the meshes together with the new
    // handles.
    PlaceEntries();
    PublishFirstInstance();
    return true;
}

bool VMeshBuffers::AddFrameMeshes(VFrame& frame, size_t count, uint32_t lightingFlags)
{
    for (size_t number = 0; number < frame.meshes.size(); ++number) {
        VMesh& mesh = *frame.meshes[number];
        if (mesh.indices.empty())
            continue;
        // The slot is chosen once per mesh, by the size of a single instance, and all instances go
        // there. Its total can therefore pass kIndexSlotFill, after which the slot takes no
        // further mesh.
        const std::optional<size_t> slot = FindIndexSlot(IndexCount(mesh));
        if (!slot || VertexCount(mesh) > kMaxBufferVertices)
            return false;

        const uint32_t extraFlags = BufferFlagsOf(mesh, lightingFlags);
        const uint32_t format = m_buffers->device.MakeVertexFormat(mesh.flagsWord, extraFlags);
        for (size_t instance = 0; instance < count; ++instance) {
            // The vertex buffer is chosen anew for each instance. With 30000 vertices and three
            // instances, two fit in an empty buffer (60000), and the third would make 90000, so it
            // opens another buffer and with it another group.
            const size_t buffer = FindVertexBuffer(format, VertexCount(mesh));
            m_buffers->vertices[buffer].vertexCount += VertexCount(mesh);
            m_buffers->indices[*slot].indexCount += IndexCount(mesh);
            // The reference from FindGroup is used at once, since adding a group later may move
            // the others in memory.
            FindGroup({buffer, *slot, mesh.flagsWord, extraFlags, {}})
                .entries.push_back({&frame, &mesh, number, instance});
        }
    }
    return true;
}

uint32_t VMeshBuffers::BufferFlagsOf(const VMesh& mesh, uint32_t lightingFlags) const
{
    using namespace BufferFlag;
    // Only the named bits survive from the mesh, so handles from an earlier attachment do not get
    // into the comparison of groups. With per-vertex lighting the colours are in the vertices and
    // the device must not light them again; otherwise the vertices carry none.
    uint32_t flags = (mesh.extraFlags & (kUnlit | kFullWhite | kSideMask)) | kIndexed;
    flags |= lightingFlags & LightingFlag::kPerVertex ? kUnlit : kNoColours;
    // Merged instances stand still, in their rest pose.
    if (mesh.IsSkinned() && !m_merged)
        flags |= kSkinned;
    return flags;
}

size_t VMeshBuffers::FindVertexBuffer(uint32_t format, int vertexCount)
{
    std::vector<VertexBuffer>& buffers = m_buffers->vertices;
    // The first buffer of the same format with room wins, and a total of exactly 65536 still fits.
    // The caller adds the count, so a new buffer starts at zero.
    for (size_t i = 0; i < buffers.size(); ++i)
        if (buffers[i].format == format && buffers[i].vertexCount + vertexCount <= kMaxBufferVertices)
            return i;
    buffers.push_back({format});
    return buffers.size() - 1;
}

std::optional<size_t> VMeshBuffers::FindIndexSlot(int indexCount)
{
    std::vector<IndexSlot>& slots = m_buffers->indices;
    // A slot at 5000 takes 3999 more indices but not 4000, for the sum must stay below 9000. A
    // larger mesh is not refused: it gets a new slot whatever its size. Only when all 32 slots
    // exist and none has room does the search fail, and the whole attachment with it.
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].indexCount + indexCount < kIndexSlotFill)
            return i;
    if (slots.size() == kMaxIndexSlots)
        return std::nullopt;
    slots.emplace_back();
    return slots.size() - 1;
}

VMeshBuffers::Group& VMeshBuffers::FindGroup(const Group& wanted)
{
    // The entries are left out of the comparison; the wanted group comes with an empty list and is
    // stored as it is when nothing matches.
    const auto found = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& group) {
        return group.vertexBuffer == wanted.vertexBuffer && group.indexSlot == wanted.indexSlot &&
               group.flagsWord == wanted.flagsWord && group.extraFlags == wanted.extraFlags;
    });
    return found == m_groups.end() ? m_groups.emplace_back(wanted) : *found;
}

// The palette is emptied in place, not replaced, because published meshes watch this very object.
// Entries without a frame contribute no bones.
bool VMeshBuffers::CollectBones()
{
    *m_palette = {};
    for (const Group& group : m_groups)
        if (group.extraFlags & BufferFlag::kSkinned)
            for (const Entry& entry : group.entries)
                if (entry.frame && !m_palette->AddBonesOf(*entry.mesh, *entry.frame))
                    return false;
    return true;
}

bool VMeshBuffers::CreateBuffers()
{
    for (VertexBuffer& buffer : m_buffers->vertices) {
        // Handles made before a failure stay in m_buffers and are released along with it.
        buffer.handle = m_buffers->device.CreateVertexBuffer(buffer.vertexCount, buffer.format);
        if (buffer.handle == 0)
            return false;
    }
    for (IndexSlot& slot : m_buffers->indices) {
        slot.handle = m_buffers->device.CreateIndexBuffer(slot.indexCount);
        if (slot.handle == 0)
            return false;
    }
    return true;
}

void VMeshBuffers::PlaceEntries()
{
    // Each buffer has a running offset that starts at zero. Since a group is placed in full before
    // the next, its entries are contiguous in both buffers: after a first entry of 100 vertices
    // and 150 indices, the second starts at 100 and 150. DrawRun depends on this to cover several
    // entries with one range.
    std::vector<int> nextVertex(m_buffers->vertices.size());
    std::vector<int> nextIndex(m_buffers->indices.size());
    for (Group& group : m_groups) {
        for (Entry& entry : group.entries) {
            entry.firstVertex = nextVertex[group.vertexBuffer];
            entry.firstIndex = nextIndex[group.indexSlot];
            nextVertex[group.vertexBuffer] += VertexCount(*entry.mesh);
            nextIndex[group.indexSlot] += IndexCount(*entry.mesh);
        }
    }
}

bool VMeshBuffers::FillBuffers(size_t instance, const Matrix43* placement)
{
    if (!m_buffers)
        return false;
    // The results are gathered with &=, so a buffer that cannot be locked does not keep the others
    // from being written.
    bool filled = true;
    for (size_t buffer = 0; buffer < m_buffers->vertices.size(); ++buffer)
        filled &= FillVertices(buffer, instance, placement);
    for (size_t slot = 0; slot < m_buffers->indices.size(); ++slot)
        filled &= WriteIndices(slot, instance);
    return filled;
}

bool VMeshBuffers::FillVertices(size_t buffer, size_t instance, const Matrix43* placement)
{
    const VertexBuffer& target = m_buffers->vertices[buffer];
    // The whole buffer is locked, yet only the entries of this instance are written. The other
    // instances' bytes are left for their own calls.
    const std::span<uint8_t> bytes = m_buffers->device.LockVertexBuffer(target.handle);
    if (bytes.empty())
        return false;

    const VVertexLayout layout = VVertexLayout::Of(target.format);
    for (const Group& group : m_groups) {
        if (group.vertexBuffer != buffer)
            continue;
        for (const Entry& entry : group.entries)
            if (entry.instance == instance && entry.frame)
                WriteVertices(bytes.subspan(static_cast<size_t>(entry.firstVertex * layout.stride)), layout,
                              *entry.frame, *entry.mesh, *m_palette, placement);
    }
    m_buffers->device.UnlockVertexBuffer(target.handle);
    return true;
}

bool VMeshBuffers::WriteIndices(size_t slot, size_t instance)
{
    const int handle = m_buffers->indices[slot].handle;
    const std::span<uint16_t> indices = m_buffers->device.LockIndexBuffer(handle);
    if (indices.empty())
        return false;

    // Indices count from the start of the vertex buffer, so the entry's first vertex is added:
    // index 5 of an entry at 100 becomes 105. The sum fits in 16 bits because a buffer holds at
    // most 65536 vertices.
    for (const Group& group : m_groups) {
        if (group.indexSlot != slot)
            continue;
        for (const Entry& entry : group.entries)
            if (entry.instance == instance && entry.frame)
                std::transform(entry.mesh->indices.begin(), entry.mesh->indices.end(),
                               indices.begin() + entry.firstIndex,
                               [&](uint16_t vertex) { return static_cast<uint16_t>(entry.firstVertex + vertex); });
    }
    m_buffers->device.UnlockIndexBuffer(handle);
    return true;
}

bool VMeshBuffers::WriteBoneIndices()
{
    if (!m_buffers || !CollectBones())
        return false;
    // Other users of these buffers still draw with the old bone numbers, so this object moves to
    // buffers of its own. Those start empty, hence everything is written, indices included.
    if (m_buffers.use_count() > 1)
        return Unshare() && FillBuffers();

    // The whole vertex is written, for the new bones may rest elsewhere than the old ones.
    bool written = true;
    for (size_t buffer = 0; buffer < m_buffers->vertices.size(); ++buffer)
        if (m_buffers->vertices[buffer].format & VertexFormat::kBoneIndices)
            written &= FillVertices(buffer, 0, nullptr);
    return written;
}

/// Moves to empty device buffers of the same shape.
bool VMeshBuffers::Unshare()
{
    // The local pointer keeps the old set alive while its shape is read. Sizes and order are the
    // same, so the groups' buffer numbers and the entries' offsets remain valid; only the handles
    // are new and must be published.
    const std::shared_ptr<DeviceBuffers> shared = m_buffers;
    m_buffers = std::make_shared<DeviceBuffers>(shared->device);
    for (const VertexBuffer& buffer : shared->vertices)
        m_buffers->vertices.push_back({buffer.format, buffer.vertexCount});
    for (const IndexSlot& slot : shared->indices)
        m_buffers->indices.push_back({slot.indexCount});
    // On failure the object ends up empty, not back on the shared buffers.
    if (!CreateBuffers()) {
        Release();
        return false;
    }
    PublishFirstInstance();
    return true;
}

std::unique_ptr<VMeshBuffers> VMeshBuffers::Clone() const
{
    // The copied entries still point at the original's frames until RebindFrames is called. The
    // palette gets a copy of its own, so that each model can follow its own bones.
    auto copy = std::make_unique<VMeshBuffers>(*this);
    copy->m_palette = std::make_shared<BonePalette>(*m_palette);
    return copy;
}

void VMeshBuffers::LinkInstances(std::span<VFrame* const> roots)
{
    // The first root is not used, and entries whose instance number has no root keep their present
    // frame.
    for (Group& group : m_groups)
        for (Entry& entry : group.entries)
            if (entry.instance > 0 && entry.instance < roots.size())
                Rebind(group, entry, *roots[entry.instance]);
}

void VMeshBuffers::RebindFrames(VFrame& root)
{
    m_palette->Rebind(root);
    for (Group& group : m_groups)
        for (Entry& entry : group.entries)
            Rebind(group, entry, root);
}

void VMeshBuffers::Rebind(const Group& group, Entry& entry, VFrame& root) const
{
    // The counterpart is found by frame index and mesh number, so the trees must be numbered
    // alike. An entry without one loses both pointers but keeps its place in the group, and a
    // later rebind cannot bring it back.
    VFrame* counterpart = entry.frame ? root.FindByIndex(entry.frame->index) : nullptr;
    const bool found = counterpart && entry.meshNumber < counterpart->meshes.size();
    entry.frame = found ? counterpart : nullptr;
    entry.mesh = found ? counterpart->meshes[entry.meshNumber].get() : nullptr;
    if (found)
        Publish(group, entry);
}

void VMeshBuffers::PublishFirstInstance() const
{
    // Right after building, all instances of a mesh point to the same VMesh. Publishing just the
    // first keeps the later ones from overwriting its place.
    for (const Group& group : m_groups)
        for (const Entry& entry : group.entries)
            if (entry.instance == 0 && entry.frame)
                Publish(group, entry);
}

/// Tells the mesh where it lies, for VFrame::CollectMeshes.
void VMeshBuffers::Publish(const Group& group, const Entry& entry) const
{
    // The mesh's flags are replaced as a whole by those the group was built with. The place holds
    // the palette weakly, so it lapses once the last owner of the palette is gone.
    entry.mesh->extraFlags = WithHandles(group.extraFlags, group);
    entry.mesh->preparedBuffers = VBufferPlace{entry.firstVertex, entry.firstIndex, m_merged, m_palette};
}

uint32_t VMeshBuffers::WithHandles(uint32_t extraFlags, const Group& group) const
{
    extraFlags = BufferFlag::WithVertexBuffer(extraFlags, m_buffers->vertices[group.vertexBuffer].handle);
    return BufferFlag::WithIndexBuffer(extraFlags, m_buffers->indices[group.indexSlot].handle);
}
