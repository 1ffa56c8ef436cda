/*
 * Runs one NPC from loading its model to drawing it. Construction loads the model, starts the
 * default motion, registers with the scene and then applies the kind's constants; InitInBox or
 * InitOnPath places it afterwards. Update advances the motion clock and fires the motion's notes,
 * then either steers towards a target or, for a one-shot kind, fades by opacity keys until the
 * motion ends. Move asks for a new target on arrival, and those choices are recorded between
 * SaveForReplay and RestoreForReplay so that a replay repeats the same walk despite the random
 * numbers.
 */
#include "round/characters/npc_behavior.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "avatar/events/event_frames.h"
#include "avatar/events/motion_events.h"
#include "avatar/view/avatar_effects.h"
#include "base/math/geometry.h"
#include "base/random.h"
#include "base/scan.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "particles/fx_manager.h"
#include "platform/log.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;
constexpr float kFramesPerSecond = 30.0f;
constexpr float kReachDistance = 1.0f;
constexpr float kTurnThreshold = 1 * kDegree;
constexpr int kCellTries = 5;
constexpr uint32_t kFrameNoEffects = 0x40000;
constexpr float kNone = -1.0f;

// Degrees are stored as radians; kNone keeps what the model's load left.
constexpr NpcKindConstants kNpcKinds[] = {
    {NK_WANDER, false, 10, 60 * kDegree, 45 * kDegree, 48, 0, kNone},
    {NK_DRIFT, false, 7, 60 * kDegree, 0, 16, 0, kNone},
    {NK_FLOCK, false, 2, 30 * kDegree, 0, 32, 0, kNone},
    {NK_WATCHER, true, kNone, kNone, kNone, kNone, 6.4f, kNone},
    {NK_WATER_REACTOR, true, kNone, kNone, kNone, kNone, 0, kNone},
    {NK_BALL_REACTOR, true, kNone, kNone, kNone, kNone, -3.2f, kNone},
    {NK_SCATTER_FLOCK, false, kNone, kNone, kNone, kNone, 0, kNone},
    {NK_SANTA, false, 120, 120 * kDegree, 45 * kDegree, kNone, kNone, 90 * kDegree},
    {NK_FIGHTER, false, 320, 120 * kDegree, 45 * kDegree, kNone, 0, 90 * kDegree},
    {NK_PATH_SHOW, true, kNone, kNone, kNone, kNone, 0, kNone},
    {NK_CAMBIRD, false, 0.5f, kNone, kNone, kNone, kNone, kNone},
    {NK_UFO_HOUSE, false, 2.857143f, 120 * kDegree, 45 * kDegree, kNone, 0, 90 * kDegree},
    {NK_PENGUIN, false, 2.857143f, 120 * kDegree, 45 * kDegree, kNone, 0, 90 * kDegree},
    {NK_GRAZER, false, 2, 60 * kDegree, 45 * kDegree, 48, 0, kNone},
    {NK_HERD, false, 2, 30 * kDegree, 0, 32, 0, kNone},
};

// Only exactly -1 means "not given". Other negative values are stored, as the triggerRadius of
// -3.2 for NK_BALL_REACTOR needs.
void SetIfGiven(float& field, float value)
{
    if (value != kNone)
        field = value;
}

/// Upright axis rows turned by the yaw.
void SetYawRows(Matrix43& m, float yaw)
{
    // Yaw 0 gives the identity rows, facing along -z. A quarter turn gives xAxis (0,0,1) and zAxis
    // (-1,0,0), so Forward becomes +x.
    m.xAxis = {std::cos(yaw), 0, std::sin(yaw)};
    m.yAxis = {0, 1, 0};
    m.zAxis = {-std::sin(yaw), 0, std::cos(yaw)};
}

/// ceil of the extent over the cell, never below 1 so that a flat box still has a cell to stand in.
int32_t CellCount(float extent, float cell)
{
    // Written as negated comparisons so that a NaN also ends up with one cell.
    if (!(cell > 0) || !(extent > 0))
        return 1;
    // An extent of 100 with cells of 48 gives ceil(2.08) = 3 cells; InitInBox then makes each 33.3
    // wide so that they fill the box exactly.
    return std::max(1, static_cast<int32_t>(std::ceil(extent / cell)));
}

} // namespace

const NpcKindConstants& NpcConstantsOf(NpcKind kind)
{
    for (const NpcKindConstants& row : kNpcKinds)
        if (row.kind == kind)
            return row;
    // A kind without a row gets the NK_WANDER constants, so the reference is valid for every
    // argument.
    return kNpcKinds[0];
}

// The height of `front` is dropped before normalizing, so the figure stays upright even when it
// faces something above or below it.
Matrix43 NpcFacing(const Vec3& front, const Vec3& position)
{
    Matrix43 m;
    m.zAxis = -Vec3{front.x, 0, front.z}.Normalized();
    m.yAxis = {0, 1, 0};
    m.xAxis = Vec3::Cross(m.yAxis, m.zAxis);
    m.translation = position;
    return m;
}

CNpcBehavior::CNpcBehavior(NpcKind npcKind, std::string_view modelFile, const NpcWorld& world)
    : CNpcBehavior(npcKind, modelFile, world, false)
{
}

CNpcBehavior::CNpcBehavior(NpcKind npcKind, std::string_view modelFile, const NpcWorld& world, bool inert)
    : kind(npcKind), m_world(&world.collision), m_round(world.round), m_services(world.services)
{
    // Must be set before the model loads: LoadModel asks IsOneShot to choose between waiting for a
    // trigger and moving at once.
    if (NpcConstantsOf(kind).oneShot)
        flags |= NPCF_ONE_SHOT;
    LoadModel(modelFile, !inert);
    if (inert)
        active = false;
    // Comes after LoadModel, which writes default turn and roll rates that would otherwise
    // overwrite the row. NK_SANTA thus ends with a rollRate of 90 degrees, while NK_WANDER, whose
    // row gives none, keeps the 45 from the load.
    ApplyConstants();
}

// The scene was given this object, its model and the address of its frame, so the registration is
// withdrawn before the model is released.
CNpcBehavior::~CNpcBehavior()
{
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->RemoveDrawable(this);
    if (model && HasResources())
        ReleaseModel(Resources(), model);
}

void CNpcBehavior::ApplyConstants()
{
    const NpcKindConstants& row = NpcConstantsOf(kind);
    SetIfGiven(speed, row.speed);
    SetIfGiven(turnRate, row.turnRate);
    SetIfGiven(maxRoll, row.maxRoll);
    SetIfGiven(cellSize, row.cellSize);
    SetIfGiven(triggerRadius, row.triggerRadius);
    SetIfGiven(rollRate, row.rollRate);
}

void CNpcBehavior::LoadModel(std::string_view file, bool registered)
{
    if (!file.empty() && HasResources())
        model = ::LoadModel(Resources(), file);
    if (!model) {
        Log("npc: model \"%s\" does not load", file);
        return;
    }
    // An inert NPC keeps its model but gets no motion, so RunClock returns false for it even if
    // something sets it active.
    if (!registered)
        return;
    // DrawModelAt replaces the model's bounds with a world box at each draw, so the bounds at rest
    // are copied here, before the first draw.
    model->SetBounds(nullptr);
    m_restBounds = model->Bounds();
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->AddModel(SceneDrawClass::kRoundObject, model, this, file, &frame);
    roll = 0;
    recording = false;
    opacity = 255;
    replayIndex = 0;
    rollRate = 45 * kDegree;
    // The negative offset picks a random start time, so several NPCs with the same model do not
    // move in step.
    PlayMotion(kDefaultMotion, -1);
    if (IsOneShot()) {
        active = false;
        // Needs the motion that PlayMotion has just set, since only notes within its frames are
        // read.
        ReadOpacityKeys();
    } else {
        active = true;
        turnRate = 60 * kDegree;
    }
    CreateBoxEffects();
}

void CNpcBehavior::ReadOpacityKeys()
{
    opacityKeys.clear();
    if (!motion)
        return;
    // Rounded outwards so that a note on a partly covered first or last frame is still found.
    const int first = static_cast<int>(std::floor(motion->start * kFramesPerSecond));
    const int last = static_cast<int>(std::ceil(motion->end * kFramesPerSecond));
    for (const VMotionNote& note : model->FindKeyRange(first, last)) {
        if (!note.text.starts_with("*opa"))
            continue;
        float percent = 0;
        // Percent becomes 0..255 and the frame becomes seconds on the same clock as motionTime: 40
        // percent at frame 45 is stored as opacity 102 at 1.5 s.
        if (ScanKeyValue(note.text, "*opa", "%f", &percent))
            opacityKeys.push_back({percent * 2.55f, float(note.firstFrame) / kFramesPerSecond});
        else
            Log("npc: opacity key \"%s\" has no number", note.text.c_str());
    }
}

// Starts the effects that the model's collision boxes name in their extra text. Each is anchored
// to the box's frame at the box's centre.
void CNpcBehavior::CreateBoxEffects()
{
    CFxManager* effects = Services().effects;
    for (const VCollisionItem& item : model->CollisionItems()) {
        const std::string& text = item.box.extraText;
        const size_t at = text.find("*fx");
        if (at == std::string::npos)
            continue;
        std::string_view rest = std::string_view(text).substr(at);
        // The first word is the "*fx" keyword itself and the second the effect file. A box with a
        // missing or overlong word is skipped without a log line.
        const std::optional<std::string_view> word = ReadWord(rest);
        const std::optional<std::string_view> file = ReadWord(rest);
        if (!word || word->size() > 7 || !file || file->size() > 31)
            continue;
        const size_t dot = file->rfind('.');
        const std::string_view extension = dot == std::string_view::npos ? std::string_view() : file->substr(dot + 1);
        if (!item.frame || (item.frame->flags & kFrameNoEffects) || extension.size() < 3 ||
            !(EqualsNoCase(extension, "spr") || EqualsNoCase(extension, "seq")))
            continue;
        FxAnchor anchor;
        anchor.slots[0] = FxAnchor::Slot::OnFrame(*item.frame, item.box.centre);
        if (effects)
            effects->CreateEffect(anchor, *file, false);
    }
}

// Asking for the motion that already plays changes nothing, not even the clock, so this cannot
// restart a motion; Trigger sets the clock itself for that. An unknown name keeps the current
// motion and only zeroes the clock.
void CNpcBehavior::PlayMotion(std::string_view name, float startOffset)
{
    if (!model || (motion && EqualsNoCase(motion->name, name)))
        return;
    const VMotion* found = model->FindMotion(name);
    if (!found) {
        motionTime = 0;
        return;
    }
    motion = found;
    if (startOffset >= 0)
        motionTime = std::min(motion->start + startOffset, motion->end);
    else
        motionTime = RandomRange(-1, motion->start, motion->end);
}

bool CNpcBehavior::RunClock(float seconds, bool& looped)
{
    looped = false;
    // A model without its motions stands as it is: no clock, no notes.
    if (!model || !active || !motion)
        return false;
    motionTime += seconds;
    // A negative clock is a delay before the start: with a startTime of -2 from InitOnPath the NPC
    // neither moves nor draws for two seconds.
    if (motionTime < 0)
        return false;
    // Runs before the clock is wrapped, because FireMotionEvents recognizes a loop by an end time
    // that lies past the motion's end.
    FireMotionEvents(*motion, motionTime - seconds, motionTime);
    if (motionTime > motion->end) {
        looped = true;
        // A one-shot switches itself off at the end and rewinds, to wait for the next Trigger.
        if (IsOneShot()) {
            active = false;
            motionTime = motion->start;
        } else {
            // Subtracting the length keeps the overshoot: in a motion from 1 s to 3 s, a clock of
            // 3.1 goes on at 1.1.
            motionTime -= motion->end - motion->start;
        }
    }
    return true;
}

void CNpcBehavior::Update(float seconds)
{
    bool looped = false;
    if (!RunClock(seconds, looped))
        return;
    if (!IsOneShot()) {
        Move(seconds);
        return;
    }
    for (size_t i = 0; i < opacityKeys.size(); ++i) {
        const NpcOpacityKey& key = opacityKeys[i];
        // The last key applies without a look at the clock, so a single key gives a constant
        // opacity.
        if (i + 1 == opacityKeys.size()) {
            opacity = static_cast<uint8_t>(std::clamp(key.opacity, 0.0f, 255.0f));
            break;
        }
        const NpcOpacityKey& next = opacityKeys[i + 1];
        if (key.time < motionTime && motionTime < next.time) {
            // Linear between two keys: from 255 at 1 s to 0 at 2 s, a clock of 1.25 gives w = 0.25
            // and an opacity of 191, the fraction cut off.
            const float w = (motionTime - key.time) / (next.time - key.time);
            opacity = static_cast<uint8_t>(std::clamp((1 - w) * key.opacity + w * next.opacity, 0.0f, 255.0f));
            break;
        }
    }
}

void CNpcBehavior::FireMotionEvents(const VMotion& clip, float from, float to)
{
    if (!model || from > clip.end || from == to)
        return;
    auto run = [this](EventFrameRange range) {
        if (range.Empty())
            return;
        for (const VMotionNote& note : model->FindKeyRange(range.first, range.last))
            RunEventText(note.text);
    };
    // For a motion from 1 s to 3 s and a step from 2.95 to 3.05, this call covers 2.95 to 3 and
    // the one below 1 to 1.05, so notes on both sides of the loop run.
    run(NpcEventFrames(from, std::min(to, clip.end)));
    // Past the end the clock goes on from the start, where the loop puts it.
    if (to > clip.end)
        run(NpcEventFrames(clip.start, std::min(clip.end, clip.start + (to - clip.end))));
}

void CNpcBehavior::RunEventText(std::string_view text)
{
    if (!model)
        return;
    EventReader reader(text);
    for (std::string_view keyword = reader.NextKeyword(); keyword.size() >= 2; keyword = reader.NextKeyword()) {
        if (!EqualsNoCase(keyword, "*fx("))
            continue;
        // A bad or guarded-off first argument ends the whole text. The guard names the motion exactly, case and all.
        std::string_view effect = reader.NextArgument();
        // An argument such as "@NPC_Default" limits the effect to that motion; the effect's name
        // is then the next argument.
        if (effect.starts_with('@')) {
            if (!motion || effect.substr(1) != motion->name)
                return;
            effect = reader.NextArgument();
        }
        if (effect.empty())
            return;
        FxAnchor anchor;
        size_t anchors = 0;
        // The remaining arguments name places on the model, up to the number of slots or the first
        // empty one. An effect without a place is not created.
        for (; anchors < anchor.slots.size(); ++anchors) {
            const std::string_view name = reader.NextArgument();
            if (name.empty())
                break;
            anchor.slots[anchors] = FindEffectSlot(*model, name);
        }
        if (anchors > 0)
            if (CFxManager* effects = Services().effects)
                effects->CreateEffect(anchor, effect, true);
    }
}

bool CNpcBehavior::BoxHolds(const Vec3& p) const
{
    return p.x >= boxMin.x && p.x <= boxMax.x && p.y >= boxMin.y && p.y <= boxMax.y && p.z >= boxMin.z &&
           p.z <= boxMax.z;
}

Vec3 CNpcBehavior::Ground(const Vec3& point, bool boxes) const
{
    return m_world->GetGroundHeight(point.x, point.y, point.z, true, nullptr, boxes);
}

// A positive angle swings Forward towards the x row. The y row is left alone, so the frame has to
// be upright already.
void CNpcBehavior::TurnRows(Matrix43& m, float t)
{
    const float c = std::cos(t), s = std::sin(t);
    const Vec3 x = m.xAxis, z = m.zAxis;
    m.xAxis = x * c + z * s;
    m.zAxis = x * -s + z * c;
}

// Cells are numbered along x, then z, then y, and ChooseWanderTarget decodes the same order. With
// cellsX 3, cell x 2, z 1 in the lowest layer is number 5. The clamp puts a point on the box's far
// face, or outside it, into the nearest cell.
int CNpcBehavior::CellOf(const Vec3& p) const
{
    auto index = [](float offset, float step, int32_t count) {
        const int32_t i = step > 0 ? static_cast<int32_t>(offset / step) : 0;
        return std::clamp(i, 0, count - 1);
    };
    return (index(p.y - boxMin.y, cellStepY, cellsY) * cellsZ + index(p.z - boxMin.z, cellStepZ, cellsZ)) * cellsX +
           index(p.x - boxMin.x, cellStepX, cellsX);
}

void CNpcBehavior::InitInBox(const BoundingBox& box, uint32_t placement)
{
    boxMin = box.min;
    boxMax = box.max;
    // A one-shot only needs the box to be tested against the ball; Trigger gives it its place.
    if (IsOneShot())
        return;
    SetYawRows(frame, RandomRange(-1, -180, 180) * kDegree);
    Vec3 p;
    for (int axis = 0; axis < 3; ++axis) {
        const float r = RandomRange(-1, 0, 1);
        p[axis] = (1 - r) * box.max[axis] + r * box.min[axis];
    }
    // With both ground flags set, the one that counts the boxes wins.
    if (placement & NpcPlacement::kGroundWithBoxes)
        p = Ground(p, true);
    else if (placement & NpcPlacement::kGround)
        p = Ground(p, false);
    // Starting on its own target makes the first Move choose a real one, as the distance is
    // already within reach.
    frame.translation = target = p;

    const Vec3 extent = box.max - box.min;
    cellsX = CellCount(extent.x, cellSize);
    cellsY = (placement & NpcPlacement::kGrid3D) ? CellCount(extent.y, cellSize) : 1;
    cellsZ = CellCount(extent.z, cellSize);
    cellStepX = extent.x / float(cellsX);
    cellStepY = extent.y / float(cellsY);
    cellStepZ = extent.z / float(cellsZ);
    recentCellCount = cellsY < 2 ? 2 : 4;
    // Filled with the starting cell so that front() is valid at once; ChooseWanderTarget takes it
    // as the cell to leave from.
    recentCells.assign(size_t(recentCellCount), CellOf(target));
}

// No grid is made here, so the cell history stays empty and ChooseWanderTarget leaves the target
// alone unless a replay supplies one.
void CNpcBehavior::InitOnPath(const std::vector<Vec3>& points, float startTime)
{
    pathPoints = points;
    motionTime = startTime;
    if (points.empty())
        return;
    const Vec3 d = points.size() > 1 ? (points[1] - points[0]).Normalized() : Vec3{};
    frame.zAxis = -d;
    frame.yAxis = {0, 1, 0};
    frame.xAxis = Vec3::Cross(frame.yAxis, frame.zAxis);
    frame.translation = points[0];
    target = points.size() > 1 ? points[1] : points[0];
}

bool CNpcBehavior::TakeReplayTarget()
{
    if (recording || replayIndex >= recordedTargets.size())
        return false;
    target = recordedTargets[replayIndex++];
    return true;
}

void CNpcBehavior::RecordTarget()
{
    // The cap matches the 8-bit replayIndex: with 255 entries it can still reach the size and end
    // the replay, while with 256 it would wrap to 0 and start over.
    if (recording && recordedTargets.size() < 255)
        recordedTargets.push_back(target);
}

void CNpcBehavior::ChooseWanderTarget()
{
    // Recorded targets come first and leave the cell history untouched; once they run out, the
    // choice is random again.
    if (TakeReplayTarget())
        return;
    if (recentCells.empty())
        return;
    const int32_t layer = cellsX * cellsZ;
    const int32_t c = recentCells.front();
    const int32_t x = c % cellsX, y = c / layer, z = (c % layer) / cellsX;
    int32_t cx = x, cy = y, cz = z, candidate = c;
    // Tries a random neighbour, at most one cell away on each axis, until one is not in the
    // history. After the last try the candidate is taken even if recent, so a grid of one cell
    // cannot hang the loop.
    for (int attempt = 0; attempt < kCellTries; ++attempt) {
        const int32_t dx = Random() % 3 - 1, dy = Random() % 3 - 1, dz = Random() % 3 - 1;
        cx = std::clamp(x + dx, 0, cellsX - 1);
        cy = std::clamp(y + dy, 0, cellsY - 1);
        cz = std::clamp(z + dz, 0, cellsZ - 1);
        candidate = cellsX * (cz + cellsZ * cy) + cx;
        if (std::find(recentCells.begin(), recentCells.end(), candidate) == recentCells.end())
            break;
    }
    // Moves each entry one place back and overwrites the oldest: a history of {7, 4} with new cell
    // 8 becomes {8, 7}.
    std::rotate(recentCells.rbegin(), recentCells.rbegin() + 1, recentCells.rend());
    recentCells.front() = candidate;
    target.x = boxMin.x + float(cx) * cellStepX + RandomRange(-1, 0, cellStepX);
    // With a single layer the height stays as it was, so a walker's target remains level with it
    // and can be reached by horizontal steps.
    if (cellsY > 1)
        target.y = boxMin.y + float(cy) * cellStepY + RandomRange(-1, 0, cellStepY);
    target.z = boxMin.z + float(cz) * cellStepZ + RandomRange(-1, 0, cellStepZ);
    RecordTarget();
}

void CNpcBehavior::Move(float seconds)
{
    if ((target - Position()).Length() < kReachDistance)
        ChooseWanderTarget();
    // With several layers the NPC glides straight to its target and never turns or banks.
    if (cellsY > 1) {
        frame.translation += (target - Position()).Normalized() * (seconds * speed);
        return;
    }
    const float a = VSignedAngle2D(target - Position(), Forward());
    if (std::abs(a) > kTurnThreshold) {
        // Banks into the turn while the remaining angle exceeds rollRate, then levels out as the
        // heading closes in. For NK_WANDER with 90 degrees to go, a step of 0.1 s rolls by 9
        // degrees and turns by 6; below 45 degrees left, each such step takes 4.5 degrees of roll
        // back. Kinds with maxRoll 0 never start to bank.
        if (std::abs(a) > rollRate) {
            if (std::abs(roll) < maxRoll)
                roll -= seconds * a;
        } else if (std::abs(roll) > std::abs(seconds * a)) {
            roll += seconds * (a > 0 ? rollRate : -rollRate);
        } else {
            roll = 0;
        }
        // The clamp limits the turn to turnRate and also stops it at the target's direction, so
        // the heading does not swing past it.
        TurnRows(frame, std::clamp(a, -seconds * turnRate, seconds * turnRate));
    } else if (roll != 0) {
        const float step = seconds * rollRate;
        // Snaps to 0 when less than a step is left; otherwise the roll would flip sign around
        // level on every frame.
        roll = std::abs(roll) <= step ? 0 : roll - std::copysign(step, roll);
    }
    frame.translation += Forward() * (seconds * speed);
}

void CNpcBehavior::Trigger()
{
    motionTime = motion ? motion->start : 0;
    active = true;
    opacity = 255;
    // The yaw comes before the position, which is measured along the new z row. A triggerRadius of
    // 6.4 puts the NPC behind the ball, looking at it; -3.2 puts it ahead of the ball, looking
    // away.
    SetYawRows(frame, RandomRange(-1, -std::numbers::pi_v<float>, std::numbers::pi_v<float>));
    frame.translation = Ground(World().Ball().position + frame.zAxis * triggerRadius, true);
}

void CNpcBehavior::SaveForReplay()
{
    recordedTargets.clear();
    recordedTargets.reserve(kReplayRoom);
    // The target already being walked to is the first entry; later choices are appended by
    // RecordTarget.
    recordedTargets.push_back(target);
    savedTime = motionTime;
    recording = true;
    savedFrame = frame;
    savedRoll = roll;
    savedActive = active;
}

void CNpcBehavior::RestoreForReplay()
{
    // A one-shot has no walk to repeat: it is hidden until triggered again.
    if (IsOneShot()) {
        active = false;
        return;
    }
    // Nothing was recorded before the first shot: the NPC carries on as it is.
    if (recordedTargets.empty())
        return;
    target = recordedTargets.front();
    // Entry 0 has just become the target, so the next choice takes entry 1. The list itself is
    // kept, so the same shot can be replayed repeatedly.
    replayIndex = 1;
    motionTime = savedTime;
    recording = false;
    frame = savedFrame;
    roll = savedRoll;
    active = savedActive;
}

bool CNpcBehavior::NpcOption() const
{
    const COptions* options = m_services.options;
    return !options || options->IsNpc();
}

void CNpcBehavior::Draw()
{
    if (!NpcOption() || !model || !active || motionTime < 0)
        return;
    if (IsOneShot())
        model->SetAlpha(opacity);
    if (GetAppState().debugInfo)
        DrawDebug();
    // Roll is applied to a copy, about the z row. Written into the frame it would tilt the rows
    // that Move and TurnRows expect to be upright.
    Matrix43 m = frame;
    if (roll != 0) {
        const float c = std::cos(roll), s = std::sin(roll);
        const Vec3 x = m.xAxis, y = m.yAxis;
        m.xAxis = x * c + y * s;
        m.yAxis = x * -s + y * c;
    }
    DrawModelAt(m, true);
}

void CNpcBehavior::DrawModelAt(const Matrix43& m, bool posed, const VPose** shared)
{
    VRenderView* view = GetAppState().mainView;
    if (!view || !model)
        return;
    // The bounds over all motions, carried along by the matrix: no vertex is visited for the culling.
    BoundingBox world = kEmptyBox;
    // Each bit of the corner number picks max or min on one axis: corner 5 is max x, min y, max z.
    for (int corner = 0; corner < 8; ++corner)
        world.Include(m.TransformPoint({(corner & 1) ? m_restBounds.max.x : m_restBounds.min.x,
                                        (corner & 2) ? m_restBounds.max.y : m_restBounds.min.y,
                                        (corner & 4) ? m_restBounds.max.z : m_restBounds.min.z}));
    model->SetBounds(&world);
    if (!view->IsSphereVisible(model->Sphere()))
        return;
    const VPose* pose = nullptr;
    if (posed && motion) {
        // The shared place has to start null and serve NPCs with the same motion and clock. Only
        // the pose's address is passed on, so the pose must last until the final draw that uses
        // it.
        pose = shared && *shared ? *shared : &model->EvaluateMotion({}, motionTime);
        if (shared)
            *shared = pose;
    }
    model->SetWorldMatrix(pose, m);
    model->UpdateTransforms(view, 1.0f);
    model->ApplyLight(SceneLight());
    model->RenderFrames(*view, true, 1.0f, view->IsBoxInside(model->Bounds()), false);
}

void CNpcBehavior::DrawDebug()
{
    VRenderView* view = GetAppState().mainView;
    if (!view || !model)
        return;
    view->DrawSphere(model->Sphere(), 0xff00ff00, 20);
    if (IsOneShot())
        return;
    view->DrawLine3D(Position() + Forward() * 5.0f, 0xffffff00, Position(), 0xffffff00);
    view->DrawLine3D(Position(), 0xffff0000, target, 0xffff0000);
}
