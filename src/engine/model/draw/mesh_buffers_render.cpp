/*
 * Draws the groups of prepared entries with as few device calls as their state allows. Render
 * picks how a group is split: entry by entry where each needs its own world matrix, or in runs of
 * neighbours that look alike. Both ways end in DrawRun, which describes the range in one reused
 * draw record and submits it. Coordinates that follow the eye are rewritten in the vertex buffer
 * just before that.
 */
#include "engine/model/draw/mesh_buffers.h"

#include "engine/core/devices/video_device.h"
#include "engine/core/render/render_view.h"
#include "engine/model/draw/mesh_draw_state.h"
#include "engine/model/draw/vertex_writer.h"
#include "engine/model/frame/frame.h"

#include <algorithm>

bool VMeshBuffers::Entry::IsVisible() const
{
    // The frame is tested first, for an entry without one has no mesh either.
    return frame && frame->IsDrawn() && mesh->opacity != 0.0f;
}

void VMeshBuffers::Render(VRenderView& view)
{
    VDrawState draw;
    if (m_merged) {
        for (const Group& group : m_groups)
            DrawMergedRuns(view, draw, group);
        return;
    }

    // Each unskinned mesh moves with its frame's own matrix, so these are drawn singly.
    for (const Group& group : m_groups)
        if (!(group.extraFlags & BufferFlag::kSkinned))
            DrawEntries(view, draw, group);

    // Skinned vertices find their matrices in the palette, so entries of different frames can
    // share a call. The bones are set only now, so the unskinned draws above go out without them.
    draw.bones = m_palette->CurrentMatrices();
    for (const Group& group : m_groups)
        if (group.extraFlags & BufferFlag::kSkinned)
            DrawMergedRuns(view, draw, group);
}

void VMeshBuffers::DrawEntries(VRenderView& view, VDrawState& draw, const Group& group) const
{
    for (const Entry& entry : group.entries)
        if (entry.IsVisible())
            DrawRun(view, draw, group, {&entry, 1});
}

void VMeshBuffers::DrawMergedRuns(VRenderView& view, VDrawState& draw, const Group& group) const
{
    const auto end = group.entries.end();
    auto first = group.entries.begin();
    // With A, C and D visible and alike but B hidden, this draws A, then C and D together. Each
    // candidate is compared with the first of the run. A run holds at least one entry, so the loop
    // always advances.
    while ((first = std::find_if(first, end, std::mem_fn(&Entry::IsVisible))) != end) {
        const auto last = std::find_if_not(first + 1, end, [&](const Entry& next) { return CanJoin(*first, next); });
        DrawRun(view, draw, group, {first, last});
        first = last;
    }
}

bool VMeshBuffers::CanJoin(const Entry& first, const Entry& next) const
{
    // See-through instances stand far apart, and each needs its own place in the depth order.
    if (!next.IsVisible() || (m_merged && (first.mesh->flagsWord & Prim::kDeferred)))
        return false;
    // The first entry's state will serve for the whole run, so everything that affects the look
    // has to be equal.
    return LookAlike(*first.frame, *first.mesh, *next.frame, *next.mesh);
}

void VMeshBuffers::DrawRun(VRenderView& view, VDrawState& draw, const Group& group, std::span<const Entry> run) const
{
    const Entry& first = run.front();
    draw.flags = first.mesh->flagsWord;
    // The mesh may carry the handles of another instance's buffers, as before LinkInstances, so
    // the group's own are put in.
    draw.bufferFlags = WithHandles(first.mesh->extraFlags, group);
    draw.world = m_merged ? Matrix43::Identity() : first.frame->world;
    draw.firstVertex = first.firstVertex;
    draw.firstIndex = first.firstIndex;
    draw.vertexCount = 0;
    draw.indexCount = 0;
    // The entries are contiguous, so adding up the counts from the first offset covers the run:
    // 100 and 40 vertices make one range of 140.
    for (const Entry& entry : run) {
        draw.vertexCount += static_cast<int>(entry.mesh->VertexCount());
        draw.indexCount += static_cast<int>(entry.mesh->indices.size());
        if ((entry.mesh->envMap || entry.mesh->highlight) && view.IsFullPass())
            UpdateGlossUV(view, group, entry);
    }
    SubmitBuffered(view, draw, *first.frame, *first.mesh);
}

void VMeshBuffers::UpdateGlossUV(const VRenderView& view, const Group& group, const Entry& entry) const
{
    const VertexBuffer& buffer = m_buffers->vertices[group.vertexBuffer];
    const VVertexLayout layout = VVertexLayout::Of(buffer.format);
    const VLight& light = view.GetStateBlock();
    VMesh& mesh = *entry.mesh;
    // Each effect needs its coordinate set in the vertex format, and the highlight a directional
    // light too. This is settled before locking, so that no buffer is locked for nothing.
    const bool reflects = mesh.envMap && layout.uv != VVertexLayout::kAbsent;
    const bool shines = mesh.highlight && layout.uv2 != VVertexLayout::kAbsent && light.kind == VLightKind::Directional;
    if (!reflects && !shines)
        return;

    const auto stride = static_cast<size_t>(layout.stride);
    // Only this entry's bytes are locked: with a stride of 32, an entry at vertex 100 starts at
    // byte 3200. The writers below therefore count from the mesh's own first vertex. If the lock
    // fails, the previous coordinates stay.
    const std::span<uint8_t> bytes = m_buffers->device.LockVertexBuffer(
        buffer.handle, static_cast<size_t>(entry.firstVertex) * stride, mesh.VertexCount() * stride);
    if (bytes.empty())
        return;
    if (reflects) {
        entry.frame->ComputeReflectionUV(view, mesh);
        WriteFirstUV(bytes, layout, mesh);
    }
    if (shines) {
        entry.frame->ComputeHighlightUV(view, light, mesh);
        WriteSecondUV(bytes, layout, mesh);
    }
    m_buffers->device.UnlockVertexBuffer(buffer.handle);
}
