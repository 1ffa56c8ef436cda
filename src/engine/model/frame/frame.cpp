/*
 * Keeps the links of the frame tree and copies parts of it. A frame owns its first child and its
 * next sibling, while the parent is a plain pointer back, so every relinking moves ownership and
 * sets the parent to match. Part frames are added at the end of a sibling chain, and both cloning
 * methods stop at the first one they meet.
 */
#include "engine/model/frame/frame.h"

#include "engine/core/devices/primitive_flags.h"
#include "engine/model/soft/soft_body.h"

#include <cassert>
#include <utility>

VFrame::VFrame() = default;
VFrame::~VFrame() = default;

void VFrame::SetName(std::string_view name)
{
    m_name = name.substr(0, kMaxNameLength);
    // Hashes the stored name, so names that differ only beyond the length limit get the same hash.
    m_nameHash = HashName(m_name);
    m_poseName = VPoseName(ShortName());
}

std::string_view VFrame::FindShortName(std::string_view name)
{
    size_t skeleton = name.find("Bip");
    if (skeleton == name.npos)
        skeleton = name.find("bip");
    if (skeleton == name.npos)
        return name;
    // "Bip01 L Arm" gives "L Arm", and "Bip01" alone gives an empty name, because a search from
    // npos finds nothing.
    const size_t nextWord = name.find_first_not_of(' ', name.find(' ', skeleton));
    return nextWord == name.npos ? std::string_view() : name.substr(nextWord);
}

uint32_t VFrame::HashName(std::string_view name)
{
    // djb2, over signed bytes.
    uint32_t hash = 5381;
    // The cast makes the hash the same whether or not plain char is signed. A byte of 0xE9 counts
    // as -23, and the sum wraps at 32 bits.
    for (const char c : name)
        hash = hash * 33 + static_cast<uint32_t>(static_cast<signed char>(c));
    return hash;
}

VFrame& VFrame::LastSibling()
{
    VFrame* last = this;
    while (last->m_nextSibling)
        last = last->NextSibling();
    return *last;
}

VFrame& VFrame::SetParent(std::unique_ptr<VFrame> child, VFrame& parent)
{
    // The child's sibling link is overwritten below, which would destroy any frames still chained
    // to it.
    assert(!child->m_nextSibling);
    child->m_parent = &parent;
    // New children go in front, so they end up in the reverse of the order they were added.
    child->m_nextSibling = std::move(parent.m_firstChild);
    parent.m_firstChild = std::move(child);
    return *parent.m_firstChild;
}

std::unique_ptr<VFrame> VFrame::RemoveChild(const VFrame& child)
{
    // Walks the owning links themselves, so a first child and a later one are unlinked alike. Only
    // direct children are found.
    std::unique_ptr<VFrame>* link = &m_firstChild;
    while (*link && link->get() != &child)
        link = &(*link)->m_nextSibling;
    if (!*link)
        return nullptr;

    std::unique_ptr<VFrame> removed = std::move(*link);
    *link = std::move(removed->m_nextSibling);
    removed->m_parent = nullptr;
    return removed;
}

std::unique_ptr<VFrame> VFrame::InsertSiblingsAfter(std::unique_ptr<VFrame> chain, bool join)
{
    for (VFrame* frame = chain.get(); frame; frame = frame->NextSibling())
        frame->m_parent = m_parent;

    // With A, B, C and a chain X, Y put after A, joining gives A, X, Y, B, C and returns null.
    // Without joining, A, X, Y remain and the caller owns B, C. A null chain just cuts here.
    std::unique_ptr<VFrame> former = std::exchange(m_nextSibling, std::move(chain));
    if (!join || !m_nextSibling)
        return former;
    LastSibling().m_nextSibling = std::move(former);
    return nullptr;
}

std::unique_ptr<VFrame> VFrame::Clone() const
{
    std::unique_ptr<VFrame> first;
    std::unique_ptr<VFrame>* link = &first;
    for (const VFrame* frame = this; frame && !frame->HasFlag(FrameFlag::kPart); frame = frame->NextSibling()) {
        *link = frame->CloneWithDescendants();
        link = &(*link)->m_nextSibling;
    }
    return first;
}

std::unique_ptr<VFrame> VFrame::CloneWithDescendants() const
{
    auto copy = std::make_unique<VFrame>();
    copy->index = index;
    copy->flags = FrameFlag::kSharedMeshes;
    copy->SetName(m_name);
    // The copy starts from the rest matrix, not from the current pose.
    copy->SetLocalMatrix(m_restLocal);
    copy->m_restWorld = m_restWorld;
    copy->m_bounds = m_bounds;
    copy->boundCentre = boundCentre;
    copy->boundRadius = boundRadius;
    copy->posKeys = posKeys;
    copy->rotKeys = rotKeys;
    for (const auto& mesh : meshes)
        copy->CloneMesh(*mesh);

    for (const VFrame* child = FirstChild(); child && !child->HasFlag(FrameFlag::kPart); child = child->NextSibling())
        SetParent(child->CloneWithDescendants(), *copy);
    return copy;
}

VFrame& VFrame::ClonePartFrame(const VFrame& source, int newTexture, int oldTexture, std::optional<Vec2> screenOffset)
{
    auto part = std::make_unique<VFrame>();
    part->flags = FrameFlag::kPart | FrameFlag::kSharedMeshes;
    part->SetName(source.m_name);
    part->m_screenOffset = screenOffset;
    for (const auto& mesh : source.meshes) {
        VMesh& copy = part->CloneMesh(*mesh);
        // Meshes with any other texture keep their own.
        if (Prim::Texture(copy.flagsWord) == oldTexture)
            copy.flagsWord = Prim::WithTexture(copy.flagsWord, newTexture);
    }

    VFrame& last = LastSibling();
    // The last frame has no follower, so nothing is cut off, and the part takes over its parent.
    last.InsertSiblingsAfter(std::move(part), false);
    return *last.m_nextSibling;
}
