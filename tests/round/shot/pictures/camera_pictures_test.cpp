// The round camera as a person sees it: a drive and a putt on the sample course's first hole, replayed through every
// view that the seeds choose, drawn by the real device and kept as strips of pictures ("SCENE_PICTURES" names the
// folder). Probes check that each view shows the course and keeps the ball in sight for at least half of the shot.
#include "base/encoding.h"
#include "base/random.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/render/render_view.h"
#include "round/course/course_data.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/shot/camera_director.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "support/app/app_rig.h"
#include "tests/support/round_sim/hole_camera_host.h"
#include "tests/support/round_sim/meadow_hole.h"
#include "tests/support/round_sim/sim_course.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr float kR = CBallState::kRadius;
constexpr Vec3 kTee = MeadowHole::kTee;
constexpr Vec3 kPin = MeadowHole::kPin;
constexpr uint32_t kSky = 0x6080C0;
constexpr uint32_t kBallColour = 0xFFFF2020;
constexpr int kThumbWidth = 200, kThumbHeight = 150;
constexpr int kFramesPerView = 6;

struct CameraPictures : testing::Test {
    CameraPictures()
    {
        round.AllocHoles();
        round.GetHole(1)->pinPosition = hole.Cup();
    }

    Vec3 Ground(float x, float z) { return hole.Ground(x, z); }

    void Shoot(const ShotLaunch& launch)
    {
        ShotWorld world{ball, collision};
        SimulateShot(world, launch);
        const Vec3 start = ball.GetSample(0)->position;
        const Vec3 toPin = round.GetHole(1)->pinPosition - start;
        round.aimYaw = std::atan2(-toPin.x, toPin.z);
        round.aimFrame = VAimMatrix(start - toPin.Normalized() * 12 + Vec3{0, 4, 0}, start + Vec3{0, 1, 0});
    }

    /// Draws the hole and the ball (a red box larger than the ball) from `SceneCamera`.
    VDib DrawFrame()
    {
        app.View().SetViewMatrix(SceneCamera());
        app.View().UpdateProjection();
        app.NextFrame(kSky);
        course.DrawInto(app.View());
        const float half = 0.6f;
        app.View().DrawBox3D({ball.position - Vec3{half, half, half}, ball.position + Vec3{half, half, half}},
                             kBallColour, true);
        return app.Capture();
    }

    /// Whether the red of the ball is at its projected place.
    bool BallInSight(const VDib& picture)
    {
        VVertex vertex;
        app.View().ProjectWorldPoint(vertex, ball.position);
        if (vertex.clip != 0)
            return false;
        const int x = static_cast<int>(vertex.x), y = static_cast<int>(vertex.y);
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                if (x + dx < 0 || y + dy < 0 || x + dx >= picture.Width() || y + dy >= picture.Height())
                    continue;
                const uint32_t rgb = RgbAt(picture, x + dx, y + dy);
                if ((rgb >> 16 & 0xFF) > 150 && (rgb >> 8 & 0xFF) < 90 && (rgb & 0xFF) < 90)
                    return true;
            }
        }
        return false;
    }

    static void Paste(VDib& strip, const VDib& picture, int column, int row)
    {
        for (int y = 0; y < kThumbHeight; ++y) {
            for (int x = 0; x < kThumbWidth; ++x) {
                const uint32_t rgb =
                    RgbAt(picture, x * picture.Width() / kThumbWidth, y * picture.Height() / kThumbHeight);
                strip.SetPixel24(column * kThumbWidth + x, row * kThumbHeight + y, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF,
                                 rgb & 0xFF);
            }
        }
    }

    static void Save(const VDib& strip, std::string_view name)
    {
        const char* wanted = std::getenv("SCENE_PICTURES");
        const std::filesystem::path path = std::filesystem::path(wanted ? wanted : ::testing::TempDir()) / name;
        WritePngFile(path.string(), strip);
    }

    struct Showing {
        int view = 0;
        int framesWithBall = 0;
        int framesWithCourse = 0;
    };

    /// The shot replayed once for each seed, a strip row per view.
    std::vector<Showing> Film(int seeds, std::string_view name)
    {
        VDib strip(kThumbWidth * kFramesPerView, kThumbHeight * seeds, 24);
        std::vector<Showing> showings;
        const Matrix43 start = round.aimFrame;
        for (int seed = 0; seed < seeds; ++seed) {
            SceneCamera() = start;
            director.StartShotView(CCameraDirector::kRandomView, seed);
            Showing showing{director.view};
            int column = 0;
            for (int i = 0; i <= ball.sampleCount + 5; ++i) {
                ball.replayIndex = i;
                const BallSample* sample = ball.GetSample(std::min(i, ball.sampleCount));
                ball.position = sample->position;
                ball.velocity = sample->velocity;
                director.Update(0.02f, 0);
                // As the round's replay does while Space is not held.
                director.randomView = director.manualView = false;
                director.zoomOffset = director.yawOffset = director.pitchOffset = 0;
                const int shown = i * kFramesPerView / (ball.sampleCount + 1);
                if (shown < column || column >= kFramesPerView || i > ball.sampleCount)
                    continue;
                const VDib picture = DrawFrame();
                showing.framesWithBall += BallInSight(picture);
                showing.framesWithCourse += ColourDistance(RgbAt(picture, 400, 590), kSky) > 16 ||
                                            ColourDistance(RgbAt(picture, 400, 300), kSky) > 16;
                Paste(strip, picture, column++, seed);
            }
            showings.push_back(showing);
        }
        Save(strip, name);
        return showings;
    }

    AppRig app;
    MeadowHole hole{app.Options()};
    bool ok = hole.loaded;
    TestRound round;
    CBallState& ball = hole.ball;
    CCourseCollision& collision = hole.collision;
    CCourseData& course = hole.course;
    HoleCameraHost host{round, collision};
    CCameraDirector director{round, &host, &ball};
};

TEST_F(CameraPictures, ADriveThroughEveryFlightView)
{
    ASSERT_TRUE(ok);
    // High enough that its landing comes 150 samples after the views start, so that each keeps its own look.
    ShotLaunch drive = Launch(Ground(kTee.x, kTee.z) + Vec3{0, kR, 0}, {110, 80, 0});
    drive.liftSpin = 1;
    Shoot(drive);
    ASSERT_GE(ball.landingStep, 225);
    const std::vector<Showing> showings = Film(10, "camera_drive.png");
    std::set<int> views;
    for (const Showing& showing : showings) {
        views.insert(showing.view);
        EXPECT_GE(showing.framesWithCourse, kFramesPerView / 2) << "view " << showing.view << " shows only sky";
        EXPECT_GE(showing.framesWithBall, 3) << "view " << showing.view << " loses the ball";
    }
    EXPECT_EQ(views, (std::set<int>{0, 1, 3, 4, 8, 9, 10, 11, 12, 18}));
}

TEST_F(CameraPictures, APuttThroughEveryPuttingView)
{
    ASSERT_TRUE(ok);
    host.putter = true;
    const Vec3 start = Ground(kPin.x - 6, kPin.z) + Vec3{0, kR, 0};
    Shoot(Launch(start, {8, 0, 0}, kBallRolling));
    ball.lie = 2;
    const std::vector<Showing> showings = Film(6, "camera_putt.png");
    std::set<int> views;
    for (const Showing& showing : showings) {
        views.insert(showing.view);
        EXPECT_GE(showing.framesWithCourse, kFramesPerView / 2) << "view " << showing.view << " shows only sky";
        EXPECT_GE(showing.framesWithBall, 3) << "view " << showing.view << " loses the ball";
    }
    EXPECT_EQ(views, (std::set<int>{100, 101, 102, 103, 106, 107}));
}

/// The camera sets of the sample content, for a room of character 0 ("finn") and character 1 ("mia").
class SetsHost : public HoleCameraHost {
public:
    using HoleCameraHost::HoleCameraHost;
    uint32_t SlotCharacterId(uint8_t slot) const override { return slot == 0 ? kFinn : slot == 1 ? kMia : 0; }
    std::string CharacterModelName(uint32_t id) const override
    {
        return id == kFinn ? "finn" : id == kMia ? "mia" : "";
    }
    std::unique_ptr<ICameraSet> LoadCameraSet(std::string_view fileName) override
    {
        std::unique_ptr<ICameraSet> set = HoleCameraHost::LoadCameraSet(fileName);
        if (set)
            found.emplace_back(fileName);
        return set;
    }

    static constexpr uint32_t kFinn = 0x4000000, kMia = 0x4000001;
    std::vector<std::string> found; ///< The sets that loaded, in order.
};

TEST_F(CameraPictures, PosesAndTheCeremonyPlayTheSampleCameraSets)
{
    ASSERT_TRUE(ok);
    round.playerCount = 2;
    round.AllocPlayers(2);
    SetsHost sets(round, collision);
    CCameraDirector poses(round, &sets, &ball);
    poses.LoadCharacterCameras();
    ASSERT_NE(poses.FindCharacterCamera(SetsHost::kFinn), nullptr) << "finn_cam.apet";
    EXPECT_NE(poses.FindCharacterCamera(SetsHost::kMia), nullptr);
    EXPECT_EQ(sets.found, (std::vector<std::string>{"finn_cam.apet", "mia_cam.apet"}))
        << "each sample golfer has a set of its own";
    EXPECT_NEAR(poses.RankCamera(0, "홀인원승리포즈"_ko, {}), 5.0f, 0.05f);
    EXPECT_EQ(poses.RankCamera(0, "없는포즈"_ko, {}), -1);
    EXPECT_EQ(poses.RankCamera(1, "시상식_개인"_ko, {}), 10.0f) << "a chain of 12 s waits 10";

    // The ceremony's sets move in the award scene's own places (their offset is the origin, as the game gives it):
    // the camera looks ahead and down onto the podium on the meadow's first green from behind it.
    const Vec3 stage{1110, 0, 215};
    poses.RankCamera(1, "시상식_개인"_ko, {});
    for (int frame = 0; frame < 5; ++frame)
        poses.Update(0.02f, 0);
    const Matrix43& camera = SceneCamera();
    EXPECT_GT(camera.zAxis.z, 0.5f) << "looks along +z";
    EXPECT_LT(camera.zAxis.y, 0) << "looks down";
    EXPECT_GT(camera.yAxis.y, 0.5f) << "stands upright";
    EXPECT_LT(camera.translation.z, stage.z) << "stands behind the stage";
    const VDib picture = DrawFrame();
    Save(picture, "camera_ceremony.png");
}

} // namespace
