// The moving objects: their records and clock, their poses, and the commands in their models' keys.
#include "round/sim/course_collision.h"

#include "base/scan.h"
#include "base/text.h"
#include "round/sim/sim_math.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTicksPerSecond = kMoverTicksPerSecond;
constexpr float kKeyFrames = 30.0f;
// Counted in steps of 50 ticks, so a full cycle takes 8500 ticks.
constexpr uint32_t kCannonCycle = 170;

/// A word of a key's text: up to a blank, or through "(".
std::string_view TakeKeyWord(std::string_view& text)
{
    text = TrimChars(text, " \t\r\n");
    size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n') {
        // The "(" stays in the word, so RunKeyCommands can compare with "*fx(" and the first
        // argument starts right after it.
        if (text[end++] == '(')
            break;
    }
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

/// A quoted or plain word of at most 63 bytes, without a closing ")".
std::string_view TakeArgument(std::string_view& text)
{
    constexpr size_t kLongest = 63;
    text = TrimChars(text, " \t\r\n");
    std::string_view word;
    if (text.starts_with('"')) {
        word = ReadQuoted(text);
    } else {
        // Without a blank, the search returns npos and the word runs to the end of the text.
        const size_t end = std::min(text.find_first_of(" \t\r\n"), text.size());
        word = text.substr(0, end);
        text.remove_prefix(end);
    }
    if (word.ends_with(')'))
        word.remove_suffix(1);
    // Cuts the word alone; `text` has already moved past the full argument.
    return word.substr(0, kLongest);
}

} // namespace

// Links the object and its new record both ways, through `row` and `moverIndex`, and reads the
// settings that StepMovingObjects uses later. A path can be found just when the layout is set
// before the objects are added.
void CCourseCollision::AddMover(int row, Object& object)
{
    MovingObject mover;
    mover.kind = object.kind;
    mover.row = int16_t(row);
    // A model shorter than one tick still takes one: no period of 0.
    const float ticks = object.animationLength > 0 ? std::trunc(object.animationLength * kTicksPerSecond) : 50.0f;
    // Clamps before the cast, because converting a float outside the int range is undefined.
    mover.period = ticks >= 1.0f ? (ticks < float(INT32_MAX) ? int32_t(ticks) : INT32_MAX) : 1;
    mover.phase = PseudoRandom(mover.period);
    // A path mover whose path is not found has equal ends and so stays where it was placed.
    mover.start = mover.end = object.world.translation;
    if (mover.kind == kObjectPathMover && !object.secondName.empty()) {
        std::string node;
        ScanKeyValue(object.secondName, "*stand", "%f", &mover.stand);
        ScanKeyValue(object.secondName, "*move", "%f", &mover.move);
        if (ScanKeyValue(object.secondName, "*node", "%s", &node) && m_layout) {
            const HolePath* path = m_layout->FindPath(node);
            // The first two points are the ends of the motion; further points are ignored.
            if (path && path->points.size() >= 2) {
                mover.start = path->points[0];
                mover.end = path->points[1];
                object.world.translation = mover.start;
                object.restWorld.translation = mover.start;
            }
        }
    }
    if (mover.kind == kObjectRotator) {
        const Vec3 size = object.box.max - object.box.min;
        const float largest = std::max({size.x, size.y, size.z});
        // Larger objects get a smaller scale and turn more slowly in the same wind. The size is
        // read once here, so later changes of the box do not alter the speed.
        mover.scale = largest > 0 ? 1 / largest : 0;
    }
    // Must come before push_back, while the size still equals the new record's index.
    object.moverIndex = int(m_movers.size());
    m_movers.push_back(mover);
}

// Moves the clock on, then sets each present mover's place or angle from the total time, so
// rounding does not pile up from step to step. A prediction takes one tick per call and makes no
// sounds and runs no keys; a live call turns elapsed time into whole ticks. References to movers
// and objects are held across calls to the listener and the poser, so those must not add to either
// list.
void CCourseCollision::StepMovingObjects(float dt, bool predict)
{
    if (predict) {
        ++animationTicks;
    } else {
        if (sim::Abs(dt) < kTolerance)
            return;
        animationTime += dt;
        if (animationTime < kStep)
            return;
        const uint32_t ticks = uint32_t(std::trunc(animationTime * kTicksPerSecond));
        animationTicks += ticks;
        // The part below one tick stays for the next call, so uneven frame times lose nothing.
        // kStep and kTicksPerSecond must describe the same tick.
        animationTime -= float(ticks) * kStep;
    }

    if (m_wind && m_wind->HasCannon()) {
        // At tick 3000 the phase is 60 and the charge starts; at tick 4000 it is 80 and the laser
        // starts. Both last through phase 169.
        const uint32_t phase = (animationTicks / 50) % kCannonCycle;
        m_wind->SetCannonLaser(phase > 79);
        if (!predict)
            m_wind->SetCannonCharge(phase > 59);
    }

    for (size_t index = 0; index < m_movers.size(); ++index) {
        MovingObject& mover = m_movers[index];
        Object& object = m_objects[size_t(mover.row)];
        if (!object.present)
            continue;
        // Once the listener answers false, it is not asked again until a "*snd" key sets the flag
        // anew.
        if (!predict && mover.hasSound && m_listener &&
            !m_listener->UpdateMoverSound(int(index), object.world.translation, mover.range))
            mover.hasSound = false;
        // Skipped before the time is set, so during a prediction these objects keep their last
        // time and pose.
        if (predict && mover.kind == kObjectAnimatedNoPredict)
            continue;
        // The clock wraps in 32 bits, with the phase.
        mover.time = float(uint32_t(mover.phase) + animationTicks) * kStep;
        const float time = mover.time;

        if (mover.kind == kObjectPathMover) {
            const float cycle = mover.stand + mover.move;
            Vec3 at = mover.start;
            // Each lap is the move followed by the stand at its far end, and odd laps run back.
            // With a move of 3 and a stand of 2, time 4 is at the end point; time 6 is lap 1 with
            // u = 1, a third of the way back.
            if (cycle > 0) {
                const float laps = sim::Floor(time / cycle);
                const float u = time - laps * cycle;
                const bool back = int64_t(laps) % 2 != 0;
                const Vec3& from = back ? mover.end : mover.start;
                const Vec3& to = back ? mover.start : mover.end;
                // Testing the move time first avoids dividing by 0; with no move time the object
                // jumps between the ends.
                at = u <= mover.move && mover.move > 0 ? from + (to - from) * (u / mover.move) : to;
            }
            object.world.translation = at;
        }
        if (mover.kind == kObjectRotator) {
            const float strength = m_wind ? m_wind->GetStrength() : 0;
            // A factor of 0 or less turns at a fixed rate whatever the wind: -0.5 gives a quarter
            // turn per unit of time. A positive factor follows the wind's strength and the
            // object's size, and without a wind the angle stays 0.
            mover.angle = object.windFactor <= 0 ? -(time * object.windFactor * kPi)
                                                 : strength * time * mover.scale * object.windFactor * kPi;
            const float c = sim::Cos(mover.angle), s = sim::Sin(mover.angle);
            const Matrix43 turn{{c, s, 0}, {-s, c, 0}, {0, 0, 1}, {}};
            // Starts from the rest pose, because the angle is the whole turn so far and would add
            // up if applied to the last pose. On the left side, the turn acts about the model's
            // own z axis.
            object.world = turn * object.restWorld;
        }
        if (mover.kind != kObjectRotator && object.animationLength > 0) {
            const float length = object.animationLength;
            const float a = time - sim::Floor(time / length) * length;
            if (!predict)
                RunObjectKeys(int(index), a - dt, a);
        }
        // The triangles are posed when a sweep gathers the object; the model is posed for the frame outside a
        // simulation.
        object.posed = false;
        if (!predict)
            PoseObjectTriangles(mover.row);
    }
}

// Does not move the clock: it poses from the time and world matrix that the last step left.
void CCourseCollision::PoseMoversForFrame()
{
    for (const MovingObject& mover : m_movers) {
        if (m_objects[size_t(mover.row)].present)
            PoseObjectTriangles(mover.row);
    }
}

// Runs the keys on whole frames from `from` up to but not including `to`, at 30 frames per unit of
// time. From 0.5 to 1.0 these are frames 15 to 29, and the next window starts with 30, so a key on
// a shared border runs once.
void CCourseCollision::RunObjectKeys(int index, float from, float to)
{
    if (from == to || !m_poser || index < 0 || size_t(index) >= m_movers.size())
        return;
    // `from` falls below 0 just after the animation wraps, when the window reaches back past its
    // start.
    const float start = std::max(from, 0.0f) * kKeyFrames;
    const float whole = sim::Floor(start);
    // Rounding may put the start slightly past its frame: 15.01 still counts as 15, while 15.5
    // goes on to 16.
    const int first = start - whole < 0.03f ? int(whole) : int(std::ceil(start));
    const float end = to * kKeyFrames;
    int last = int(sim::Floor(end));
    if (float(last) == end)
        --last;
    // A window between two frames holds no key: 15.2 to 15.8 gives first 16 and last 15.
    if (last < first)
        return;
    m_poser->ForEachKey(m_movers[size_t(index)].row, first, last,
                        [this, index](std::string_view text) { RunKeyCommands(index, text); });
}

// Reads the text word by word. Each word taken shortens the text, and an empty one means that just
// blanks were left, so the loop ends.
void CCourseCollision::RunKeyCommands(int index, std::string_view text)
{
    if (index < 0 || size_t(index) >= m_movers.size())
        return;
    MovingObject& mover = m_movers[size_t(index)];
    while (!text.empty()) {
        const std::string_view word = TakeKeyWord(text);
        if (word.empty())
            break;
        // Passes over plain words and leftover brackets until the next command.
        if (!word.starts_with('*'))
            continue;
        if (EqualsNoCase(word, "*fx(")) {
            std::string_view effect = TakeArgument(text);
            // An argument starting with "@" stands before the effect's name and is dropped.
            if (effect.starts_with('@'))
                effect = TakeArgument(text);
            std::array<std::string_view, 4> frames;
            size_t count = 0;
            while (count < frames.size()) {
                const std::string_view rest = TrimChars(text, " \t\r\n");
                if (rest.empty() || rest.starts_with('*') || rest.starts_with(')'))
                    break;
                // Must be found before TakeArgument strips the bracket. In "a b)" the blank comes
                // first, so reading goes on; in "b)" the bracket comes first, so this is the last
                // frame.
                const bool closes = rest.find_first_of(" \t\r\n") > rest.find(')');
                frames[count++] = TakeArgument(text);
                if (closes)
                    break;
            }
            // An effect without frames is not reported. The words passed on are views that own no
            // text, so a listener that needs them later must copy them.
            if (count > 0 && m_listener)
                m_listener->OnMoverEffect(index, mover.row, effect, {frames.data(), count});
        } else if (EqualsNoCase(word, "*snd(")) {
            const std::string_view file = TakeArgument(text);
            const std::string_view flag = TakeArgument(text);
            // An empty file name stops the sound updates in StepMovingObjects.
            mover.hasSound = !file.empty();
            if (m_listener && !file.empty())
                m_listener->OnMoverSound(index, mover.row, file, LeadingInt(flag) != 0);
        }
        // "*show" and "*hide" change nothing here.
    }
}

// Brings the mesh frames, the collision triangles and, for some kinds, the box into line with the
// object's present world matrix and time. It also serves objects without a mover record, which are
// posed at time 0.
void CCourseCollision::PoseObjectTriangles(int row)
{
    if (row < 0 || size_t(row) >= m_objects.size())
        return;
    Object& object = m_objects[size_t(row)];
    if (!object.present)
        return;
    const MovingObject* mover = object.moverIndex >= 0 ? &m_movers[size_t(object.moverIndex)] : nullptr;
    // A rotator's motion is already in its world matrix, so its animation is not played on top.
    const bool animated = object.animationLength > 0 && (!mover || mover->kind != kObjectRotator);
    const float time = mover ? mover->time : 0;
    const float a = animated ? time - sim::Floor(time / object.animationLength) * object.animationLength : 0;
    if (m_poser) {
        m_poser->PoseMover(row, animated, a, object.world, object.meshFrames);
    } else {
        // `meshFrames` must already hold an entry for each mesh.
        for (size_t m = 0; m < object.meshes.size(); ++m)
            object.meshFrames[m] = object.meshes[m].frame * object.world;
    }
    object.posed = true;
    // Such objects count as posed, but their triangles and box stay as they were.
    if (object.collisionMode & kCollisionNoTriangles)
        return;
    // Overwrites the triangles in place: a pose allocates nothing.
    size_t next = 0;
    for (size_t m = 0; m < object.meshes.size(); ++m) {
        const CollisionMesh& mesh = object.meshes[m];
        const Matrix43& frame = object.meshFrames[m];
        // `next` runs on across the meshes, so the triangles must have been built in the same
        // order of meshes and indices. One or two left-over indices make no triangle.
        for (size_t t = 0; t + 2 < mesh.indices.size() && next < object.triangles.size(); t += 3, ++next) {
            HoleTriangle& triangle = object.triangles[next];
            for (int k = 0; k < 3; ++k) {
                const uint32_t index = mesh.indices[t + size_t(k)];
                triangle.corners[size_t(k)] =
                    index < mesh.positions.size() ? frame.TransformPoint(mesh.positions[index]) : Vec3{};
            }
            // The plane depends on all three corners, so it is computed after they are set.
            triangle.UpdatePlane();
        }
    }
    // The range test relies on the order of the kinds' values. The box starts at a real corner,
    // since starting at the origin would stretch it to there.
    if (object.kind >= kObjectPathMover && object.kind <= kObjectAnimated && !object.triangles.empty()) {
        BoundingBox box{object.triangles[0].corners[0], object.triangles[0].corners[0]};
        for (const HoleTriangle& triangle : object.triangles) {
            for (const Vec3& corner : triangle.corners)
                box.Include(corner);
        }
        object.box = box;
    }
}
