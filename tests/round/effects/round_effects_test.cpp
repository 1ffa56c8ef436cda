/*
 * Checks lifetimes, sizes, limits and message handling of the round's effects by numbers, without
 * probing pixels. Effect cases build one effect with Make, which gives it pointers to the
 * fixture's ball and flat world, then step it by hand and read its public fields; changing the
 * ball or world between steps drives it. The ".eft" cases go from raw bytes through EftFile::Read
 * to a CEftEmitter and its pool. The CParticleEffect cases send messages to the whole actor, which
 * gets its context, and where needed its services, game and round, before OnInit and is closed
 * with OnRelease.
 */
#include "round/effects/contact_effects.h"

#include "round/effects/effect_world.h"
#include "round/effects/eft_emitter.h"
#include "round/effects/hole_effects.h"
#include "round/effects/particle_effect.h"
#include "round/effects/round_particle_world.h"
#include "round/effects/shot_effects.h"
#include "round/scene/model_actor.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"

#include "app/options/options.h"
#include "base/byte_writer.h"
#include "base/encoding.h"
#include "devkit/formats/eft_writer.h"
#include "engine/core/files/file_layer.h"
#include "particles/fx_manager.h"
#include "platform/files.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "support/app/app_rig.h"
#include "support/engine/recording_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/sample/sample_folder.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// A level course whose answers are plain fields, so a test can change the ground or move the
// camera after an effect has been given its pointer.
struct FlatWorld : IEffectWorld {
    float ground = 0;
    bool water = false;
    uint8_t surface = kGroundFairway;
    Matrix43 camera;
    float GroundHeight(const Vec3&) override { return ground; }
    bool IsWater(const Vec3&) override { return water; }
    uint8_t SurfaceKind(const Vec3&) override { return surface; }
    std::string CourseStem() const override { return "meadow"; }
    Matrix43 Camera() const override { return camera; }
};

/// Runs an effect until it ends; the seconds it lived, or -1 when it outlives the limit.
float Lifetime(CRoundEffect& effect, float step = 0.01f, float limit = 10)
{
    // Start may already end an effect, but that shows here only after the first update, so the
    // shortest result is one step.
    effect.Start();
    for (float t = 0; t < limit; t += step) {
        effect.Update(step);
        // The update has already run when the flag is read, so its step is added: an effect ending
        // in the first update lived one step, not 0. Results are therefore exact to about one
        // step, which the tolerances below allow for.
        if (!effect.active)
            return t + step;
    }
    return -1;
}

// Base of the cases that need a ball and a world. The context points into the fixture, so effects
// must not outlive the test that made them.
struct RoundEffectsTest : testing::Test {
    RecordingRig rig;
    CBallState ball;
    FlatWorld world;
    RoundEffectContext context{&ball, &world};

    void SetUp() override { ball.ResetShot({0, 1, 0}); }

    // Passes the arguments to the effect's constructor and sets the context afterwards, so a
    // constructor cannot rely on it; Start and Update can.
    template <class Effect, class... Args>
    std::unique_ptr<Effect> Make(Args&&... args)
    {
        auto effect = std::make_unique<Effect>(std::forward<Args>(args)...);
        effect->context = context;
        return effect;
    }

    // Appends samples and sets their velocity alone; positions stay as AppendSample leaves them.
    void RecordSamples(int count, const Vec3& velocity)
    {
        for (int i = 0; i < count; ++i)
            ball.AppendSample()->velocity = velocity;
    }
};

TEST_F(RoundEffectsTest, ListKeepsTwentyAndTheMarkerOutlivesClears)
{
    CRoundEffectList list;
    ASSERT_TRUE(list.Add(Make<CHoleInEffect>(), nullptr, true));
    // Starts at 1 because the marker already fills one slot, so this loop brings the list exactly
    // to its limit.
    for (int i = 1; i < CRoundEffectList::kSlots; ++i)
        ASSERT_TRUE(list.Add(Make<CShockwaveEffect>(), "파워샷"_ko, false));
    EXPECT_FALSE(list.Add(Make<CShockwaveEffect>(), nullptr, false)) << "a 21st is not kept";
    EXPECT_EQ(list.Count(), CRoundEffectList::kSlots);

    // The two steps straddle the shockwave's 0.8 s: at 0.5 s the list is still full, at 0.81 s the
    // shockwaves have run out and their slots are free.
    list.Update(0.5f);
    EXPECT_EQ(list.Count(), CRoundEffectList::kSlots);
    list.Update(0.31f);
    EXPECT_EQ(list.Count(), 1) << "finished shockwaves are deleted, the marker stays";
    // This is a slot index and not a count: the marker was added first and sits in slot 0.
    EXPECT_EQ(list.HighestUsed(), 0);

    // The last argument separates the two kinds: the marker was added with true and survives
    // ClearTransient, this shockwave with false goes although its time has not run out.
    ASSERT_TRUE(list.Add(Make<CShockwaveEffect>(), nullptr, false));
    list.ClearTransient();
    EXPECT_EQ(list.Count(), 1);
    EXPECT_NE(list.Slot(0), nullptr);
    EXPECT_EQ(list.Slot(1), nullptr);
}

TEST_F(RoundEffectsTest, EffectsLastAsLongAsTheirTimes)
{
    RecordSamples(4, {0, 10, 30});
    auto shockwave = Make<CShockwaveEffect>();
    EXPECT_NEAR(Lifetime(*shockwave), 0.8f, 0.011f);
    // The effect is read after it has ended, so this is its final size: about 16, doubled to 32.
    EXPECT_NEAR(2 * shockwave->size, 32, 0.5f) << "outer radius";
    auto ripple = Make<CRippleEffect>();
    EXPECT_NEAR(Lifetime(*ripple), 1.5f, 0.02f);
    auto sand = Make<CBunkerSandEffect>(4, 100);
    EXPECT_NEAR(Lifetime(*sand), 1.0f, 0.011f);
    // A grain may dip below zero during the last step, so the bound leaves two steps of 0.01 s. A
    // grain far below it would have vanished well before the effect ended.
    for (const auto& grain : sand->grains)
        EXPECT_GT(grain.life, -0.02f) << "no grain runs out before the sand ends";
    auto puff = Make<CBunkerPuffEffect>();
    EXPECT_NEAR(Lifetime(*puff), 0.7f, 0.011f);
}

TEST_F(RoundEffectsTest, SparksNeedFourSamplesAndScaleWithTheBall)
{
    // SetUp has reset the shot and nothing was recorded since. The effect refuses in Start itself,
    // so no update is needed to see it.
    auto early = Make<CImpactSparkEffect>();
    early->Start();
    EXPECT_FALSE(early->active) << "three samples are too few";

    // The numbers fit a scale of speed / 10 that does not drop below 2, and a size of scale / 10
    // that stops at 0.5. Speed 30 gives 3 and 0.3; speed 10 would give 1 but is raised to 2 and
    // 0.2; speed 100 gives 10, yet the size stays at 0.5 instead of 1.
    const struct {
        float speed, scale, size;
    } cases[] = {{100, 10, 0.5f}, {10, 2, 0.2f}, {30, 3, 0.3f}};
    for (const auto& c : cases) {
        ball.velocity = {0, 0, c.speed};
        auto sparks = Make<CContactSparkEffect>();
        // The direction has to be there before Start, which works out the scale, the size and the
        // axis that are read below without an update.
        sparks->SetDirection({0, 1, 0});
        sparks->Start();
        EXPECT_FLOAT_EQ(sparks->scale, c.scale) << c.speed;
        EXPECT_FLOAT_EQ(sparks->size, c.size) << c.speed;
        EXPECT_EQ(sparks->e, (Vec3{1, 0, 0})) << "a level contact uses the world's axes";
    }
}

TEST_F(RoundEffectsTest, HoleMarkerSizesByDistanceAndPicksItsBeam)
{
    auto marker = Make<CHoleInEffect>();
    marker->Start();
    // At 200 and 400 the width is a hundredth of the camera's distance, so the marker keeps about
    // the same width on screen. At 100 that rule no longer applies and the width is ten ball
    // radii.
    const struct {
        float distance, width;
    } widths[] = {{200, 2.0f}, {400, 4.0f}, {100, 10 * CBallState::kRadius}};
    for (const auto& w : widths) {
        // The marker was given no pin, so the distance is taken from the origin. Moving the camera
        // in the world is enough, as the marker asks for it again in each update.
        world.camera.translation = {0, 0, -w.distance};
        marker->Update(0.02f);
        EXPECT_NEAR(marker->size, w.width, 1e-4f) << w.distance;
    }
    // The beam follows strokes minus par: level gives 1, one over gives 2, three over gives 3.
    // Below par the beam is 0 however large the lead, as 3 on par 4 and 1 on par 5 show.
    const struct {
        int strokes, par, beam;
    } beams[] = {{4, 4, 1}, {5, 4, 2}, {7, 4, 3}, {3, 4, 0}, {1, 5, 0}};
    for (const auto& b : beams) {
        marker->facts.strokes = b.strokes;
        marker->facts.par = b.par;
        EXPECT_EQ(marker->BeamIndex(), b.beam) << b.strokes << " on par " << b.par;
    }

    // Both alphas start from 0 so that the whole range is covered. Thirteen steps are 0.26 s, so
    // the fade must gain at least 255 / 13, about 20, per step, and has to stop at exactly 255
    // rather than run past it.
    marker->beamAlpha = marker->scanAlpha = 0;
    marker->fade = CHoleInEffect::kFadingIn;
    for (int i = 0; i < 13; ++i)
        marker->Update(0.02f);
    EXPECT_EQ(marker->beamAlpha, 255);
    marker->fade = CHoleInEffect::kFadingOut;
    for (int i = 0; i < 13; ++i)
        marker->Update(0.02f);
    EXPECT_EQ(marker->beamAlpha, 0);
    // The marker leaves the fading state by itself once it is dark; nobody has to reset it.
    EXPECT_EQ(marker->fade, CHoleInEffect::kNoFade);
}

TEST_F(RoundEffectsTest, StardustHidesTheBallUntilItFalls)
{
    auto stardust = Make<CStardustEffect>();
    stardust->Start();
    // Only the sign of the vertical speed changes between the two halves. The ball rises for 100
    // steps, or 2 s, which is almost the whole fade time: had the fade begun at Start, the
    // intensity would be near 1 here.
    ball.velocity = {0, 5, 10};
    for (int i = 0; i < 100; ++i)
        stardust->Update(0.02f);
    EXPECT_EQ(stardust->intensity, 255) << "rising: still hidden";
    ball.velocity = {0, -5, 10};
    float seconds = 0;
    // The limit of 5 s ends the loop if the effect never stops; the time check below then fails
    // instead of the test hanging.
    while (stardust->active && seconds < 5) {
        stardust->Update(0.02f);
        seconds += 0.02f;
    }
    // The intensity falls from 255 by 127 a second, which takes about 2.01 s.
    EXPECT_NEAR(seconds, 255.0f / 127, 0.05f);
}

TEST_F(RoundEffectsTest, CoinsBounceWithAtMostFourSounds)
{
    auto coins = Make<CCoinDropEffect>(5, Vec3{0, 0, 0});
    const float lifetime = Lifetime(*coins, 0.02f);
    EXPECT_NEAR(lifetime, 3.0f, 0.03f);
    // The first check is the rule that the sounds are capped; the second shows that the cap was
    // really reached, since fewer bounces would satisfy the first without testing it.
    EXPECT_LE(coins->bounceSounds, CCoinDropEffect::kMostBounceSounds);
    EXPECT_EQ(coins->bounceSounds, CCoinDropEffect::kMostBounceSounds) << "five coins bounce more than four times";
}

// ".eft" files.

Bytes EftBytes(float interval, int32_t count, int32_t frameSize, float frameTime = 0, bool terminated = true)
{
    // Builds an emitter file by hand in file order, so that single values can be spoiled. The
    // first 15 floats take bytes 0 to 59: the life range is at 32 and 36, the interval at 44 and
    // the frame time at 48. Later tests patch bytes by these offsets, so inserting a value here
    // means changing them too.
    ByteWriter out;
    const float head[] = {255, 0, 1, 2, 0, 1, 0, 1, 1, 1, 0, interval, frameTime, 0, 0};
    for (float value : head)
        out.WriteFloat(value);
    for (int i = 0; i < 3; ++i)
        out.WriteFloat(0);
    out.WriteU32(0x20000000);
    // The count is at byte 76, after 60 bytes of head, 12 of zeros and 4 of flags.
    out.WriteI32(count);
    out.WriteI32(0);
    for (int i = 0; i < 2 + 6 + 1; ++i)
        out.WriteFloat(0);
    out.WriteI32(frameSize);
    out.WriteI32(2);
    out.WriteU8(0);
    std::array<char, EftFile::kTextureField> texture{};
    // The field is filled with letters first. Unterminated, it holds no zero byte at all;
    // otherwise the eight copied bytes are the seven of the name and its zero, and the letters
    // left behind it check that reading stops there.
    std::memset(texture.data(), 'a', texture.size());
    if (terminated)
        std::memcpy(texture.data(), "dot.tga", 8);
    out.WriteBytes({reinterpret_cast<const uint8_t*>(texture.data()), texture.size()});
    return out.Take();
}

TEST(EftFile, RefusesFilesThatCannotBeTrusted)
{
    Bytes nan = EftBytes(0.05f, 2, 16);
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    // Byte 36 is the tenth float, the upper end of the life range. The copy goes through memcpy
    // because the bytes have no float alignment to rely on.
    std::memcpy(nan.data() + 36, &notANumber, 4);
    Bytes cut = EftBytes(0.05f, 2, 16);
    // The cut falls among the nine zero floats that begin at byte 84, so the head is whole but the
    // frame size and texture are gone.
    cut.resize(100);
    // Each row spoils one thing in a file that is otherwise accepted below. The huge pool has
    // harmless values one by one; together, a life of 1 s at 0.0001 s per emission of 100 would
    // need 1,000,000 particles.
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut", cut},
        {"NaN life", nan},
        {"zero interval", EftBytes(0, 2, 16)},
        {"negative interval", EftBytes(-1, 2, 16)},
        {"negative count", EftBytes(0.05f, -3, 16)},
        {"huge count", EftBytes(0.05f, 1'000'000, 16)},
        {"huge pool", EftBytes(0.0001f, 100, 16)},
        {"frame size 0", EftBytes(0.05f, 2, 0)},
        {"texture without its end", EftBytes(0.05f, 2, 16, 0, false)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(EftFile::Read(c.bytes, "bad.eft", &error)) << c.what;
        EXPECT_NE(error.find("bad.eft"), std::string::npos) << c.what;
    }
    const std::optional<EftFile> good = EftFile::Read(EftBytes(0.05f, 2, 16), "good.eft");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->texture, "dot.tga");
    // Room for all particles alive at once: a life of 1 s holds 20 intervals of 0.05 s, and each
    // emits 2.
    EXPECT_EQ(good->PoolSize(), 40);
}

TEST(EftFile, ReadsWhatTheDevkitWrites)
{
    std::string error;
    const Bytes bytes = CompileEft("texture = sparkle.png\nframe_size = 32\nlife = 0.5, 1.5 ; seconds\n"
                                   "interval = 0.05\ncount = 3\nshape = sphere\nradius = 0.3\n"
                                   "acceleration = 0, -1, 0\nrender_flags = 0x20000000\nrandom_frame = 1\n",
                                   &error);
    // The compiler returns empty bytes and fills the error text on a fault, so the size check also
    // stops the test before it reads a file that was not written.
    ASSERT_EQ(bytes.size(), EftFile::kSize) << error;
    const std::optional<EftFile> file = EftFile::Read(bytes, "written.eft");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->texture, "sparkle.png");
    EXPECT_EQ(file->frameSize, 32);
    EXPECT_FLOAT_EQ(file->lifeMax, 1.5f);
    EXPECT_EQ(file->count, 3);
    // The text names the shape by word; in the file, sphere is stored as 1.
    EXPECT_EQ(file->shape, 1);
    EXPECT_FLOAT_EQ(file->radius, 0.3f);
    EXPECT_EQ(file->acceleration, (Vec3{0, -1, 0}));
    EXPECT_EQ(file->renderFlags, 0x20000000u);
    EXPECT_EQ(file->randomFrame, 1);

    // One fault in each text: no texture, a life with one value instead of two, an unknown key,
    // and a count that is no number.
    const char* faults[] = {"frame_size = 32\n", "texture = a.png\nlife = 1\n", "texture = a.png\nsmell = 1\n",
                            "texture = a.png\ncount = many\n"};
    for (const char* text : faults) {
        EXPECT_TRUE(CompileEft(text, &error).empty()) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SampleEffects, TheEmittersLoadWithTheirPoolsAndTheShotsSequencesPlay)
{
    AppRig app;
    // Comes after the rig, as the sample folder needs the rig's file layer to mount into.
    const SampleFolder sample;
    ASSERT_TRUE(sample.Installed());
    for (const char* name : {"sand_splash", "water_spray"}) {
        const std::unique_ptr<CEftEmitter> emitter = CEftEmitter::Load(name);
        // An emitter whose texture gives no frames has an empty pool, so this also shows that the
        // picture was found and is large enough.
        EXPECT_FALSE(emitter->Pool().empty()) << name;
    }
    CFxManager fx;
    for (const char* name : {"Cobra_A.seq",
                             "Cobra_BG.seq",
                             "Cobra_BW.seq",
                             "Cobra_BR.seq",
                             "Cobra_C.seq",
                             "Tomahawk_A.seq",
                             "Tomahawk_B.seq",
                             "Tomahawk_C.seq",
                             "Tomahawk_D.seq",
                             "PowerSpin_meadow_S.seq",
                             "PowerSpin_meadow_P.seq",
                             "PowerSpin_meadow_W.seq",
                             "PowerSpin_meadow_G.seq",
                             "PowerSpin_Blue_G.seq",
                             "ShotImpact_T.seq",
                             "ShotImpact_meadow_S.seq",
                             "ShotImpact_meadow_G.seq",
                             "ShotImpact_P.seq",
                             "ShotImpact_W.seq",
                             "Twist.seq",
                             "Wave.seq",
                             "GroundRun.seq",
                             "WaterRun.seq"})
        EXPECT_NE(fx.AddSequence(name), nullptr) << name;
    // Adding a sequence only registers it; time has to pass before its scripts start their
    // emitters.
    fx.Update(0.1f);
    EXPECT_FALSE(fx.Particles().LiveEmitters().empty()) << "they spray";
    TestRound round;
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(Resources(), true));
    {
        CCoinDropEffect coins(3, {});
        // The round must be known before Start, which looks up the shadow manager there to
        // register one caster per coin.
        coins.context.round = &round;
        coins.Start();
        EXPECT_NE(coins.coins[0].actor->GetModel(), nullptr) << "coin.pet";
        ASSERT_NE(shadows.FindGroup("coin"), nullptr);
        EXPECT_EQ(shadows.FindGroup("coin")->casters.size(), 3u);
    }
    // The inner block ended the coin drop's life, so this checks its destructor. Casters that
    // stayed would refer to deleted coins.
    EXPECT_EQ(shadows.FindGroup("coin"), nullptr) << "a deleted coin drop leaves no casters behind";
    EXPECT_NE(CWaterDropEffect().billboard, nullptr) << "w-drop.dds";
}

TEST(EftEmitter, CatchesUpOnALongStepAndKeepsStillFrames)
{
    const std::optional<EftFile> file = EftFile::Read(EftBytes(0.05f, 2, 16), "puff.eft");
    ASSERT_TRUE(file);
    CEftEmitter emitter(*file, 4);
    emitter.active = true;
    // One step of 0.2 s covers four intervals of 0.05 s, and all four are made up for. With a life
    // of 1 s none has died yet, and the pool of 40 does not limit the result.
    emitter.Update(0.2f, nullptr);
    EXPECT_EQ(emitter.LiveCount(), 8) << "four emissions of two";
    for (const auto& particle : emitter.Pool()) {
        if (particle.alive) {
            EXPECT_EQ(particle.frame, 2) << "no frame time: the start frame stays";
        }
    }
    // The second argument is the number of frames in the texture; 0 is what a texture that is too
    // small leads to.
    CEftEmitter empty(*file, 0);
    empty.active = true;
    empty.Update(0.2f, nullptr);
    EXPECT_EQ(empty.LiveCount(), 0) << "a texture without frames leaves the pool empty";
}

TEST(EftEmitter, ATinyIntervalSpawnsNoMoreInAFrameThanThePoolHolds)
{
    // At 1e-7 s a frame of 0.016 s holds 160,000 intervals; at 1e-12 s a frame of 0.5 s holds
    // 5e11, more than a 32-bit int can count. The catch-up must be bounded before it is converted
    // or looped over.
    for (const float interval : {1e-7f, 1e-12f}) {
        Bytes bytes = EftBytes(interval, 2, 16);
        // Both ends of the life are set to the interval itself. The pool then needs just one
        // emission's worth of particles, and the file passes the check that refuses huge pools.
        for (const size_t lifeOffset : {32u, 36u})
            std::memcpy(bytes.data() + lifeOffset, &interval, 4);
        const std::optional<EftFile> file = EftFile::Read(bytes, "storm.eft");
        ASSERT_TRUE(file) << interval;
        CEftEmitter emitter(*file, 4);
        emitter.active = true;
        emitter.Update(0.016f, nullptr);
        emitter.Update(0.5f, nullptr);
        EXPECT_LE(emitter.LiveCount(), static_cast<int>(emitter.Pool().size())) << interval;
    }
}

TEST_F(RoundEffectsTest, AFrameLargerThanItsTextureMakesAnEmptyEmitter)
{
    // The frame size is 16 and the picture 8 by 8, so not one whole frame fits. Load still returns
    // an emitter, and updating it must cope with the empty pool.
    rig.content.Mount({{"dot.tga", EncodeTga(SolidImage(8, 8, kWhite))}, {"wide.eft", EftBytes(0.05f, 2, 16)}});
    const std::unique_ptr<CEftEmitter> emitter = CEftEmitter::Load("wide");
    EXPECT_TRUE(emitter->Pool().empty());
    emitter->active = true;
    emitter->Update(0.2f, nullptr);
    EXPECT_EQ(emitter->LiveCount(), 0);
}

TEST_F(RoundEffectsTest, EffectActorReusesEmittersAndIgnoresMessagesAtLowLevel)
{
    // Here the picture is 64 by 64 and has room for frames of 16, so the pool is not empty.
    rig.content.Mount({{"dot.tga", EncodeTga(SolidImage(64, 64, kWhite))}, {"puff.eft", EftBytes(0.05f, 2, 16)}});
    COptions options;
    CParticleEffect actor;
    // The options are passed by pointer, so the change of level further down reaches the actor
    // without another call.
    actor.TakeServices({.options = &options});
    actor.context = context;
    // The hole marker is created here, which is why the effect count below starts at one.
    actor.OnInit();
    ASSERT_NE(actor.HoleMarker(), nullptr);

    EmitterPlacement place{{1, 2, 3}, 0, 0};
    actor.OnMessage(MakeMessage<EM_EMITTER>("puff", &place));
    place.position = {4, 5, 6};
    // The same name a second time finds the emitter already loaded and moves it, so the position
    // is the second one.
    actor.OnMessage(MakeMessage<EM_EMITTER>("puff", &place));
    ASSERT_NE(actor.FindEmitter("puff"), nullptr);
    EXPECT_EQ(actor.FindEmitter("puff")->position, (Vec3{4, 5, 6}));
    EXPECT_FALSE(actor.FindEmitter("puff")->Pool().empty());

    actor.OnMessage(MakeMessage<EM_SHOCKWAVE>());
    // The marker and one shockwave.
    EXPECT_EQ(actor.Effects()->Count(), 2);
    options.SetEffectLevel(kQualityLow);
    actor.OnMessage(MakeMessage<EM_SHOCKWAVE>());
    // At the low level even a stop is dropped: the emitter stays active, and the second shockwave
    // does not raise the count.
    actor.OnMessage(MakeMessage<EM_STOP_EMITTER>(std::nullopt));
    EXPECT_EQ(actor.Effects()->Count(), 2);
    EXPECT_TRUE(actor.FindEmitter("puff")->active);
    actor.OnRelease();
}

TEST_F(RoundEffectsTest, TheVortexOfTheFullEffectsTurnsTheScenesFogOff)
{
    COptions options;
    TestRound round;
    // The scene and the actor share one options object, so a change of level is seen by both.
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, AppServices{.options = &options}));
    CParticleEffect actor;
    actor.TakeServices({.options = &options});
    actor.context = context;
    actor.TakeRound(round);
    actor.OnInit();
    for (const int level : {kQualityMiddle, kQualityHigh}) {
        options.SetEffectLevel(level);
        // The fog is turned on again for each level, so a result cannot be left over from the pass
        // before. The middle level has to leave it on.
        scene.SetFogEnabled(true);
        actor.OnMessage(MakeMessage<EM_VORTEX>(0, 1.0f));
        EXPECT_EQ(scene.FogEnabled(), level != kQualityHigh) << "level " << level;
    }
    actor.OnRelease();
}

TEST_F(RoundEffectsTest, HoleMarkerHidesWhileTheRoundLooksFromAbove)
{
    // The overhead view is a bit of the round's state: the course camera's state may come with it.
    TestRound round;
    // The marker takes its facts from the current hole on every update, so the holes must exist
    // and the number must be valid, counted from 1.
    round.AllocHoles();
    round.holeNumber = 1;
    CParticleEffect actor;
    actor.context = context;
    actor.TakeRound(round);
    actor.OnInit();
    ASSERT_NE(actor.HoleMarker(), nullptr);
    // The third state has another bit set beside the overhead one; a comparison for equality would
    // pass the first two and fail here.
    for (const uint32_t state : {uint32_t{RS_AIM}, uint32_t{RS_TOP_VIEW}, uint32_t{RS_TOP_VIEW} | 0x8000u}) {
        round.stateBits = state;
        actor.Update(0.02f);
        EXPECT_EQ(actor.HoleMarker()->facts.overheadView, (state & RS_TOP_VIEW) != 0) << std::hex << state;
    }
    actor.OnRelease();
}

TEST_F(RoundEffectsTest, HoleMarkerShowsTheOwnPlayersStandingAndInAMatchHisSides)
{
    GameDataRig data;
    const GameLinkUp online;
    data.game.user.info.userNumber = 70;
    // Finding the own player takes two steps: user number 70 gives slot 2, and that slot gives the
    // player.
    data.game.room.slotOfUser = {{70, 2}};
    TestRound round;
    round.AllocPlayers(3);
    round.AllocSides();
    round.AllocHoles();
    round.holeNumber = 3;
    round.currentSlot = 1; // somebody else's turn
    // Hole 3 is index 2. The four stroke counts differ, so a wrong lookup shows in the number: 6
    // would be the player whose turn it is, 7 the other side. Right are 2 for the own player and 4
    // for side 1, his team.
    round.players[1].holeStrokes[2].Set(6);
    round.players[2].holeStrokes[2].Set(2);
    round.players[2].team = 1;
    round.sides[0].holeStrokes[2].Set(7);
    round.sides[1].holeStrokes[2].Set(4);
    CParticleEffect actor;
    actor.TakeGame(data.game);
    actor.context = context;
    actor.TakeRound(round);
    actor.OnInit();
    ASSERT_NE(actor.HoleMarker(), nullptr);
    // The facts are read again on update, so the mode may change without building the actor anew.
    for (const auto& [mode, strokes] : {std::pair{GameMode::Stroke, 2}, std::pair{GameMode::Match, 4}}) {
        round.gameMode = mode;
        actor.Update(0.02f);
        EXPECT_EQ(actor.HoleMarker()->facts.strokes, strokes) << int(mode);
    }
    actor.OnRelease();
}

TEST(ShotEffects, EveryMakerTakesANewIdAndARunEndsWithItsCharacter)
{
    RecordingRig rig;
    CFxManager fx;
    CBallState ball;
    FlatWorld world;
    auto runner = std::make_shared<RunSubject>();
    // The elements of a braced list are evaluated from left to right, so the ids come in the order
    // written. The twist is last because it clears the effects made before it.
    const int ids[] = {CreateRunEffect(fx, runner, &world),      CreateCobraEffect(fx, ball, &world),
                       CreateTomahawkEffect(fx, ball, nullptr),  CreatePowerSpinEffect(fx, ball, &world),
                       CreateShotImpactEffect(fx, ball, &world), CreateTwistEffect(fx, ball)};
    for (size_t i = 1; i < std::size(ids); ++i)
        EXPECT_GT(ids[i], ids[i - 1]);

    // A new run is needed, since the twist above has cleared the first one.
    const int run = CreateRunEffect(fx, runner, &world);
    fx.Update(0.02f);
    EXPECT_NE(fx.FindShotEffect(run), nullptr);
    // This drops the last owner. The effect must not keep the runner alive itself, or it would go
    // on after the character is gone.
    runner.reset();
    fx.Update(0.02f);
    EXPECT_EQ(fx.FindShotEffect(run), nullptr) << "the character is gone";
}

TEST(RoundParticleWorld, SeesTheRoundCameraAndNoGroundWithoutACourse)
{
    TestRound round;
    CRoundParticleWorld world(&round, nullptr);
    // The camera is moved after the world was built, so the world has to read it on each call and
    // not keep a copy. The scene camera is shared, and this value stays for whatever reads it
    // next.
    SceneCamera().translation = {1, 2, 3};
    EXPECT_EQ(world.GetCamera().translation, (Vec3{1, 2, 3}));
    // No ground is an empty answer and not a height of 0, which a particle would take for a floor.
    EXPECT_FALSE(world.GetGroundHeight({0, 10, 0})) << "an empty world has no ground";
    RecordingRig rig;
    EXPECT_EQ(world.CreateModel("*pet missing.pet", true), nullptr);
}

} // namespace
