/*
 * Collects the frames that move skinned vertices, each once, and computes their matrices for a
 * drawing. A bone's number is its position in three parallel vectors, so Add extends them
 * together. AddBonesOf has to take in a bone before NumberOf can name it.
 */
#include "engine/model/draw/bone_palette.h"

#include "engine/model/frame/frame.h"

#include <algorithm>

bool BonePalette::AddBonesOf(const VMesh& mesh, const VFrame& owner)
{
    for (const VFrame* bone : mesh.influenceFrames)
        Add(*bone);
    for (size_t i = mesh.weightedCount; i < mesh.VertexCount(); ++i)
        Add(mesh.FrameOf(i, owner));
    // Numbers run from 0 to 255, so 256 bones still fit.
    return m_bones.size() <= UINT8_MAX + 1;
}

void BonePalette::Add(const VFrame& bone)
{
    if (std::find(m_bones.begin(), m_bones.end(), &bone) != m_bones.end())
        return;
    m_bones.push_back(&bone);
    m_inverseRests.push_back(bone.GetRestWorld().Inverse());
    m_matrices.emplace_back();
}

uint8_t BonePalette::NumberOf(const VFrame& bone) const
{
    return static_cast<uint8_t>(std::find(m_bones.begin(), m_bones.end(), &bone) - m_bones.begin());
}

void BonePalette::Rebind(VFrame& root)
{
    // Order and inverse rest matrices stay, so numbers already written into vertices remain valid.
    // A bone without a counterpart falls back to the root.
    for (const VFrame*& bone : m_bones) {
        const VFrame* counterpart = root.FindByIndex(bone->index);
        bone = counterpart ? counterpart : &root;
    }
}

std::span<const Matrix43> BonePalette::CurrentMatrices()
{
    for (size_t i = 0; i < m_bones.size(); ++i)
        m_matrices[i] = m_inverseRests[i] * m_bones[i]->world;
    return m_matrices;
}
