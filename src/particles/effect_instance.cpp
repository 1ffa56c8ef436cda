/*
 * Plays an effect script against a clock in milliseconds. Each `Advance` runs the commands that
 * are due from the cursor on, then moves the clock. "spray" creates an emitter and makes it the
 * current one, to which the emitter commands that follow apply. "goto" draws the random times
 * again and moves the cursor and, for a long enough jump, the clock. The cues point into the
 * shared script, while their times and order belong to this instance.
 */
#include "particles/effect_instance.h"

#include "base/name_map.h"
#include "base/random.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/particle_manager.h"
#include "platform/log.h"

#include <algorithm>
#include <utility>

namespace {

/// A jump over less than this leaves the clock alone.
constexpr float kShortestJumpMs = 2 * kEffectFrameMs;

void AddSpawn(CParticleEmitter& emitter, ScriptArguments& arguments)
{
    using enum SpawnRule::Trigger;
    static const NoCaseNameMap<SpawnRule::Trigger> triggers = {
        {"interval", Interval}, {"age", Age}, {"ondeath", OnDeath}, {"onground", OnGround}};

    const std::string definition(arguments.Text());
    const bool attached = arguments.Is("attached");
    // With an unknown trigger no rule is added and the command still succeeds. The braces read the
    // two numbers in script order.
    if (const SpawnRule::Trigger* trigger = FindValue(triggers, arguments.Text()))
        emitter.spawnRules.push_back(
            {definition, attached, *trigger, arguments.ParseNumber(), Truncate(arguments.ParseNumber())});
}

RotationTrack ReadTrack(const Vec3& centre, ScriptArguments& arguments)
{
    // The arguments are consumed from left to right: a vector, then two pairs of time and number.
    // A centre, where the command has one, was read before the call.
    return {centre,
            arguments.Vector(),
            {arguments.Time(), arguments.ParseNumber(), arguments.Time(), arguments.ParseNumber()}};
}

void AttachToParent(CParticleEmitter& emitter, ScriptArguments& arguments)
{
    emitter.attached = arguments.Is("on");
    emitter.attachedAxes = arguments.AxisMask();
}

using EmitterCommand = void (*)(CParticleEmitter&, ScriptArguments&);

const EmitterCommand* FindEmitterCommand(std::string_view keyword)
{
    static const NoCaseNameMap<EmitterCommand> commands = {
        {"add_spawn", AddSpawn},
        {"AttachedToParent", AttachToParent},
        {"add_revolution", [](auto& e, auto& a) { e.tracks.revolution.push_back(ReadTrack(a.Vector(), a)); }},
        {"add_prevolution", [](auto& e, auto& a) { e.tracks.carriedRevolution.push_back(ReadTrack(a.Vector(), a)); }},
        {"add_rotation", [](auto& e, auto& a) { e.tracks.particleRotation.push_back(ReadTrack({}, a)); }},
        {"add_nrotation", [](auto& e, auto& a) { e.tracks.orientation.push_back(ReadTrack({}, a)); }},
    };
    return FindValue(commands, keyword);
}

} // namespace

CEffectInstance::CEffectInstance(CParticleManager& manager, std::shared_ptr<const EffectScript> script,
                                 ScriptVarTable variables)
    : m_manager(manager), m_script(std::move(script)), m_variables(std::move(variables))
{
    for (const std::string& define : m_script->defines)
        m_variables.ParseDefine(define);
    // The cues hold pointers to the script's lines, so the script must outlive them; `m_script`
    // shares its ownership.
    for (const TimelineLine& line : m_script->lines)
        m_timeline.push_back({&line, line.start});
}

void CEffectInstance::SetVisible(bool show, bool emittersToo)
{
    // The new value is stored in any case, but only a change is passed on to the emitters.
    if (std::exchange(visible, show) == show || !emittersToo)
        return;
    for (CParticleEmitter* emitter : m_emitters)
        emitter->visible = show;
}

void CEffectInstance::SetLighting(const VLight& sun)
{
    for (CParticleEmitter* emitter : m_emitters)
        emitter->SetLighting(sun);
}

void CEffectInstance::SetWind(const Vec3& newWind)
{
    for (CParticleEmitter* emitter : m_emitters)
        emitter->SetWind(newWind);
}

void CEffectInstance::SetDistanceLimit(float near, float far)
{
    for (CParticleEmitter* emitter : m_emitters)
        emitter->SetDistanceLimit(near, far);
}

void CEffectInstance::ResolveTimes()
{
    for (Cue& cue : m_timeline) {
        // The end is excluded: a line from 100 to 300 gets a time from 100 to 299. Widening keeps
        // the subtraction from overflowing. Without a positive range the time stays as it was.
        if (const int64_t range = int64_t{cue.line->end} - cue.line->start; range > 0)
            cue.time = cue.line->start + static_cast<int>(Random() % range);
    }

    const auto isTimed = [](const Cue& cue) { return cue.line->kind == TimelineLine::Kind::Timed; };
    const auto isEarlier = [](const Cue& a, const Cue& b) {
        // Equal times fall back on the lines' addresses, which keeps them in script order.
        return std::pair(a.time, a.line) < std::pair(b.time, b.line);
    };
    // Only unbroken runs of timed cues are sorted, so none crosses a label or another untimed
    // line. Times 300, 100, a label, 50 become 100, 300, the label, 50.
    for (auto run = m_timeline.begin(); run != m_timeline.end();) {
        const auto runEnd = std::find_if_not(run, m_timeline.end(), isTimed);
        std::sort(run, runEnd, isEarlier);
        run = std::find_if(runEnd, m_timeline.end(), isTimed);
    }
}

CEffectInstance::Status CEffectInstance::Advance(float ms)
{
    // The clock stands still while the effect is held.
    if (IsHeld(ms))
        return Status::Running;

    ++m_step;
    Outcome outcome = Outcome::GoOn;
    // The first cue that is not due stops the step, even if a later one would be.
    while (outcome == Outcome::GoOn && m_cursor < m_timeline.size() && IsDue(m_timeline[m_cursor])) {
        // The cursor moves on before the command runs, because "goto" and "stop" set it
        // themselves.
        Cue& cue = m_timeline[m_cursor++];
        // This refers to the script, not the cue, so it stays valid when "goto" sorts the timeline
        // again.
        const TimelineLine& line = *cue.line;
        if (line.kind == TimelineLine::Kind::Label)
            continue;
        // Marked before the command runs, since afterwards `cue` may be a different one.
        cue.ranInStep = m_step;
        outcome = RunCommand(line.text);
        if (outcome == Outcome::Fail) {
            Log("%s:%d: the effect ends at a command that fails: %.80s", m_script->name, line.number, line.text);
            return Status::Failed;
        }
    }
    // Added after the commands, so the first step runs at the clock's starting value.
    m_clock += ms;
    return m_cursor < m_timeline.size() ? Status::Running : Status::Ended;
}

void CEffectInstance::DetachEmitter(CParticleEmitter& emitter)
{
    std::erase(m_emitters, &emitter);
    // Emitter commands then do nothing until the next "spray".
    if (m_current == &emitter)
        m_current = nullptr;
}

bool CEffectInstance::IsHeld(float ms)
{
    // With a delay of 50 and steps of 16, the fourth call makes the effect visible and already
    // runs it. Without a delay, a hidden effect waits for `SetVisible`.
    if (!visible && startDelay > 0) {
        startDelay -= ms;
        visible = startDelay <= 0;
    }
    return !visible;
}

bool CEffectInstance::IsDue(const Cue& cue) const
{
    // Rounds to the nearest millisecond: at 99.6 a cue for 100 is due.
    const bool timeHasCome = cue.line->kind != TimelineLine::Kind::Timed || cue.time <= Truncate(m_clock + 0.5f);
    // A "goto" that comes round again within one step would do so for ever.
    const bool loopsForEver = cue.ranInStep == m_step && StartsWithNoCase(cue.line->text, "goto");
    // A "goto" held back here is due again in the next step, when `m_step` has changed.
    return timeHasCome && !loopsForEver;
}

CEffectInstance::Outcome CEffectInstance::RunCommand(std::string_view command)
{
    ScriptArguments arguments(command, m_variables);
    const std::string& keyword = arguments.Keyword();
    if (EqualsNoCase(keyword, "spray"))
        return Spray(arguments);
    if (EqualsNoCase(keyword, "goto"))
        return GoTo(arguments.Text());

    if (EqualsNoCase(keyword, "stop")) {
        // With the cursor at the end, the loop in `Advance` stops and the effect reports `Ended`.
        m_cursor = m_timeline.size();
    } else if (EqualsNoCase(keyword, "sound")) {
        FxSound::Parse(arguments).Play(position, m_manager.World());
    } else if (const EmitterCommand* apply = FindEmitterCommand(keyword)) {
        // Without a current emitter the command is skipped, which is no failure.
        if (m_current)
            (*apply)(*m_current, arguments);
    } else if (!keyword.empty() && keyword[0] != ';') {
        // Blank lines and those that begin with a semicolon pass; any other unknown keyword ends
        // the effect.
        return Outcome::Fail;
    }
    return Outcome::GoOn;
}

CEffectInstance::Outcome CEffectInstance::Spray(ScriptArguments& arguments)
{
    std::shared_ptr<CParticleEmitter> emitter = m_manager.CreateEmitter(arguments.Text());
    if (!emitter)
        return Outcome::Fail;
    // The order of these reads is the order of the command's arguments. Only the velocity is
    // turned by the effect's orientation.
    emitter->position = arguments.Vector();
    emitter->ownVelocity = orientation.TransformVector(arguments.Vector());
    emitter->strongBond = arguments.Is("strongbond");
    emitter->transient = transient;
    emitter->JoinEffect(*this);
    // Must be taken before the move below, which empties `emitter`.
    m_current = emitter.get();
    m_manager.AddEmitter(std::move(emitter));
    return Outcome::GoOn;
}

CEffectInstance::Outcome CEffectInstance::GoTo(std::string_view label)
{
    const auto findLabel = [&] {
        const auto isLabel = [label](const Cue& cue) { return EqualsNoCase(cue.line->text, label); };
        return static_cast<size_t>(std::find_if(m_timeline.begin(), m_timeline.end(), isLabel) - m_timeline.begin());
    };
    // A label that does not exist makes the "goto" do nothing.
    if (findLabel() == m_timeline.size())
        return Outcome::GoOn;

    ResolveTimes();
    // Searched again, because sorting can move a timed cue whose text matches.
    m_cursor = findLabel() + 1;
    if (m_cursor == m_timeline.size())
        return Outcome::GoOn;

    // The start of the line's range, not its drawn time, so a random wait is waited out again
    // after the jump.
    const auto start = static_cast<float>(m_timeline[m_cursor].line->start);
    // Ending the step lets `Advance` add its time, so a short loop cannot spin within one step.
    if (std::abs(m_clock - start) < kShortestJumpMs)
        return Outcome::EndStep;
    m_clock = start;
    return Outcome::GoOn;
}
