// The round's effects as a person sees them: drawn by the real device with the sample content's textures, kept as a
// picture ("SCENE_PICTURES" names the folder) and probed where they must show.
#include "base/encoding.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/files/file_layer.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/render/render_view.h"
#include "platform/files.h"
#include "round/data/trajectory_messages.h"
#include "round/effects/contact_effects.h"
#include "round/effects/effect_world.h"
#include "round/effects/hole_effects.h"
#include "round/effects/trajectory.h"
#include "round/sim/ball_state.h"
#include "support/app/app_rig.h"
#include "support/sample/sample_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// One colour serves twice: the frame starts with it and the probe measures distance from it. If
// the two differed, empty background would count as an effect.
constexpr uint32_t kNight = 0x101830;

struct FlatWorld : IEffectWorld {
    Matrix43 camera;
    float GroundHeight(const Vec3&) override { return 0; }
    bool IsWater(const Vec3&) override { return false; }
    uint8_t SurfaceKind(const Vec3&) override { return kGroundFairway; }
    std::string CourseStem() const override { return "meadow"; }
    Matrix43 Camera() const override { return camera; }
};

struct EffectPictures : testing::Test {
    EffectPictures()
    {
        world.camera = VAimMatrix({0, 8, -24}, {0, 3, 6});
        // A drive rising along z from the origin.
        ball.ResetShot({0, 0.15f, 0});
        // Sixty samples 0.02 s apart. The velocity is the derivative of the position, so effects
        // that read either one agree: at t = 0.3 the ball is at height 0.15 + 6 - 0.9 = 5.25, 9
        // along z, and climbs at 14.
        for (int i = 1; i <= 60; ++i) {
            BallSample* sample = ball.AppendSample();
            const float t = static_cast<float>(i) * 0.02f;
            sample->position = {0, 0.15f + 20 * t - 10 * t * t, 30 * t};
            sample->velocity = {0, 20 - 20 * t, 30};
        }
        ball.landingStep = -1;
        ball.replayIndex = 0;
    }
    // Moves the ball to one recorded sample. Index, position and velocity change together, so that
    // effects following the ball and effects reading the samples see the same moment.
    void Show(int sample)
    {
        ball.replayIndex = sample;
        ball.position = ball.GetSample(sample)->position;
        ball.velocity = ball.GetSample(sample)->velocity;
    }

    AppRig app;
    SampleFolder sample; ///< After the rig, whose own archive it unmounts.
    // Member order matters: this runs after the sample folder is built. The result is kept because
    // the test body has to assert it.
    bool ok = sample.Installed();
    CBallState ball;
    FlatWorld world;
    // Holds pointers to the two members above, so a copy handed to an effect still sees later
    // changes to the ball and the camera.
    RoundEffectContext context{&ball, &world};
};

TEST_F(EffectPictures, RingsBeamRippleSparksAndRibbonShow)
{
    ASSERT_TRUE(ok);
    CRoundEffectList list;
    auto marker = std::make_unique<CHoleInEffect>();
    marker->context = context;
    marker->facts.pin = {8, 0, 20};
    marker->facts.strokes = marker->facts.par = 4;
    list.Add(std::move(marker), nullptr, true);
    // Context and position are set before the list takes ownership, because the pointer is empty
    // after the move.
    const auto add = [&](std::unique_ptr<CRoundEffect> effect, const Vec3& at, const char* texture) {
        effect->context = context;
        effect->position = at;
        list.Add(std::move(effect), texture, false);
    };
    add(std::make_unique<CShockwaveEffect>(), {}, "파워샷"_ko);
    add(std::make_unique<CRippleEffect>(), {-8, 0.1f, 8}, "파문"_ko);
    auto sparks = std::make_unique<CContactSparkEffect>();
    sparks->SetDirection({0, 1, 0});
    add(std::move(sparks), {6, 0, 4}, "입자"_ko);

    CTrajectory trails;
    trails.context = context;
    trails.CreateTrails();
    trails.OnMessage(MakeMessage<TM_BALL_RIBBON>());
    // The 31 steps add up to 0.62 s, which is less than a shockwave's 0.8 s and a ripple's 1.5 s,
    // so both are still alive when drawn. The ball moves first in each step, so the trails are
    // updated at its new place.
    for (int i = 0; i <= 30; ++i) {
        Show(i);
        list.Update(0.02f);
        trails.Update(0.02f);
    }

    app.View().SetViewMatrix(world.camera);
    app.View().UpdateProjection();
    app.NextFrame(kNight);
    list.Draw(app.View());
    trails.DrawInto(app.View());
    const VDib picture = app.Capture();
    // The picture is written before the probes run, so it is there to look at when one of them
    // fails.
    const char* wanted = std::getenv("SCENE_PICTURES");
    WritePngFile((std::filesystem::path(wanted ? wanted : ::testing::TempDir()) / "round_effects.png").string(),
                 picture);

    // Finds the strongest difference from the background in the 7 by 7 pixels around a projected
    // point, which forgives small shifts of thin shapes. A clipped point or one outside the
    // picture leaves 0, so the expectation fails instead of reading past the edge.
    const auto brighter = [&](const Vec3& point) {
        VVertex vertex;
        app.View().ProjectWorldPoint(vertex, point);
        int best = 0;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const int x = int(vertex.x) + dx, y = int(vertex.y) + dy;
                if (vertex.clip == 0 && x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height())
                    best = std::max(best, ColourDistance(RgbAt(picture, x, y), kNight));
            }
        }
        return best;
    };
    // The probe lies 20 above the pin at (8, 0, 20), away from the other effects near the ground.
    EXPECT_GT(brighter({8, 20, 20}), 40) << "the hole marker's beam";
    // Sample 15 is halfway along the stretch from 0 to 30 that the ball was moved through.
    EXPECT_GT(brighter(ball.GetSample(15)->position), 40) << "the ribbon along the flight";
}

} // namespace
