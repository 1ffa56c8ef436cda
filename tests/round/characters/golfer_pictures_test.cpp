// The golfer as a person sees him: drawn by the real device and probed, with the pictures kept for a look.
#include "golfer_fixture.h"

#include "engine/core/images/image_writers.h"
#include "engine/model/model.h"
#include "round/data/round_messages.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr uint32_t kGrey = 0x404040;

bool IsRed(uint32_t rgb)
{
    return (rgb >> 16 & 0xFF) > 120 && (rgb >> 8 & 0xFF) < 60 && (rgb & 0xFF) < 60;
}

/// The lowest red row on either side of the red's middle.
struct Feet {
    int leftRow = -1, rightRow = -1;
};

/// The light trail's pixels: its cyan added over the grey, which neither the blue body nor the yellow head give.
int CountTrail(const VDib& picture)
{
    int count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const uint32_t rgb = RgbAt(picture, x, y);
            const int r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
            count += g > 0x58 && b > 0x58 && std::abs(g - b) < 24 && g > r + 12;
        }
    return count;
}

Feet FindFeet(const VDib& picture)
{
    long sum = 0, count = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (IsRed(RgbAt(picture, x, y))) {
                sum += x;
                ++count;
            }
    const int middle = count ? int(sum / count) : 0;
    Feet feet;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (IsRed(RgbAt(picture, x, y)))
                (x < middle ? feet.leftRow : feet.rightRow) = y;
    return feet;
}

class GolferPictures : public GolferFixture {
protected:
    /// Draws the golfer from in front of him, looking along +z at his stance point.
    VDib Draw(const char* name)
    {
        const Vec3 stance = player->Slot(0).transform.translation;
        Matrix43 camera;
        camera.translation = stance + Vec3{0, 3, -12};
        app.View().SetViewMatrix(camera);
        app.View().UpdateProjection();
        app.NextFrame(kGrey);
        player->Render();
        for (VModel* model : {player->Model(0)->GetModel(), club})
            model->RenderFrames(app.View(), false);
        VDib picture = app.Capture();
        const char* folder = std::getenv("SCENE_PICTURES");
        std::filesystem::path path = std::filesystem::path(folder ? folder : ::testing::TempDir()) / name;
        WritePngFile(path.string(), picture);
        return picture;
    }
};

TEST_F(GolferPictures, AtAddressTheFeetFollowTheGroundOnFlatGroundAndOnASlope)
{
    StartTurn();
    Run(0.1f);
    const VDib flat = Draw("golfer_flat.png");
    const Feet level = FindFeet(flat);
    ASSERT_GE(level.leftRow, 0) << "a foot is drawn";
    ASSERT_GE(level.rightRow, 0);
    EXPECT_LE(std::abs(level.leftRow - level.rightRow), 1) << "both feet on one level";

    LayCourse(10);
    StartTurn();
    Run(0.1f);
    const VDib sloped = Draw("golfer_slope10.png");
    const Feet tilted = FindFeet(sloped);
    ASSERT_GE(tilted.leftRow, 0);
    ASSERT_GE(tilted.rightRow, 0);
    EXPECT_GE(tilted.leftRow - tilted.rightRow, 3) << "the foot down the slope stands lower";
}

TEST_F(GolferPictures, TheSwingDrawsItsLightTrailThroughTheImpact)
{
    StartTurn();
    Run(0.1f);
    EXPECT_EQ(CountTrail(Draw("golfer_address.png")), 0) << "no trail before the swing";

    round.gauge.impactGrade = 4;
    float impact = -1;
    player->OnMessage(MakeMessage<PM_PLAYER_CHOOSE_SWING>(&impact, 0u));
    player->OnMessage(MakeMessage<PM_PLAYER_SWING>());
    // Frame by frame, as the round does, so that the club's frames move between the trail's samples.
    for (int step = 0; step < 33; ++step) {
        player->Update(app.Step());
        player->Render();
    }
    ASSERT_TRUE(player->TrailOn());
    EXPECT_GT(CountTrail(Draw("golfer_trail.png")), 200) << "the club leaves its streak just past the ball";
}

} // namespace
