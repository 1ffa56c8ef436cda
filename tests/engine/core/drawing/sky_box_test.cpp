/*
 * Loads sky boxes from generated one-colour bitmaps and checks them in two ways. The fixture tests
 * read the recorded draw calls for size, flags, textures and texture coordinates, while the last
 * test draws through a full rig and compares pixels of the captured picture. A face is known
 * throughout by its place in the suffix list, which ties together its file name, its colour and
 * its texture slot.
 */
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/drawing/drawing_checks.h"
#include "engine/core/render/sky_box.h"
#include "support/content/test_bitmaps.h"
#include "support/engine/engine_rig.h"

#include <cmath>
#include <cstdlib>

namespace {

// The place in this list is the face number given to Texture(), and kFaceColours follows the same
// order. Reordering one list alone would make the pixel test expect the wrong colours.
constexpr std::array<const char*, 6> kSuffixes = {"ft", "bk", "lf", "rt", "dn", "up"};
constexpr std::array<uint32_t, 6> kFaceColours = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                                  0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};

/// A sky of one colour per face, leaving out the faces named.
std::vector<NamedBytes> SkyFiles(std::string_view base, std::initializer_list<std::string_view> missing = {})
{
    std::vector<NamedBytes> files;
    for (size_t face = 0; face < kSuffixes.size(); ++face)
        if (std::find(missing.begin(), missing.end(), kSuffixes[face]) == missing.end())
            files.push_back({"data/" + std::string(base) + kSuffixes[face] + ".bmp",
                             EncodeBmp(SolidImage(16, 16, kFaceColours[face], 24))});
    return files;
}

// Holds one complete sky and two with a gap: "nosky_" lacks the last face in load order, "dark_"
// the first.
class SkyBoxes : public RecordedDrawing {
protected:
    SkyBoxes() : RecordedDrawing(Merge(SkyFiles("sky_"), SkyFiles("nosky_", {"up"}), SkyFiles("dark_", {"ft"}))) {}

    static std::vector<NamedBytes> Merge(std::vector<NamedBytes> a, const std::vector<NamedBytes>& b,
                                         const std::vector<NamedBytes>& c)
    {
        a.insert(a.end(), b.begin(), b.end());
        a.insert(a.end(), c.begin(), c.end());
        return a;
    }

    // Loads into a box directly, because CreateSkyBox hands back null after a failure and leaves
    // nothing to inspect. Here the caller still gets the box with whatever was loaded before the
    // failure.
    std::unique_ptr<VSkyBox> Partial(std::string_view base, int expected)
    {
        auto sky = std::make_unique<VSkyBox>();
        sky->SetOwner(&content.Manager());
        EXPECT_EQ(sky->Load(base), expected) << base;
        return sky;
    }
};

TEST_F(SkyBoxes, EveryFaceIsDrawnFromInsideWithItsTextureWithinTheFarPlane)
{
    view.SetNearFar(1, 1600);
    const std::unique_ptr<VSkyBox> sky = content.Manager().CreateSkyBox("sky_");
    ASSERT_NE(sky, nullptr);
    for (const bool white : {true, false}) {
        sky->Draw(view, 0, white ? 0xFFFFFFFF : 0x80FFFFFF);
        // The far plane at 1600 gives 1600 / 1.8 = 888.89. A corner of the cube is then 888.89 *
        // sqrt(3) = 1539.6 away, still nearer than the far plane, so no corner is cut off.
        EXPECT_NEAR(sky->Size(), 888.89f, 0.01f);
        EXPECT_NEAR(sky->Size() * std::sqrt(3.0f), 1539.6f, 0.1f);
        const std::vector<RecordedDraw> draws = TakeDraws();
        // Looking along z, a view of 90 degrees sees the front face and the two beside it, which the near plane cuts.
        ASSERT_EQ(draws.size(), 3u);
        for (size_t i = 0; i < draws.size(); ++i) {
            // Draws 0, 1 and 2 belong to faces 0, 2 and 3. Face 1 lies behind the camera and is
            // skipped.
            const size_t face = i == 0 ? 0 : i + 1;
            EXPECT_EQ(draws[i].flags & Prim::kTextureMask, static_cast<uint32_t>(sky->Texture(face))) << face;
            // Only full opaque white lets the vertex colour be ignored. With 0x80FFFFFF the alpha
            // matters, so the flag has to be absent.
            EXPECT_EQ((draws[i].flags & Prim::kIgnoreColour) != 0, white);
            for (const VVertex& corner : draws[i].vertices) {
                // The inset from the texture's edge is 1/512 even though these bitmaps are 16
                // pixels wide, so it does not depend on the image size.
                EXPECT_GE(corner.u, 1.0f / 512 - 1e-6f);
                EXPECT_LE(corner.u, 511.0f / 512 + 1e-6f);
                EXPECT_LE(corner.depth, 1.0f);
            }
        }
        // The front face reaches the edges of the view: it is sampled from inset edge to inset edge across.
        EXPECT_NEAR(draws[0].vertices.at(0).u, 511.0f / 512, 1e-6f);
        EXPECT_NEAR(draws[0].vertices.at(2).u, 1.0f / 512, 1e-6f);
    }
}

TEST_F(SkyBoxes, AMissingFaceFailsTheLoadAndKeepsTheFacesBeforeIt)
{
    EXPECT_EQ(content.Manager().CreateSkyBox("nosky_"), nullptr);
    const std::unique_ptr<VSkyBox> sky = Partial("nosky_", 1);
    for (size_t face = 0; face < 5; ++face)
        EXPECT_NE(sky->Texture(face), 0) << kSuffixes[face];
    EXPECT_EQ(sky->Texture(5), 0);
    // The third row is the direction of view, here +y, which brings the missing top face into
    // sight.
    view.SetViewMatrix({{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {}});
    view.UpdateProjection();
    sky->Draw(view, 0, 0xFFFFFFFF);
    const std::vector<RecordedDraw> draws = TakeDraws();
    // The texture handle sits in the bits under kTextureMask, so zero there means that no texture
    // is bound.
    const auto untextured = [](const RecordedDraw& draw) { return (draw.flags & Prim::kTextureMask) == 0; };
    EXPECT_EQ(std::count_if(draws.begin(), draws.end(), untextured), 1) << "looking up, the top is drawn untextured";

    Partial("dark_", 1)->Draw(view, 0, 0xFFFFFFFF);
    EXPECT_TRUE(TakeDraws().empty()) << "without a front face nothing is drawn";
    // A name one character over the limit has to be refused as well. The check is inside Partial,
    // so the returned box can be dropped.
    Partial(std::string(VSkyBox::kMaxBaseName + 1, 'a'), 1);
}

TEST(SkyBoxPicture, TheCameraSeesTheFaceItLooksAt)
{
    EngineRig rig(SkyFiles("sky_"), 320, 240);
    const std::unique_ptr<VSkyBox> sky = Resources().CreateSkyBox("sky_");
    ASSERT_NE(sky, nullptr);
    // The first camera is moved but not turned and must still see plain front colour, since the
    // sky stays centred on the viewer.
    const struct {
        const char* what;
        Matrix43 camera;
        uint32_t colour;
    } cases[] = {
        {"ahead", Matrix43::Translation({100, 20, -300}), kFaceColours[0]},
        {"turned", Matrix43::Rotation(Axis::Y, 0.5f) * Matrix43::Rotation(Axis::X, -0.3f), kFaceColours[0]},
        {"behind", {{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}, {}}, kFaceColours[1]},
        {"up", {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {}}, kFaceColours[5]},
        {"down", {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {}}, kFaceColours[4]},
    };
    for (const auto& c : cases) {
        rig.View().SetNearFar(1, 1600, true);
        rig.View().SetViewMatrix(c.camera);
        rig.View().UpdateProjection();
        rig.NextFrame();
        sky->Draw(rig.View(), 0, 0xFFFFFFFF);
        // Comparing the pointers is enough, as both come from the same table entry. The picture is
        // written only if the environment variable names a path.
        if (const char* path = std::getenv("SKY_BOX_PICTURE"); path && c.what == cases[1].what) {
            ASSERT_TRUE(rig.SavePng(path));
        }
        const VDib picture = rig.Capture();
        EXPECT_LE(ColourDistance(RgbAt(picture, 160, 120), c.colour & 0xFFFFFF), 8) << c.what;
        // The turned camera is left out. Its turn of 0.5 radians, about 29 degrees, keeps the
        // front face at the centre, being less than the 45 degrees to that face's edge, but a
        // corner of the picture may show a neighbour.
        if (c.what != cases[1].what) {
            EXPECT_LE(ColourDistance(RgbAt(picture, 20, 20), c.colour & 0xFFFFFF), 8)
                << c.what << ": it fills the view";
        }
    }
}

} // namespace
