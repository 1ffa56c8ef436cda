/*
 * Runs script text through the whole effect manager and checks when lines fire, what fails and
 * what follows what. Most tests write a sequence or a definition, go on in steps of 50 ms and
 * compare the number of live emitters or the place of a particle. A sequence's first step runs its
 * lines at time 0, so step n stands at 50 * (n - 1) ms. An emitter sprayed in one step starts to
 * move in the next, which shifts many of the expected values by a step.
 */
#include "engine/model/frame/frame.h"
#include "particle_rig.h"
#include "platform/log.h"
#include "support/common/damage.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Adds a lasting one-particle file and a log recorder, so an effect counts as one emitter for the
// rest of a short test.
struct Script : ParticleRig {
    Script() { Add("one.spr", std::string(kOneLasting)); }

    std::vector<size_t> EmitterCounts(int steps)
    {
        std::vector<size_t> counts;
        while (steps-- > 0) {
            Steps(1);
            counts.push_back(EmitterCount());
        }
        return counts;
    }

    LogRecorder log;
};

TEST(ScriptText, VariablesUnitsAndDefaults)
{
    ScriptVarTable variables = ScriptVarTable::InitScriptVars(nullptr);
    // The names differ only after 300 characters, so cutting them short would mix them up. Case
    // does not matter, as the next define reads the twentieth in capitals: 19 / 2 = 9.5.
    for (int i = 0; i < 20; ++i)
        variables.ParseDefine(FormatText("#DEFINE %s%d %d", std::string(300, 'v'), i, i));
    EXPECT_TRUE(variables.ParseDefine("#define half " + std::string(300, 'V') + "19 / 2"));
    // A second define of a name does not replace the first; half is still 9.5 below.
    variables.ParseDefine("#define HALF 1");
    variables.ParseDefine("#define particle_level 5");

    ScriptArguments arguments(" Key = (half), 50%, 90d, 2f, particle_level, x", variables);
    EXPECT_EQ(arguments.Keyword(), "Key");
    EXPECT_EQ(arguments.Real(), 9.5f);
    EXPECT_EQ(arguments.Int(), 50);
    EXPECT_FLOAT_EQ(arguments.ParseNumber(), kPi / 2);
    EXPECT_EQ(arguments.Time(), 66);
    // The name has a value of 0 already, so neither the define of 5 nor the default counts. The
    // unknown x after it does fall back to 7.
    EXPECT_EQ(arguments.Real(7), 0);
    EXPECT_EQ(arguments.Real(7), 7);
}

TEST_F(Script, ABadDefinitionNamesItsLineOnce)
{
    for (const char* line : {"colour = 1", "blend = add", "lighting = bright", "source = none.tga, 8, 8",
                             "add_generation = 0, 0, 2000000000", "friction = 1\t; fine\tweight = 2"}) {
        // The bad line is the third, after a comment and an empty line. Asking again for the same
        // file fails again, but the count may rise by one in all.
        const int before = log.Count(".spr:3: ");
        EXPECT_FALSE(Sprite("; a comment\n\n" + std::string(line))) << line;
        EXPECT_FALSE(fx.AddSprite(FormatText("sprite%d.spr", serial - 1)));
        EXPECT_EQ(log.Count(".spr:3: "), before + 1) << line;
    }
}

TEST_F(Script, LinesRunInTheOrderOfTheirTimesAndLoop)
{
    // Lines are sorted by time: one spray comes at 100 ms and two at 200, though 200 is written
    // first. The jump at 300 runs the line for 100 in the same step, so a round takes 200 ms and
    // the counts go up by 1 and 2 in turn: 3, 4, 6, 7.
    Sequence("again:\n200: spray = one.spr\n100-101: spray = one.spr\n: spray = one.spr\n300: goto = again");
    EXPECT_THAT(EmitterCounts(11), ElementsAre(0, 0, 1, 1, 3, 3, 4, 4, 6, 6, 7));
}

TEST_F(Script, TwoJumpsCannotHoldAStep)
{
    // From 500 ms on, b and c jump to each other with no time between them. Steps must return all
    // the same, and the sequence stays alive.
    const auto sequence = Sequence("a:\n0: spray = one.spr\n: goto = b\nb:\n500: goto = c\nc:\n0: goto = b");
    Steps(3);
    EXPECT_TRUE(fx.HasSequence(sequence));
}

TEST_F(Script, AFailingLineEndsOnlyItsOwnEffect)
{
    const auto failing = Sequence("0: spray = one.spr\n0: explode\n0: spray = one.spr");
    // The late stop keeps this sequence running through both updates.
    const auto sound = Sequence("0: spray = one.spr\n900: stop");
    // Calls the inner manager, which takes milliseconds and returns false for a step in which a
    // line failed. What was sprayed before the failure stays; the line after it is not run.
    EXPECT_FALSE(fx.Particles().Update(kStepMs));
    EXPECT_TRUE(fx.Particles().Update(kStepMs));
    EXPECT_TRUE(!fx.HasSequence(failing) && fx.HasSequence(sound));
    EXPECT_EQ(EmitterCount(), 2u);
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("sequence0.seq:2:")));
}

TEST_F(Script, EveryInstanceSeesTheDefinesAndHandsItsEmittersOverInPlace)
{
    Add("shift.seq", "#define X 3\n0: spray = one.spr, X, 0, 0");
    // The second round uses a file that is already loaded and must still know X. The place is the
    // sum of the sequence's position and the sprayed offset of 3.
    for (int instance = 0; instance < 2; ++instance) {
        fx.AddSequence("shift.seq")->position = {0, 10, 0};
        Steps(2);
        EXPECT_THAT(Place(*fx.GetSprite(instance)), IsAt(Vec3{3, 10, 0}));
    }
}

TEST_F(Script, AHiddenSequenceWaitsForItsDelay)
{
    const auto sequence = Sequence("0: spray = one.spr");
    sequence->visible = false;
    Steps(5);
    // Hidden and without a delay, it does not start at all. Once 100 ms are set they run out in
    // the second step, and the spray fires there.
    sequence->startDelay = 100;
    EXPECT_THAT(EmitterCounts(3), ElementsAre(0, 1, 1));
}

TEST_F(Script, TracksTurnTheEmitterAndItsParticles)
{
    Add("east.spr", std::string(kOneLasting) + "init_velocity = 1, 0, 0, 1, 0, 0");
    // Turns by 30 degrees a tick about the y axis, so 90 degrees a step, which takes +x to +z.
    const std::string quarterAStep = "0, 1, 0, 0, 30d, 10, 30d";
    // The first two turn the flight of a particle that has gone 3 units; in the second the
    // emitter's own offset of 5 stays. The third swings the emitter around (1, 0, 0): 2 units away
    // along x becomes 2 along z.
    const struct {
        std::string script;
        Vec3 place;
    } cases[] = {
        {"0: spray = east.spr\n: add_nrotation = " + quarterAStep, {0, 0, 3}},
        {"0: spray = east.spr, 0, 5, 0\n: add_rotation = " + quarterAStep, {0, 5, 3}},
        {"0: spray = one.spr, 3, 0, 0\n: add_revolution = 1, 0, 0, " + quarterAStep, {1, 0, 2}},
    };
    for (const auto& c : cases) {
        fx.Clear(false);
        Sequence(c.script);
        Steps(2);
        EXPECT_THAT(Place(*fx.GetSprite(0)), IsAt(c.place)) << c.script;
    }
}

TEST_F(Script, SpawnRulesFireAtTheirMoments)
{
    Add("brief.spr", "add_generation = 0, 0, 1\nlifetime = 200, 200");
    // The brief emitter first runs in step 2 and is gone in step 5. The interval of 40 ms fires at
    // ages 50 and 100 and stops after its two, age fires at half of the 200 ms, and ondeath puts
    // one emitter in the place of the old one.
    const std::pair<const char*, std::vector<size_t>> cases[] = {
        {"interval, 40, 2", {1, 1, 2, 3, 2, 2}},
        {"age, 50", {1, 1, 1, 2, 1, 1}},
        {"ondeath", {1, 1, 1, 1, 1, 1}},
        {"never", {1, 1, 1, 1, 0, 0}},
    };
    for (const auto& [rule, counts] : cases) {
        fx.Clear(false);
        Sequence(FormatText("0: spray = brief.spr\n: add_spawn = one.spr, attached, %s", rule));
        EXPECT_EQ(EmitterCounts(6), counts) << rule;
    }
}

TEST_F(Script, AnAnchorIsFollowedUntilItsBoneIsGone)
{
    Add("bound.seq", "0: spray = one.spr, 1, 0, 0, 0, 0, 0, strongbond\n: AttachedToParent = on\n9000: stop");
    auto bone = std::make_unique<VFrame>();
    const FxHandle handle = fx.CreateEffect(FxAnchor::OnFrame(*bone, {0, 1, 0}), "bound.seq", true);
    Steps(2);
    bone->world = Matrix43::Rotation(Axis::Y, kPi / 2).Compose(2) * Matrix43::Translation({10, 0, 0});
    Steps(1);
    // The bone's scale of 2 doubles the anchor's offset to y = 2, but the sprayed offset of 1 is
    // only turned, from x to z.
    EXPECT_THAT(Place(*fx.GetSprite(0)), IsAt(Vec3{10, 2, 1}));

    bone.reset();
    Steps(1);
    // With the frame destroyed the effect keeps the last place it was given.
    EXPECT_THAT(handle.lock()->position, IsAt(Vec3{10, 2, 0}));
    fx.RemoveSequence(handle, true);
    // The handle has expired by now, and a second removal must do nothing.
    fx.RemoveSequence(handle, true);
    EXPECT_TRUE(handle.expired());
    EXPECT_EQ(EmitterCount(), 0u);
}

TEST_F(Script, ParticlesFlyAlongTheTurnOfTheirBirthWhileTheAnchorTurnsOn)
{
    // One particle a step, living four steps, flying along the emitter's x axis, which the bone turns; with a pause in
    // which all of them die, and after it the same turn as before.
    Add("stream.spr", "add_generation = 0, 150, 4\nadd_generation = 500, 9000, 170\nlifetime = 200, 200\n"
                      "init_velocity = 1, 0, 0, 1, 0, 0");
    Add("turned.seq", "0: spray = stream.spr\n: AttachedToParent = on\n9000: stop");
    VFrame bone;
    const FxHandle handle = fx.CreateEffect(FxAnchor::OnFrame(bone, {}), "turned.seq", true);
    const Matrix43 turns[] = {{}, Matrix43::Rotation(Axis::Y, kPi / 2), Matrix43::Rotation(Axis::Z, kPi / 2)};

    std::vector<Vec3> axisAtStep; // the x axis of the bone at each step
    for (int step = 0; step < 24; ++step) {
        // The bone rests until step 14, after the stream has come back, and then changes its turn
        // every two steps.
        bone.world = turns[step < 14 ? 0 : step / 2 % 3];
        axisAtStep.push_back(bone.world.xAxis);
        Steps(1);
        const CParticleEmitter* stream = fx.GetSprite(0);
        ASSERT_NE(stream, nullptr);
        stream->Particles().ForEach([&](const CParticle& particle) {
            const int age = static_cast<int>(std::lround((particle.lifetime - particle.remainingLife) / kStepMs));
            ASSERT_GE(step + 1 - age, 0);
            // A particle already moves in the step of its birth, so one with an age of 1 was born
            // in this step. It flies along the axis of that moment, 3 units a step, whatever the
            // bone has done since.
            const Vec3 axis = axisAtStep[static_cast<size_t>(step + 1 - age)];
            EXPECT_THAT(stream->WorldPosition(particle), IsAt(axis * (0.06f * kStepMs * static_cast<float>(age))))
                << "born " << age << " steps before step " << step;
        });
    }
    EXPECT_FALSE(handle.expired());
}

TEST_F(Script, ClearingTellsListenersFirstAndCanSpareWhatLasts)
{
    struct Listener : IFxListener {
        void OnEffectsClearing(bool) override { sawItAlive = !watched.expired(); }
        FxHandle watched;
        bool sawItAlive = false;
    };
    struct Leaver : IFxListener {
        void OnEffectsClearing(bool) override { CFxManager::Instance().RemoveListener(this); }
    } leaver;
    // Added first, so that it takes itself off the list while the clearing goes through it. The
    // listener behind it must still be called.
    fx.AddListener(leaver);
    auto listener = std::make_unique<Listener>();
    fx.AddListener(*listener);
    listener->watched = fx.CreateEffect({}, "one.spr", true);
    // The last argument decides whether Clear(true) takes the effect; Clear(false) takes this one
    // as well.
    const FxHandle lasting = fx.CreateEffect({}, "one.spr", false);

    fx.Clear(true);
    EXPECT_TRUE(listener->sawItAlive && listener->watched.expired() && fx.HasSprite(lasting));
    // Destroyed without a call to RemoveListener; the clearing that follows must not reach it.
    listener.reset();
    fx.Clear(false);
    EXPECT_TRUE(lasting.expired());
}

TEST_F(Script, DamagedFilesNeitherCrashNorHang)
{
    const std::string definition =
        "source = dot.tga, 8, 8\n#define N 2 * 3\nadd_generation = 0, 90, N, 20d\nlifetime = 60, 99\n"
        "issphere = 1\ngenpos = 0, 0, 9, 1, 2, 360d\ninit_velocity = 1, 1, 1, 2, 2, 2\ncamoffset = 1\n"
        "tail = 3, 1f, 0, 9, 9, 9, dot.tga, 50, monolith\nadd_frame = 0, 99, -1, 2, 10\n"
        "add_fade = 0, 9, 9, 9, 9, 99, 0, 0, 0, 0\nadd_flash = 0, 10, 20\nground = -1, 50, 1";
    const std::string script = "a:\n0-20: spray = one.spr, 1, 2, 3\n: add_spawn = one.spr, no, interval, 9, 2\n"
                               ": add_prevolution = 0, 0, 0, 0, 1, 0, 0, 1d, 90, 2d\n: sound = a.wav, 9\n99: goto = a";
    // Six steps are 300 ms, enough for the undamaged definition to finish its births and deaths
    // and for the script to pass its jump at 99. Clearing keeps one damaged file from running on
    // into the next.
    const auto play = [this] {
        Steps(6);
        Draw();
        fx.Clear(false);
    };
    // A damaged file may fail to load or may play in some odd way; both are accepted. There are no
    // expectations here, so the test passes by coming to its end.
    DriveDamage(AsBytes(definition), [&](const Bytes& file) {
        Sprite(std::string(AsText(file)));
        play();
    });
    DriveDamage(AsBytes(script), [&](const Bytes& file) {
        Sequence(std::string(AsText(file)));
        play();
    });
}

} // namespace
