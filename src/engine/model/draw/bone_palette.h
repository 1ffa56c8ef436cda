// The bones that the skinned vertices in a model's device buffers name by number, and their matrices for one drawing.
#pragma once

#include "base/math/matrix43.h"

#include <cstdint>
#include <span>
#include <vector>

class VFrame;
struct VMesh;

class BonePalette {
public:
    /// Numbers the frames that move a mesh of `owner`. False when one byte can no longer tell them apart.
    bool AddBonesOf(const VMesh& mesh, const VFrame& owner);
    uint8_t NumberOf(const VFrame& bone) const;

    /// Turns to the frames with the same indices in a copy of the tree.
    void Rebind(VFrame& root);

    /// For each bone, from model space at rest to the world as it stands now.
    std::span<const Matrix43> CurrentMatrices();

private:
    void Add(const VFrame& bone);

    std::vector<const VFrame*> m_bones;
    std::vector<Matrix43> m_inverseRests;
    std::vector<Matrix43> m_matrices;
};
