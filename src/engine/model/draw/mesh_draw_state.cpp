/*
 * Turns a frame and a mesh into the colour, mask, depth key and screen offset of a buffered draw,
 * and submits it. BufferedColour settles the one colour that a draw can have, and LookAlike uses
 * the same rules to tell whether two meshes may share a draw. CollectMeshes takes another route to
 * the same submission: it walks a frame tree and reads the place that the buffers left in each
 * mesh.
 */
#include "engine/model/draw/mesh_draw_state.h"

#include "base/color.h"
#include "engine/core/render/render_view.h"
#include "engine/model/draw/bone_palette.h"
#include "engine/model/frame/frame.h"

namespace {

uint32_t ColourMaskOf(const VFrame& frame, const VMesh& mesh)
{
    // Meshes that ignore the mask all get the same value, so differing masks on their frames do
    // not keep them from sharing a draw.
    return mesh.IgnoresColourMask() ? VDrawState::kNoColourMask : frame.colourMask;
}

} // namespace

uint32_t BufferedColour(const VFrame& frame, const VMesh& mesh, uint32_t constant)
{
    // An unlit frame shows its own colour, and nothing else of the light or the vertices counts.
    const bool unlitFrame = frame.HasFlag(FrameFlag::kUnlit);
    // The cases are tried in order, and the frame's unlit flag wins over the mesh's. A lit,
    // untextured mesh takes its material colour; what is left, such as a lit textured one, stays
    // white.
    uint32_t rgb = kRgbMask;
    if (unlitFrame)
        rgb = mesh.Reflect(frame.colour);
    else if (mesh.extraFlags & BufferFlag::kUnlit)
        rgb = constant;
    else if (!mesh.IsTextured() && !(mesh.extraFlags & BufferFlag::kFullWhite))
        rgb = mesh.materialColour;

    // Vertex colours have the material's opacity in them already, where they count.
    const bool vertexColoursCount =
        !unlitFrame && !(mesh.extraFlags & (BufferFlag::kNoColours | BufferFlag::kFullWhite));
    // Where vertex colours count, only the frame's alpha is given, or the material's opacity would
    // be applied twice.
    return WithAlpha(rgb, vertexColoursCount ? frame.alpha : AlphaOf(mesh.AlphaBits(frame.alpha)));
}

bool LookAlike(const VFrame& frame, const VMesh& mesh, const VFrame& otherFrame, const VMesh& otherMesh)
{
    // The constant is the same for both meshes in any one view, so 0 stands in for it on both
    // sides.
    return mesh.flagsWord == otherMesh.flagsWord && mesh.extraFlags == otherMesh.extraFlags &&
           frame.HasFlag(FrameFlag::kUnlit) == otherFrame.HasFlag(FrameFlag::kUnlit) &&
           ColourMaskOf(frame, mesh) == ColourMaskOf(otherFrame, otherMesh) &&
           BufferedColour(frame, mesh, 0) == BufferedColour(otherFrame, otherMesh, 0);
}

void SubmitBuffered(VRenderView& view, VDrawState& draw, const VFrame& frame, const VMesh& mesh)
{
    draw.colour = BufferedColour(frame, mesh, view.GetStateBlock().constant);
    draw.colourMask = ColourMaskOf(frame, mesh);
    // The bit is added to the record, not to the mesh. Callers set bufferFlags afresh before each
    // submission, so it does not carry over to the next.
    if (frame.HasFlag(FrameFlag::kUnlit))
        draw.bufferFlags |= BufferFlag::kFullWhite;
    // The key is the view-space depth of the mesh's centre. In a joined run it comes from the
    // first mesh alone.
    if (draw.flags & Prim::kDeferred)
        draw.depthKey = view.ViewMatrix().TransformPoint(frame.world.TransformPoint(mesh.centre)).z;

    // A frame without an offset commits a default one, so that an earlier frame's shift does not
    // linger.
    const Vec2 offset = frame.GetScreenOffset().value_or(Vec2());
    view.CommitView(offset.x, offset.y);
    view.ApplyStateBlock(draw);
}

void VFrame::CollectMeshes(VRenderView& view, VDrawState& record, bool withMatrix, int fromTexture, int toTexture) const
{
    ForEach([&](const VFrame& frame) {
        if (!frame.IsDrawn())
            return;
        for (const auto& mesh : frame.meshes) {
            const std::optional<VBufferPlace>& place = mesh->preparedBuffers;
            // Locking the palette shows whether the place still holds: a mesh whose buffers are
            // gone is skipped, and the pointer keeps the palette alive until its matrices have
            // been used.
            const std::shared_ptr<BonePalette> palette = place ? place->palette.lock() : nullptr;
            if (!palette)
                continue;
            // The texture is exchanged in the record only; the mesh keeps its own.
            const bool swapped = Prim::Texture(mesh->flagsWord) == fromTexture;
            record.flags = swapped ? Prim::WithTexture(mesh->flagsWord, toTexture) : mesh->flagsWord;
            record.bufferFlags = mesh->extraFlags;
            record.firstVertex = place->firstVertex;
            record.firstIndex = place->firstIndex;
            record.vertexCount = static_cast<int>(mesh->VertexCount());
            record.indexCount = static_cast<int>(mesh->indices.size());
            // Without this the caller's matrix stays in the record for every mesh.
            if (withMatrix)
                record.world = place->inWorldSpace ? Matrix43::Identity() : frame.world;
            if (mesh->extraFlags & BufferFlag::kSkinned)
                record.bones = palette->CurrentMatrices();
            SubmitBuffered(view, record, frame, *mesh);
            // The same record serves the next mesh, which must not inherit these bones if it is
            // unskinned.
            record.bones = {};
        }
    });
}
