/*
 * Plays the particle sequences that accompany the ball's shots or a run subject. The Create
 * functions build an effect object and hand it to the particle manager, whose answer they return.
 * An effect loads its sequences by file name, then moves, shows, hides or swaps them from the
 * present state of the ball or subject, and answers false from Update to say that it is over.
 * Sequences it keeps sit in an OwnedSequences, whose destructor takes them out of the manager. The
 * manager, ball and world are held by reference, so they must outlive the effect.
 */
#include "round/effects/shot_effects.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"
#include "particles/fx_manager.h"
#include "round/effects/effect_world.h"
#include "round/sim/ball_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

namespace {

using Sequence = std::shared_ptr<CEffectInstance>;

// Starting needs more speed than staying in motion: at 0.7 a waiting ball does not launch its
// effect, yet one already under way does not count as still.
constexpr float kMovingSpeed = 1.0f;
constexpr float kStillSpeed = 0.5f;
// How far above the ground the subject may be and still leave a trail: over ground at 10, up to
// 11.2.
constexpr float kRunGroundReach = 1.2f;
constexpr float kCobraGlowHeight = 20.0f;
// Above zero, so the falling sequence takes over just before the top of the flight, while the ball
// still climbs slowly.
constexpr float kTomahawkFallSpeed = 0.6f;

/// Shows or hides the sequence itself; what it has sprayed goes on.
void Show(const Sequence& sequence, bool show)
{
    if (sequence)
        sequence->SetVisible(show, false);
}

void Place(const Sequence& sequence, const Vec3& where)
{
    if (sequence)
        sequence->position = where;
}

/// A sequence that ends by itself; the object does not keep it.
bool Burst(CFxManager& fx, std::string_view file, const Vec3& where)
{
    const Sequence burst = fx.AddSequence(file);
    Place(burst, where);
    return burst != nullptr;
}

/// The sequences an effect keeps, removed from the manager when it ends.
class OwnedSequences {
public:
    explicit OwnedSequences(CFxManager& fx) : m_fx(fx) {}
    ~OwnedSequences() { Clear(); }
    OwnedSequences(const OwnedSequences&) = delete;
    OwnedSequences& operator=(const OwnedSequences&) = delete;

    /// All or none: when one file fails, none is kept.
    template <size_t N>
    bool AddAll(const std::array<std::string_view, N>& files)
    {
        // The pointers start out null, so when the second of two files fails, the first is removed
        // and the null one is skipped. The kept list is not touched until every file has loaded.
        std::array<Sequence, N> made;
        for (size_t i = 0; i < N; ++i) {
            made[i] = m_fx.AddSequence(files[i]);
            if (!made[i]) {
                for (const Sequence& sequence : made)
                    Remove(sequence);
                return false;
            }
        }
        m_items.assign(made.begin(), made.end());
        return true;
    }
    Sequence Replace(std::string_view file)
    {
        // The old sequence goes before the new file is tried, so a failed load leaves the object
        // empty rather than with the old one.
        Clear();
        Sequence sequence = m_fx.AddSequence(file);
        if (sequence)
            m_items.push_back(sequence);
        return sequence;
    }
    void Clear()
    {
        for (const Sequence& sequence : m_items)
            Remove(sequence);
        m_items.clear();
    }
    bool Empty() const { return m_items.empty(); }
    const Sequence& operator[](size_t index) const { return m_items[index]; }
    // The shared pointer here outlasts the sequence's place in the manager, so a sequence that has
    // ended is found out by asking the manager. The index test comes first, as the list may be
    // empty.
    bool IsLive(size_t index) const { return index < m_items.size() && m_fx.HasSequence(m_items[index]); }

private:
    void Remove(const Sequence& sequence)
    {
        if (sequence)
            m_fx.RemoveSequence(sequence, false);
    }

    CFxManager& m_fx;
    std::vector<Sequence> m_items;
};

IEffectWorld& WorldOr(IEffectWorld* world)
{
    return world ? *world : AppEffectWorld();
}

/// Turns every emitter's starting velocities so that the spray points along the level direction.
void OrientEmitters(CEffectInstance& sequence, Vec3 direction)
{
    // Height is dropped so that a steep shot turns the spray sideways without tilting it.
    direction.y = 0;
    direction.Normalize();
    // The angle is measured from -Z. Rounding can carry the dot product slightly past 1, where
    // acos gives no number, hence the clamp. Since acos covers just half a turn, the sign of x
    // picks the other half: (1, 0, 0) gives a quarter turn, (-1, 0, 0) three quarters.
    float angle = std::acos(std::clamp(Vec3::Dot(direction, {0, 0, -1}), -1.0f, 1.0f));
    if (direction.x < 0)
        angle = 2 * kPi - angle;
    const Matrix43 turn = Matrix43::Rotation(Axis::Y, angle);
    // Both ends of the velocity range turn together, which keeps the spread of the spray. The turn
    // is applied to the stored values, so a second call would add to the first.
    for (CParticleEmitter* emitter : sequence.Emitters()) {
        emitter->initialVelocity.low = turn.TransformVector(emitter->initialVelocity.low);
        emitter->initialVelocity.high = turn.TransformVector(emitter->initialVelocity.high);
    }
}

// Trails a run subject with one of two sequences, dry or wet, at the ground under it. It holds the
// subject weakly and ends when the subject is gone.
class CRunEffect : public CShotEffect {
public:
    CRunEffect(CFxManager& fx, std::weak_ptr<const RunSubject> subject, IEffectWorld& world)
        : m_subject(std::move(subject)), m_world(world), m_sequences(fx)
    {
        m_sequences.AddAll(std::array<std::string_view, 2>{"GroundRun.seq", "WaterRun.seq"});
    }

    bool Update() override
    {
        const std::shared_ptr<const RunSubject> subject = m_subject.lock();
        if (!subject)
            return false;
        // When the files failed to load, the effect idles until the subject goes.
        if (m_sequences.Empty())
            return true;
        const Sequence& ground = m_sequences[0];
        const Sequence& water = m_sequences[1];
        const Vec3 at = subject->position;
        const float height = m_world.GroundHeight(at);
        if (subject->velocity.Length() < kStillSpeed || at.y > height + kRunGroundReach) {
            Show(ground, false);
            Show(water, false);
            return true;
        }
        // The ground height replaces the subject's own, so the trail stays on the surface while
        // the subject is slightly above it.
        const Vec3 foot{at.x, height, at.z};
        const bool wet = m_world.IsWater(foot);
        // Both are set at each update, because the subject may cross from land to water; just the
        // one in view needs to be moved.
        Show(ground, !wet);
        Show(water, wet);
        Place(wet ? water : ground, foot);
        return true;
    }

private:
    std::weak_ptr<const RunSubject> m_subject;
    IEffectWorld& m_world;
    OwnedSequences m_sequences;
};

// Waits for the ball to launch, then follows its climb and ends at the first downward speed. One
// sequence rides on the ball, while the other three mark the ground or water below it.
class CCobraEffect : public CShotEffect {
public:
    CCobraEffect(CFxManager& fx, const CBallState& ball, IEffectWorld& world)
        : m_fx(fx), m_ball(ball), m_world(world), m_sequences(fx)
    {
        m_sequences.AddAll(
            std::array<std::string_view, 4>{"Cobra_BG.seq", "Cobra_BW.seq", "Cobra_BR.seq", "Cobra_C.seq"});
    }

    bool Update() override
    {
        // The flag is read at every update, so the effect also ends when the shot loses it in
        // flight.
        if (!(m_ball.activeFlags & kShotCobra) || m_sequences.Empty())
            return false;
        if (!m_launched) {
            // The burst plays once, at the point where the ball first exceeds the speed; following
            // starts with the next update.
            if (m_ball.velocity.Length() > kMovingSpeed) {
                m_launched = true;
                Burst(m_fx, "Cobra_A.seq", m_ball.position);
            }
            return true;
        }
        if (m_ball.velocity.y < 0)
            return false;
        const Sequence &ground = m_sequences[0], &water = m_sequences[1], &ripple = m_sequences[2];
        // Placed before the height test, so this one keeps to the ball however high it climbs.
        Place(m_sequences[3], m_ball.position);
        const float height = m_world.GroundHeight(m_ball.position);
        // Over ground at 5 the marks show while the ball is below 25 and vanish from 25 up.
        if (m_ball.position.y >= height + kCobraGlowHeight || m_ball.velocity.Length() < kStillSpeed) {
            Show(ground, false);
            Show(water, false);
            Show(ripple, false);
            return true;
        }
        const Vec3 below{m_ball.position.x, height, m_ball.position.z};
        const bool wet = m_world.IsWater(below);
        Show(ground, !wet);
        Show(water, wet);
        Show(ripple, wet);
        if (wet) {
            Place(water, below);
            Place(ripple, below);
        } else {
            Place(ground, below);
        }
        return true;
    }

private:
    CFxManager& m_fx;
    const CBallState& m_ball;
    IEffectWorld& m_world;
    OwnedSequences m_sequences;
    bool m_launched = false;
};

// Steps through waiting, rising, falling and landed, with at most one sequence following the ball
// at a time. A sequence file that cannot be loaded ends the effect at that step.
class CTomahawkEffect : public CShotEffect {
public:
    CTomahawkEffect(CFxManager& fx, const CBallState& ball, CWaveSoundTable* sounds)
        : m_fx(fx), m_ball(ball), m_sounds(sounds), m_follower(fx)
    {
    }

    bool Update() override
    {
        // Touch-down is where the flight let go of the Tomahawk, not its first contact: a steep first landing keeps it.
        if (m_ball.flagEndStep > 0 && m_ball.replayIndex >= m_ball.flagEndStep)
            m_state = kLanded;
        // The landing test above comes before the switch, so it overrides the other states and the
        // landing is handled in the same update. With a flagEndStep of 120, replay index 119 still
        // flies and 120 lands.
        switch (m_state) {
        case kWaiting:
            if (m_ball.velocity.Length() > kMovingSpeed) {
                m_state = kRising;
                Burst(m_fx, "Tomahawk_A.seq", m_ball.position);
                if (!m_follower.Replace("Tomahawk_B.seq"))
                    return false;
            }
            break;
        case kRising:
            if (m_ball.velocity.y < kTomahawkFallSpeed) {
                m_state = kFalling;
                if (!m_follower.Replace("Tomahawk_C.seq"))
                    return false;
            }
            break;
        case kFalling: break;
        case kLanded:
            // The follower is cleared before the closing burst. Both ways out of this state return
            // false, so burst and sound come once.
            m_follower.Clear();
            if (!Burst(m_fx, "Tomahawk_D.seq", m_ball.position))
                return false;
            if (m_sounds)
                m_sounds->PlayAt("공_토마호크"_ko);
            return false;
        }
        // Empty while the ball waits; from the launch on, this moves whichever sequence the state
        // has chosen.
        if (!m_follower.Empty())
            Place(m_follower[0], m_ball.position);
        return true;
    }

private:
    enum State { kWaiting, kRising, kFalling, kLanded };

    CFxManager& m_fx;
    const CBallState& m_ball;
    CWaveSoundTable* m_sounds;
    OwnedSequences m_follower;
    State m_state = kWaiting;
};

/// A sequence chosen by the ground under the ball, which turns its spray once along the flight.
class COrientedEffect : public CShotEffect {
public:
    COrientedEffect(CFxManager& fx, const CBallState& ball, bool followBall)
        : m_ball(ball), m_sequence(fx), m_followBall(followBall)
    {
    }

    // Called from the derived constructors. If no load succeeds, the first Update finds nothing
    // live and ends the effect.
    Sequence Load(CFxManager&, std::string_view file) { return m_sequence.Replace(file); }

    bool Update() override
    {
        if (!m_sequence.IsLive(0))
            return false;
        CEffectInstance& sequence = *m_sequence[0];
        // After the turn, the ball's position goes to the emitters and not to the sequence, and
        // just for effects that follow the ball.
        if (m_oriented) {
            if (m_followBall) {
                for (CParticleEmitter* emitter : sequence.Emitters())
                    emitter->position = m_ball.position;
            }
            return true;
        }
        // Without emitters there is nothing to turn yet, so the flag stays unset and the next
        // update tries again.
        if (sequence.Emitters().empty())
            return true;
        // Without the samples to turn by the spray keeps its own way and only follows the ball.
        m_oriented = true;
        if (const std::optional<Vec3> direction = Direction())
            OrientEmitters(sequence, *direction);
        return true;
    }

protected:
    /// None when the samples it reads are not recorded.
    virtual std::optional<Vec3> Direction() const = 0;

    const CBallState& m_ball;
    OwnedSequences m_sequence;
    bool m_followBall;
    bool m_oriented = false;
};

// Sprays along the ball's path from its first sample to the one now shown, or against it for a top
// spin shot.
class CPowerSpinEffect : public COrientedEffect {
public:
    CPowerSpinEffect(CFxManager& fx, const CBallState& ball, IEffectWorld& world) : COrientedEffect(fx, ball, true)
    {
        // The surface is read once, at creation, and sets the last letter of the name: a course
        // stem of "Blue" on snow gives "PowerSpin_Blue_P.seq". Surfaces not named here keep the G
        // file.
        const uint8_t surface = world.SurfaceKind(ball.position);
        const char* pattern = "PowerSpin_%s_G.seq";
        if (surface == kGroundBunker || surface == kGroundRoad)
            pattern = "PowerSpin_%s_S.seq";
        else if (surface == kGroundSnow)
            pattern = "PowerSpin_%s_P.seq";
        else if (surface == kGroundWater)
            pattern = "PowerSpin_%s_W.seq";
        // A course without its own file for this surface falls back to one fixed sequence.
        if (!Load(fx, FormatText(pattern, world.CourseStem())))
            Load(fx, "PowerSpin_Blue_G.seq");
    }

private:
    std::optional<Vec3> Direction() const override
    {
        // Either sample may be missing, and then the spray is left unturned. With the first sample
        // at the origin and the shown one at (0, 0, -30), the direction is -Z, and +Z with top
        // spin.
        const BallSample* shown = m_ball.GetSample(m_ball.replayIndex);
        const BallSample* first = m_ball.GetSample(0);
        if (!shown || !first)
            return std::nullopt;
        const Vec3 along = shown->position - first->position;
        return (m_ball.activeFlags & kShotTopSpin) ? -along : along;
    }
};

// Plays one sequence at the ball's starting point, turned along its first recorded velocity. It
// does not follow the ball.
class CShotImpactEffect : public COrientedEffect {
public:
    CShotImpactEffect(CFxManager& fx, const CBallState& ball, IEffectWorld& world) : COrientedEffect(fx, ball, false)
    {
        const std::string stem = world.CourseStem();
        std::string file;
        // Bunker and rough have a file for each course stem; tee, snow, ice and water share theirs
        // between courses. On other ground nothing is loaded, and the first Update ends the
        // effect.
        switch (world.SurfaceKind(ball.position)) {
        case kGroundTee: file = "ShotImpact_T.seq"; break;
        case kGroundBunker: file = FormatText("ShotImpact_%s_S.seq", stem); break;
        case kGroundRough: file = FormatText("ShotImpact_%s_G.seq", stem); break;
        case kGroundSnow:
        case kGroundIce: file = "ShotImpact_P.seq"; break;
        case kGroundWater: file = "ShotImpact_W.seq"; break;
        default: return;
        }
        const Sequence sequence = Load(fx, file);
        if (const BallSample* first = ball.GetSample(0); sequence && first)
            Place(sequence, first->position);
    }

private:
    std::optional<Vec3> Direction() const override
    {
        const BallSample* first = m_ball.GetSample(0);
        if (!first)
            return std::nullopt;
        return first->velocity;
    }
};

// Keeps one sequence on the ball and leaves the other where the first update found it. Its Update
// does not return false, so it does not end by itself.
class CTwistEffect : public CShotEffect {
public:
    CTwistEffect(CFxManager& fx, const CBallState& ball) : m_ball(ball), m_sequences(fx)
    {
        // Hidden until the first update has given it a position.
        if (m_sequences.AddAll(std::array<std::string_view, 2>{"Twist.seq", "Wave.seq"}))
            Show(m_sequences[1], false);
    }

    bool Update() override
    {
        if (m_sequences.Empty())
            return true;
        const Sequence &twist = m_sequences[0], &wave = m_sequences[1];
        if (!m_started) {
            m_started = true;
            Place(twist, m_ball.position);
            Place(wave, m_ball.position);
            Show(wave, true);
            return true;
        }
        // Once the ball is nearly still both are hidden, and no later step here shows them again.
        if (m_ball.velocity.Length() < kStillSpeed) {
            Show(twist, false);
            Show(wave, false);
        } else {
            Place(twist, m_ball.position);
        }
        return true;
    }

private:
    const CBallState& m_ball;
    OwnedSequences m_sequences;
    bool m_started = false;
};

} // namespace

int CreateRunEffect(CFxManager& fx, std::weak_ptr<const RunSubject> subject, IEffectWorld* world)
{
    return fx.AddShotEffect(std::make_unique<CRunEffect>(fx, std::move(subject), WorldOr(world)));
}

int CreateCobraEffect(CFxManager& fx, const CBallState& ball, IEffectWorld* world)
{
    return fx.AddShotEffect(std::make_unique<CCobraEffect>(fx, ball, WorldOr(world)));
}

// The sound table may be null; the landing then plays without its cue.
int CreateTomahawkEffect(CFxManager& fx, const CBallState& ball, CWaveSoundTable* sounds)
{
    return fx.AddShotEffect(std::make_unique<CTomahawkEffect>(fx, ball, sounds));
}

int CreatePowerSpinEffect(CFxManager& fx, const CBallState& ball, IEffectWorld* world)
{
    return fx.AddShotEffect(std::make_unique<CPowerSpinEffect>(fx, ball, WorldOr(world)));
}

int CreateShotImpactEffect(CFxManager& fx, const CBallState& ball, IEffectWorld* world)
{
    return fx.AddShotEffect(std::make_unique<CShotImpactEffect>(fx, ball, WorldOr(world)));
}

int CreateTwistEffect(CFxManager& fx, const CBallState& ball)
{
    // Comes before the effect is built, because the constructor adds its sequences to this same
    // manager and a later clear would act on them too.
    fx.Clear(true);
    return fx.AddShotEffect(std::make_unique<CTwistEffect>(fx, ball));
}
