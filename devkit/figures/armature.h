// The bones of a figure. At rest none of them is turned, so that a source speaks of one space only: x to the figure's
// left, y up, z behind it.
#pragma once

#include "base/math/matrix43.h"

#include <string>
#include <vector>

class Statement;
struct ModelBoneRecord;

Vec3 ReadVector(Statement& in);
constexpr Vec3 Mirrored(const Vec3& point)
{
    return {-point.x, point.y, point.z};
}
/// Degrees about x (a nod), y (a look to the left) and z (the left arm lifted); y is applied first, then z, then x.
Matrix43 TurnBy(const Vec3& degrees);

class Armature {
public:
    struct Bone {
        std::string label; ///< What the source calls it.
        std::string name;  ///< What the game calls it.
        int parent;
        Vec3 position;
        int twin; ///< The same bone of the other side; itself if there is only one.

        bool IsOnTheRight() const { return label.ends_with(".R"); }
    };

    /// False if the line is no bone.
    bool Read(Statement& in);
    /// Takes a label. That of a pair, given without ".L" or ".R", means the left bone and sets `bothSides`.
    int ReadBone(Statement& in, bool* bothSides = nullptr) const;

    const Bone& operator[](int bone) const { return m_bones[bone]; }
    int Count() const { return static_cast<int>(m_bones.size()); }
    /// From the parent.
    Vec3 Offset(int bone) const;
    std::vector<ModelBoneRecord> Records() const;

private:
    int Find(std::string_view label) const;

    std::vector<Bone> m_bones;
};
