/*
 * Links bone records into a tree of frames and finds the space in which each bone's normals are
 * stored. Build needs parents to come before their children, and `bones` and each frame's index
 * keep the record numbers however the tree is rearranged. NormalSpaces relies on that numbering
 * and needs a skeleton that has a root.
 */
#include "engine/model/file/skeleton.h"

#include "base/text.h"

#include <algorithm>

namespace {

bool NameHasAnyOf(const VFrame& frame, std::initializer_list<std::string_view> words)
{
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return Contains(frame.Name(), word); });
}

/// Moves the first later top-level frame that is the base of a rig to the head of the chain.
std::unique_ptr<VFrame> WithRigFirst(std::unique_ptr<VFrame> root)
{
    for (VFrame* before = root.get(); before->NextSibling(); before = before->NextSibling()) {
        if (NameHasAnyOf(*before->NextSibling(), {"Bip", "Bone", "Dummy"})) {
            // Cuts the chain before the rig, then puts the old head behind the rig and the rig's
            // former followers last: A, B, Rig, D becomes Rig, A, B, D.
            std::unique_ptr<VFrame> rig = before->InsertSiblingsAfter(nullptr, false);
            rig->InsertSiblingsAfter(std::move(root), true);
            return rig;
        }
    }
    return root;
}

} // namespace

Skeleton Skeleton::Build(std::span<const ModelBoneRecord> records)
{
    if (records.empty() || records.size() > VFrame::kMaxFrames)
        return {};

    Skeleton skeleton;
    for (const ModelBoneRecord& record : records) {
        // Looked up before this frame joins `bones`, so a record that names itself or a later one
        // finds no parent.
        VFrame* const parent = skeleton.Bone(record.parent);
        auto frame = std::make_unique<VFrame>();
        frame->SetName(record.name);
        frame->SetLocalMatrix(record.rest);
        frame->index = static_cast<int>(skeleton.bones.size());
        skeleton.bones.push_back(frame.get());

        // The first record becomes the root whatever parent it names. Later top-level frames go
        // directly behind it, so A, B, C are chained as A, C, B.
        if (!skeleton.root)
            skeleton.root = std::move(frame);
        else if (parent)
            VFrame::SetParent(std::move(frame), *parent);
        else if (record.parent == ModelBoneRecord::kNoParent)
            skeleton.root->InsertSiblingsAfter(std::move(frame), true);
        else
            return {};
    }

    skeleton.root = WithRigFirst(std::move(skeleton.root));
    skeleton.root->UpdateTransforms(Matrix43::Identity(), nullptr, 1.0f, 0);
    skeleton.root->ComputeRestWorld();
    return skeleton;
}

std::vector<const VFrame*> Skeleton::NormalSpaces(std::span<const ModelVertexRecord> vertices) const
{
    std::vector<bool> isFirstBone(bones.size());
    // Each vertex needs at least one influence, and its bone must be a valid record number.
    for (const ModelVertexRecord& vertex : vertices)
        isFirstBone[vertex.influences.front().bone] = true;
    std::vector<std::string_view> firstBoneNames;
    for (const VFrame* bone : bones)
        if (isFirstBone[bone->index])
            firstBoneNames.push_back(bone->Name());

    const VFrame* const skinnedObject = root->FindUnlistedLeaf(firstBoneNames);
    std::vector<const VFrame*> spaces;
    for (const VFrame* bone : bones) {
        const bool isSkinned = skinnedObject && NameHasAnyOf(*bone, {"Bip", "Bone", "Jaw"});
        // The lookup goes by name, so bones that share a name get the same frame.
        spaces.push_back(isSkinned ? skinnedObject : root->FindByName(bone->Name()));
    }
    return spaces;
}
