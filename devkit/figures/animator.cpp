/*
 * Reads poses and motions and lays all motions one after another on a single timeline of key
 * poses, which becomes rotation and position keys for each bone. A pose must be read before a
 * motion names it, and the keys are written once all motions are in. Notes and motion ranges go to
 * the model during reading, with frames counted on the shared timeline.
 */
#include "devkit/figures/animator.h"

#include "base/encoding.h"
#include "base/format.h"
#include "devkit/figures/armature.h"
#include "devkit/formats/outline.h"

#include <algorithm>
#include <utility>

namespace {

constexpr float kFramesPerSecond = 30;
constexpr uint32_t kMaxMotionFrames = 3000;
/// The game goes straight from key to key, so an eased curve needs them this close.
constexpr int kFramesPerKey = 2;
/// Keeps the notes of one motion out of reach of its neighbours.
constexpr int kFramesBetweenMotions = 3;

float Eased(float t)
{
    return t * t * (3 - 2 * t);
}

} // namespace

// A bone that this pose lacks starts from no turn, so blending with a pose that leaves it out
// eases it towards rest.
void Animator::Pose::Add(const Pose& other, float weight)
{
    for (const auto& [bone, turn] : other.turns)
        turns[bone] += turn * weight;
    shift += other.shift * weight;
}

bool Animator::Read(Statement& in)
{
    if (in.Accept("pose"))
        ReadPose(in);
    else if (in.Accept("motion"))
        ReadMotion(in);
    else
        return false;
    return true;
}

void Animator::ReadPose(Statement& in)
{
    Pose& pose = m_poses[in.Word()] = {};
    // The same angles mean the same on either side.
    const auto turn = [&](int bone, const Vec3& degrees) {
        pose.turns[bone] += m_armature[bone].IsOnTheRight() ? -Mirrored(degrees) : degrees;
    };
    for (Statement& line : in.children) {
        if (line.Accept("move")) {
            pose.shift += ReadVector(line);
            // Enters bone 0 even without a turn, as WriteKeys visits just the bones found among
            // the turns and bone 0 carries the shift.
            pose.turns.try_emplace(0);
        } else {
            bool bothSides = false;
            const int bone = m_armature.ReadBone(line, &bothSides);
            const Vec3 degrees = ReadVector(line);
            turn(bone, degrees);
            if (bothSides)
                turn(m_armature[bone].twin, degrees);
        }
        line.ExpectEnd();
    }
}

void Animator::ReadMotion(Statement& in)
{
    const int start = m_timeline.empty() ? 0 : m_timeline.back().frame + kFramesBetweenMotions;
    const std::string name = Utf8ToCp949(in.Word());
    const std::string next = in.Accept("then") ? Utf8ToCp949(in.Word()) : name;

    // One before the start, so that a first line at frame 0 passes the order check.
    int frame = start - 1;
    for (Statement& line : in.children) {
        const int before = std::exchange(frame, start + static_cast<int>(line.Integer(kMaxMotionFrames)));
        if (frame <= before)
            line.Fail("the frames are out of order");
        const std::optional<Pose> pose = ReadMoment(line, frame);
        // Applies to the first line alone, and ensures that the pose used below exists and that
        // EaseTo has a key to start from.
        if (before < start && (frame != start || !pose))
            line.Fail("a motion begins with a pose at frame 0");
        if (frame == start)
            m_timeline.push_back({frame, *pose});
        else if (pose)
            EaseTo({frame, *pose});
    }
    // A motion without lines fails on the first test, before the timeline, perhaps still empty, is
    // looked at.
    if (frame <= start || m_timeline.back().frame != frame)
        in.Fail("a motion ends with a pose after frame 0");
    m_model.motions.push_back({name, start, frame, next});
}

// Poses named on one line add up at full weight. A line with notes alone returns nothing and so
// makes no key.
std::optional<Animator::Pose> Animator::ReadMoment(Statement& in, int frame)
{
    std::optional<Pose> sum;
    while (!in.AtEnd()) {
        if (in.Accept("key")) {
            // A word cannot hold double quotes, which the keys' arguments want: single ones stand for them.
            std::string text = in.Word();
            std::replace(text.begin(), text.end(), '\'', '"');
            m_model.notes.push_back({frame, Utf8ToCp949(text)});
            continue;
        }
        if (in.Accept("face")) {
            m_model.notes.push_back({frame, FormatText(R"(*ptex("face" "%s"))", in.Word())});
            continue;
        }
        const std::string& name = in.Word();
        const auto pose = m_poses.find(name);
        if (pose == m_poses.end())
            in.Fail(FormatText("there is no pose \"%s\"", name));
        (sum ? *sum : sum.emplace()).Add(pose->second);
    }
    return sum;
}

void Animator::EaseTo(const KeyPose& target)
{
    // A copy, because adding keys can move the timeline's storage. From frame 10 to 15 the keys
    // fall on 12, 14 and 15.
    const KeyPose from = m_timeline.back();
    for (int frame = from.frame + kFramesPerKey; frame < target.frame; frame += kFramesPerKey) {
        const float t = Eased(static_cast<float>(frame - from.frame) / static_cast<float>(target.frame - from.frame));
        Pose between;
        between.Add(from.pose, 1 - t);
        between.Add(target.pose, t);
        m_timeline.push_back({frame, std::move(between)});
    }
    m_timeline.push_back(target);
}

void Animator::WriteKeys() const
{
    // Summed just to collect the bones that any key mentions; the angles are not used.
    Pose anyMotion;
    for (const KeyPose& key : m_timeline)
        anyMotion.Add(key.pose);

    for (const auto& moved : anyMotion.turns) {
        const int bone = moved.first;
        ModelKeyBlock& block = m_model.keys.emplace_back(ModelKeyBlock{bone});
        for (const KeyPose& key : m_timeline) {
            const float time = static_cast<float>(key.frame) / kFramesPerSecond;
            const auto turn = key.pose.turns.find(bone);
            const Vec3 degrees = turn == key.pose.turns.end() ? Vec3{} : turn->second;
            block.rotations.push_back({time, VQuaternion::FromMatrix(TurnBy(degrees))});
            // Bone 0 moves, so it needs a position at every key; the others keep their offset,
            // which the first and last keys are enough to hold.
            if (bone == 0)
                block.positions.push_back({time, m_armature.Offset(bone) + key.pose.shift});
            else if (&key == &m_timeline.front() || &key == &m_timeline.back())
                block.positions.push_back({time, m_armature.Offset(bone)});
        }
    }
}
