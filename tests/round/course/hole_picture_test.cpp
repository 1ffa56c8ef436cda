// Hole 1 of the built sample course drawn by the world scene on the real device, with its sky and shadows, on the
// software path and on the buffered path alike. With SCENE_PICTURES set the pictures are kept there for a person to
// see.
#include "engine/core/common/aim_matrix.h"
#include "round/data/scene_camera.h"
#include "support/round_scene/hole_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr Vec3 kTee = MeadowHoleScene::kTee;
constexpr Vec3 kPin = MeadowHoleScene::kPin;

std::string PictureName(std::string_view view, VVertexProcessing processing)
{
    return std::string(view) + (processing == VVertexProcessing::Software ? "_software.png" : "_buffers.png");
}

/// The hole, and the pictures of it kept for a person to see.
class HoleScene : public MeadowHoleScene {
public:
    using MeadowHoleScene::MeadowHoleScene;

    /// Into the folder that SCENE_PICTURES names, if it names one.
    void Keep(const std::string& name)
    {
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            SavePng(std::string(folder) + "/" + name);
    }

    /// One frame from the eye toward the target.
    VDib Draw(const Vec3& eye, const Vec3& target)
    {
        const Matrix43 camera = VAimMatrix(eye, target);
        SceneCamera() = camera;
        View().SetViewMatrix(camera);
        View().SetNearFar(2, 3000, true);
        NextFrame(0xFF000000);
        scene->Update(0.02f);
        scene->Render(View());
        View().SetDeviceState(0);
        return Capture();
    }
};

struct Pictures {
    VDib fromTee, unfogged, fogSwitchedOff, fromAbove, unshadowed, shadowsSwitchedOff, sun, sunless, tree;
    uint32_t fogColour = 0;
};

Pictures DrawHole(VVertexProcessing processing)
{
    HoleScene hole(processing);
    EXPECT_TRUE(hole.installed);
    EXPECT_TRUE(hole.loaded);
    EXPECT_NE(hole.caster, nullptr);
    EXPECT_EQ(hole.scene->StaticBuffers(), processing != VVertexProcessing::Software);
    if (!hole.loaded || !hole.caster)
        return {};
    const Vec3 tee = hole.Ground(kTee.x, kTee.z);
    Pictures pictures;
    pictures.fromTee = hole.Draw(tee + Vec3{-30, 24, 0}, hole.Ground(kPin.x, kPin.z));
    hole.Keep(PictureName("hole1_tee", processing));
    // The same without fog, which then starts far beyond the course.
    hole.Video().SetFog(1e5f, 2e5f, 0xFFFFFF);
    pictures.unfogged = hole.Draw(tee + Vec3{-30, 24, 0}, hole.Ground(kPin.x, kPin.z));
    hole.scene->ApplyFog();
    pictures.fogColour = hole.scene->FogColour();
    // The scene's own fog switch, as a vortex of the full effects throws it.
    hole.scene->SetFogEnabled(false);
    pictures.fogSwitchedOff = hole.Draw(tee + Vec3{-30, 24, 0}, hole.Ground(kPin.x, kPin.z));
    hole.Keep(PictureName("hole1_tee_nofog", processing));
    hole.scene->ApplyFog();
    const Vec3 above = tee + Vec3{40, 160, 10}, below = tee + Vec3{42, 0, 11};
    pictures.fromAbove = hole.Draw(above, below);
    hole.Keep(PictureName("hole1_above", processing));
    // A static tree of the hole, which the buffered path draws in its batch of static models.
    const Vec3 tree = hole.Ground(700, 300);
    pictures.tree = hole.Draw(tree + Vec3{-70, 20, 0}, tree + Vec3{0, 12, 0});
    hole.Keep(PictureName("hole1_tree", processing));
    EXPECT_EQ(hole.scene->FindEntry("StaticPetGrp") != nullptr, processing != VVertexProcessing::Software);

    // Toward the flare marker's sun, which only fine weather shows.
    const Vec3 eye = tee + Vec3{0, 20, 0};
    pictures.sun = hole.Draw(eye, eye + Vec3{900, 600, -400});
    hole.Keep(PictureName("hole1_sun", processing));
    hole.data.game.round.weather = Weather::Rain;
    pictures.sunless = hole.Draw(eye, eye + Vec3{900, 600, -400});
    hole.data.game.round.weather = Weather::Fine;
    // The weather's and the options' switch, which the hole overview throws too.
    hole.shadows->SetMode(false);
    pictures.shadowsSwitchedOff = hole.Draw(above, below);
    hole.Keep(PictureName("hole1_above_noshadow", processing));
    hole.shadows->SetMode(true);
    hole.shadows->SetActive(false);
    pictures.unshadowed = hole.Draw(above, below);
    return pictures;
}

/// How many pixels of the second picture are darker than the first's by more than `by` in green, and the mean row
/// of those pixels.
std::pair<int, int> DarkenedPixels(const VDib& lit, const VDib& shaded, int by)
{
    int count = 0, rows = 0;
    for (int y = 0; y < lit.Height(); ++y) {
        for (int x = 0; x < lit.Width(); ++x) {
            if (int((RgbAt(lit, x, y) >> 8) & 0xFF) - int((RgbAt(shaded, x, y) >> 8) & 0xFF) > by) {
                ++count;
                rows += y;
            }
        }
    }
    return {count, count ? rows / count : 0};
}

/// The largest colour distance between two pictures over a band of rows, at every fourth pixel.
int LargestDistance(const VDib& a, const VDib& b, int firstRow, int lastRow)
{
    int largest = 0;
    for (int y = firstRow; y <= lastRow; y += 4)
        for (int x = 0; x < a.Width(); x += 4)
            largest = std::max(largest, ColourDistance(RgbAt(a, x, y), RgbAt(b, x, y)));
    return largest;
}

TEST(HolePicture, ShowsTheSkyAndTheShadowsTheSameOnBothDevicePaths)
{
    const Pictures software = DrawHole(VVertexProcessing::Software);
    const Pictures buffers = DrawHole(VVertexProcessing::Hardware);
    ASSERT_GT(software.fromTee.Width(), 0);
    ASSERT_GT(buffers.fromTee.Width(), 0);

    for (const Pictures* pictures : {&software, &buffers}) {
        // The top rows are the sky's blue, the bottom rows the green of the land.
        const uint32_t sky = RgbAt(pictures->fromTee, 400, 60);
        EXPECT_GT(sky & 0xFF, ((sky >> 16) & 0xFF) + 40) << std::hex << sky << ": the sky should be blue";
        const uint32_t land = RgbAt(pictures->fromTee, 400, 590);
        EXPECT_GT((land >> 8) & 0xFF, (land & 0xFF) + 40) << std::hex << land << ": the land should be green";

        // The fog pales the far fairway toward its colour and leaves the near ground as it is.
        const uint32_t fog = pictures->fogColour;
        EXPECT_LT(ColourDistance(RgbAt(pictures->fromTee, 400, 306), fog) + 20,
                  ColourDistance(RgbAt(pictures->unfogged, 400, 306), fog))
            << std::hex << RgbAt(pictures->fromTee, 400, 306) << " " << RgbAt(pictures->unfogged, 400, 306);
        EXPECT_LE(ColourDistance(RgbAt(pictures->fromTee, 400, 590), RgbAt(pictures->unfogged, 400, 590)), 6);
        EXPECT_LE(ColourDistance(RgbAt(pictures->fogSwitchedOff, 400, 306), RgbAt(pictures->unfogged, 400, 306)), 6)
            << "the switch draws the far fairway as if the fog began beyond it";

        // The caster's shadow darkens a patch of ground below it, seen from above, and nothing else.
        const auto [darkened, meanRow] = DarkenedPixels(pictures->unshadowed, pictures->fromAbove, 12);
        EXPECT_GT(darkened, 200) << "the shadow should cover a patch of ground";
        EXPECT_LT(darkened, 20000);
        EXPECT_GT(meanRow, 300) << "the shadow falls away from the sun, below the caster in this view";
        EXPECT_LE(LargestDistance(pictures->shadowsSwitchedOff, pictures->unshadowed, 0, 599), 0)
            << "either switch takes the whole shadow away";

        // The sun, its halo and its rays brighten the middle of the sky.
        int brighter = 0;
        for (int y = 250; y < 350; ++y)
            for (int x = 350; x < 450; ++x)
                brighter += ColourDistance(RgbAt(pictures->sun, x, y), RgbAt(pictures->sunless, x, y)) > 30;
        EXPECT_GT(brighter, 100) << "the sun should shine in fine weather only";
    }

    // Above the horizon and on the near ground, where no fog differs, the two paths agree.
    EXPECT_LE(LargestDistance(software.fromTee, buffers.fromTee, 0, 150), 12);
    EXPECT_LE(LargestDistance(software.fromTee, buffers.fromTee, 460, 599), 16);
    EXPECT_LE(LargestDistance(software.fromAbove, buffers.fromAbove, 0, 599), 16);
    EXPECT_LE(LargestDistance(software.tree, buffers.tree, 0, 599), 24);
}

} // namespace
