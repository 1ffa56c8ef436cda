// Dressing a body in parts. Each part's mesh frames are copied to the end of the body's top-level chain.
#include "engine/model/model.h"

namespace {

VFrame* FirstWithMeshes(VFrame* frame)
{
    while (frame && frame->meshes.empty())
        frame = frame->NextSibling();
    return frame;
}

/// Takes the first attached part frame of that name out of the chain. The body's own frames stay, whatever their names:
/// they may be the bones of other parts.
std::unique_ptr<VFrame> UnlinkPartFrame(VFrame& root, std::string_view name)
{
    // The search looks one frame ahead, so the root itself is never taken.
    for (VFrame* before = &root; before->NextSibling(); before = before->NextSibling()) {
        if (before->NextSibling()->IsAttachedPart() && EqualsNoCase(before->NextSibling()->Name(), name)) {
            // The first call cuts the chain behind `before` and returns the cut-off tail; the
            // second cuts the part from its followers and hangs them back. In A, B, C, taking out
            // B first leaves A alone, then joins C to A.
            std::unique_ptr<VFrame> part = before->InsertSiblingsAfter(nullptr, false);
            before->InsertSiblingsAfter(part->InsertSiblingsAfter(nullptr, false), false);
            return part;
        }
    }
    return nullptr;
}

} // namespace

// Null starts the walk over the top-level frames that have meshes, and the last result continues
// it. A frame that is not in this chain ends the walk with null.
VFrame* VModel::NextPartFrame(const VFrame* previous) const
{
    if (!previous)
        return FirstWithMeshes(m_root.get());
    for (const VFrame* frame = m_root.get(); frame; frame = frame->NextSibling())
        if (frame == previous)
            return FirstWithMeshes(frame->NextSibling());
    return nullptr;
}

VFrame* VModel::FindTopFrame(std::string_view name) const
{
    VFrame* frame = m_root.get();
    while (frame && !EqualsNoCase(frame->Name(), name))
        frame = frame->NextSibling();
    return frame;
}

void VModel::AttachPartModel(const VModel& part, int newTexture, int oldTexture)
{
    if (!m_root)
        return;
    // The source model is only read; the body receives copies, which are then bound to the body's
    // own bones.
    for (const VFrame* source = part.NextPartFrame(nullptr); source; source = part.NextPartFrame(source)) {
        VFrame& attached = m_root->ClonePartFrame(*source, newTexture, oldTexture, m_root->GetScreenOffset());
        attached.RebindBones(*m_root, false);
        attached.LinkSharedColours(false);
    }
}

void VModel::DetachParts(const VModel& part)
{
    if (!m_root)
        return;
    for (const VFrame* source = part.NextPartFrame(nullptr); source; source = part.NextPartFrame(source)) {
        // One frame is taken out for each source frame, so a part that was attached twice loses
        // one copy per call. The frame dies at the end of this pass, so the collision items must
        // let go of it before then.
        const std::unique_ptr<VFrame> detached = UnlinkPartFrame(*m_root, source->Name());
        for (VCollisionItem& item : m_collisionItems)
            if (item.frame == detached.get())
                item.frame = nullptr;
    }
    // Cached names may still lead to the freed frames until this call.
    ForgetFrames();
}

// Either part may be null: without an old one this only adds, and without a new one it only
// removes.
void VModel::ReplacePart(const VModel* oldPart, const VModel* newPart, int newTexture, int oldTexture)
{
    if (oldPart)
        DetachParts(*oldPart);
    if (newPart)
        AttachPartModel(*newPart, newTexture, oldTexture);
}

void VModel::AttachParts(VModel& body)
{
    if (!body.m_root)
        return;
    // Nothing is copied here: this model keeps its mesh frames, and they follow the bones of the
    // body, which must therefore outlive that use.
    for (VFrame* frame = NextPartFrame(nullptr); frame; frame = NextPartFrame(frame))
        frame->RebindBones(*body.m_root, false);
}

void VModel::RebuildSkin()
{
    // The normals of all mesh frames are saved before the second pass welds any, so that no frame
    // saves normals that a neighbour has already altered.
    for (VFrame* frame = NextPartFrame(nullptr); frame; frame = NextPartFrame(frame))
        frame->SaveNormals();
    for (VFrame* frame = NextPartFrame(nullptr); frame; frame = NextPartFrame(frame)) {
        if (VFrame* later = frame->NextSibling())
            later->WeldSeamNormals(*frame);
        frame->FinishSeamNormals();
    }
}

void VModel::ReplaceTexture(int newTexture, int oldTexture, const VModel* part)
{
    if (!part) {
        if (m_root)
            m_root->ReplaceTexture(newTexture, oldTexture, true, true);
        return;
    }
    // The part serves only as a list of names; the change goes to the body's top-level frames that
    // bear them.
    for (const VFrame* source = part->NextPartFrame(nullptr); source; source = part->NextPartFrame(source))
        if (VFrame* attached = FindTopFrame(source->Name()))
            attached->ReplaceTexture(newTexture, oldTexture, false, false);
}
