// The golfer as a person sees him: drawn by the real device and probed, with the pictures kept for a look.
#include "golfer_fixture.h"

#include "engine/core/images/image_writers.h"
#include "engine/model/model.h"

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

} // namespace
