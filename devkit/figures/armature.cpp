/*
 * Reads the bones of a figure line by line and finds them again by label or number. A parent must
 * be read before its children, so the first bone is the root and parents stand earlier in the
 * list. One line can make a left and a right bone, which refer to each other by `twin`. Records
 * turns the positions, given in model space, into offsets from the parent.
 */
#include "devkit/figures/armature.h"

#include "base/format.h"
#include "base/text.h"
#include "devkit/formats/outline.h"
#include "engine/model/file/model_records.h"

namespace {

constexpr int kNoBone = ModelBoneRecord::kNoParent;
/// In the name of a pair of bones.
constexpr std::string_view kSideMark = "?";

std::string NameOnSide(std::string name, std::string_view side)
{
    ReplaceAll(name, kSideMark, side);
    return name;
}

} // namespace

Vec3 ReadVector(Statement& in)
{
    // Braces, unlike the parentheses of a call, fix the order of the three reads: x, y, z.
    return {in.Real(), in.Real(), in.Real()};
}

Matrix43 TurnBy(const Vec3& degrees)
{
    const Vec3 angles = degrees * (kPi / 180);
    return Matrix43::Rotation(Axis::Y, angles.y) * Matrix43::Rotation(Axis::Z, angles.z) *
           Matrix43::Rotation(Axis::X, angles.x);
}

bool Armature::Read(Statement& in)
{
    if (!in.Accept("bone"))
        return false;
    const std::string label = in.Word();
    const std::string name = in.Word();
    const Vec3 position = ReadVector(in);
    const int parent = m_bones.empty() ? kNoBone : ReadBone(in);
    if (Find(label) != kNoBone || Find(label + ".L") != kNoBone)
        in.Fail("another bone has this label");

    // The number that the next bone will get. With three bones read, a pair becomes 3 (twin 4) and
    // 4 (twin 3).
    const int first = Count();
    if (parent == kNoBone || !Contains(name, kSideMark)) {
        m_bones.push_back({label, name, parent, position, first});
    } else {
        m_bones.push_back({label + ".L", NameOnSide(name, "L"), parent, position, first + 1});
        // The twin of a left parent is the right one, so the right arm hangs from the right
        // shoulder. A single parent is its own twin and carries both.
        m_bones.push_back({label + ".R", NameOnSide(name, "R"), m_bones[parent].twin, Mirrored(position), first});
    }
    return true;
}

int Armature::ReadBone(Statement& in, bool* bothSides) const
{
    const std::string& label = in.Word();
    const int left = Find(label + ".L");
    const int bone = left != kNoBone ? left : Find(label);
    if (bone == kNoBone)
        in.Fail(FormatText("there is no bone \"%s\"", label));
    if (bothSides)
        *bothSides = left != kNoBone;
    return bone;
}

Vec3 Armature::Offset(int bone) const
{
    const int parent = m_bones[bone].parent;
    return m_bones[bone].position - (parent == kNoBone ? Vec3{} : m_bones[parent].position);
}

std::vector<ModelBoneRecord> Armature::Records() const
{
    std::vector<ModelBoneRecord> records;
    for (int bone = 0; bone < Count(); ++bone)
        records.push_back({m_bones[bone].name, m_bones[bone].parent, Matrix43::Translation(Offset(bone))});
    return records;
}

int Armature::Find(std::string_view label) const
{
    for (int bone = 0; bone < Count(); ++bone) {
        if (m_bones[bone].label == label)
            return bone;
    }
    return kNoBone;
}
