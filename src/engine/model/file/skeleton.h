// The frame tree that the bone records of a model file describe, standing in its rest pose.
#pragma once

#include "engine/model/file/model_records.h"
#include "engine/model/frame/frame.h"

struct Skeleton {
    std::unique_ptr<VFrame> root;
    std::vector<VFrame*> bones; ///< by record number

    /// Without a root when there are no records, too many, or a parent that is not an earlier one.
    static Skeleton Build(std::span<const ModelBoneRecord> records);

    /// Null for a number that names no record.
    VFrame* Bone(int index) const { return static_cast<size_t>(index) < bones.size() ? bones[index] : nullptr; }

    /// For each bone, the frame in whose space a whole model stores the normals of its vertices. Those of a character's
    /// bones are stored in the space of the object that was skinned, which is left in the file as an unused leaf.
    std::vector<const VFrame*> NormalSpaces(std::span<const ModelVertexRecord> vertices) const;
};
