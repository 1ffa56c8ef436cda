// The sample course compiles to hole files whose every section the game's layout finds, with land models that the
// game's model loader reads to exactly as many corners as the files colour.
#include "devkit/courses/course_compiler.h"

#include "base/color.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/images/image_writers.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/shared_models.h"
#include "round/course/hole_file.h"
#include "round/data/surface_classes.h"
#include "support/engine/engine_rig.h"
#include "support/model/model_rig.h"
#include "tests/devkit/courses/hole_file_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// The meshes of a land model as the loader made them. The pointers are borrowed from the model,
// which must outlive this. Corners are indices, not distinct vertices: two triangles that share an
// edge have six corners, and the colour block holds a colour for each of the six.
struct LoadedLand {
    std::vector<const VMesh*> meshes; ///< In the frame order of the colour block.
    size_t corners = 0;
};

// Walks the frames in ForEach order and the meshes of each in their stored order.
// ColoursEachMeshOfTheLandInTheOrderTheLoaderMakesThem relies on this order to find where the
// colours of a mesh begin.
LoadedLand Meshes(VModel& model)
{
    LoadedLand land;
    model.RootFrame()->ForEach([&](const VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            land.meshes.push_back(mesh.get());
            land.corners += mesh->indices.size();
        }
    });
    return land;
}

// Reads up to the first zero byte, so the offset must lie inside the file and a zero must follow
// it.
std::string TextAt(ByteSpan file, size_t offset)
{
    return reinterpret_cast<const char*>(&file[offset]);
}

// Compiles the meadow afresh for each test and mounts its files, so that LoadModel and the texture
// lookups find them by name. The hole files and the property file are also read straight from
// m_course.
class MeadowCourse : public testing::Test {
protected:
    void SetUp() override
    {
        m_course = CompileCourse(ZELVO_COURSE_SOURCES, "meadow.txt");
        for (const NamedBytes& file : m_course.files)
            m_rig.content.Mount({file});
    }

    CompiledCourse m_course;
    ModelRig<> m_rig;
};

} // namespace

TEST_F(MeadowCourse, EveryHoleIsAWholeFileOfItsPar)
{
    ASSERT_EQ(m_course.holes.size(), 3u);
    const uint8_t pars[] = {4, 3, 5};
    for (size_t hole = 0; hole < 3; ++hole) {
        SCOPED_TRACE(FormatText("hole %d", static_cast<int>(hole) + 1));
        const Bytes& file = m_course.holes[hole];
        const std::string landName = FormatText("meadow_%02d_land.pet", static_cast<int>(hole) + 1);
        VModel* land = LoadModel(Resources(), landName);
        ASSERT_NE(land, nullptr) << "the game cannot load the land model";
        // The corner count comes from the loaded model and not from the compiler. FindSections
        // accepts it only if the sections then add up to the file's exact size: one corner too
        // many or too few moves the trailer by four bytes and gives nothing.
        const std::optional<HoleFileLayout> layout = FindSections(file, Meshes(*land).corners);
        ASSERT_TRUE(layout) << "the colour block does not match the land model as the game loads it";

        EXPECT_EQ(layout->counts[1], 113);
        // The par is the first byte of the trailer.
        EXPECT_EQ(file[layout->trailer], pars[hole]);
        EXPECT_EQ(TextAt(file, layout->terrain + 8), landName);
        // The game finds the class of each texture through the property file.
        for (int32_t i = 0; i < layout->counts[8]; ++i) {
            const std::string texture = TextAt(file, layout->textures + 32 * i);
            EXPECT_NE(m_course.propertyFile.find("<item>" + texture + "</item>"), std::string::npos) << texture;
        }
    }
    // With no colours counted, the objects and the trailer are placed too early by four bytes for
    // each corner, so the sizes cannot match.
    const std::optional<HoleFileLayout> first = FindSections(m_course.holes[0], 0);
    EXPECT_FALSE(first) << "a reader that miscounts the colours must not find the trailer";
}

TEST_F(MeadowCourse, ColoursEachMeshOfTheLandInTheOrderTheLoaderMakesThem)
{
    const Bytes& file = m_course.holes[0];
    const LoadedLand land = Meshes(*LoadModel(Resources(), "meadow_01_land.pet"));
    const std::optional<HoleFileLayout> layout = FindSections(file, land.corners);
    ASSERT_TRUE(layout);

    // Every picture of the course is one flat colour with grain; the land's corners are that colour, shaded.
    std::map<int, uint32_t> colourOfHandle;
    // The flat base colour of each picture, by the name that the hole file gives it. Textures of
    // the hole that are not listed here are passed over below.
    const std::map<std::string, uint32_t> sourceColours = {
        {"meadow_rough.tga", 0x4a8c3a},  {"meadow_fairway.tga", 0x63b04a}, {"meadow_green.tga", 0x7ccc5c},
        {"meadow_water.tga", 0x3f7fbf},  {"meadow_out.tga", 0x3d6b30},     {"meadow_road.tga", 0x9a958c},
        {"meadow_bunker.tga", 0xe6d59c}, {"meadow_snow.tga", 0xeef3f7},    {"2#meadow_bridge.tga", 0x8b5a2b}};
    for (int32_t i = 0; i < layout->counts[8]; ++i) {
        const std::string texture = TextAt(file, layout->textures + 32 * i);
        if (const auto found = sourceColours.find(texture); found != sourceColours.end())
            colourOfHandle[Resources().LoadTexture(texture)] = found->second;
    }
    // Fewer entries mean that a listed texture is absent from the hole file or that two textures
    // share a handle. Either would make the lookup by mesh below ambiguous.
    ASSERT_EQ(colourOfHandle.size(), sourceColours.size()) << "each texture needs a handle of its own";

    // Shading darkens a colour but keeps the proportions of its channels, so each channel is taken
    // as a share of the sum. The rough 0x4a8c3a and the same at half brightness, 0x25461d, are
    // about 0.004 apart, while that dark rough and the water 0x3f7fbf are about 0.57 apart. The
    // added 1 keeps black from dividing by zero.
    const auto distance = [](uint32_t a, uint32_t b) {
        // Compare hues: scale both to the same brightness first.
        const float sa = static_cast<float>(RedOf(a) + GreenOf(a) + BlueOf(a)) + 1;
        const float sb = static_cast<float>(RedOf(b) + GreenOf(b) + BlueOf(b)) + 1;
        float sum = 0;
        for (auto channel : {RedOf, GreenOf, BlueOf})
            sum += std::abs(static_cast<float>(channel(a)) / sa - static_cast<float>(channel(b)) / sb);
        return sum;
    };
    // Index of the current mesh's first corner in the colour block. After a mesh of 12 corners,
    // the next one's colours start 48 bytes into the block.
    size_t corner = 0;
    for (const VMesh* mesh : land.meshes) {
        const auto own = colourOfHandle.find(mesh->materialTexture);
        if (own != colourOfHandle.end()) {
            // Looks at the first corner of the mesh. If the block were in another order than the
            // meshes, this would be the colour of some other texture.
            const uint32_t stored = U32At(file, layout->colours + 4 * corner);
            EXPECT_EQ(stored >> 24, 0xFFu);
            // The mesh's own colour is among those compared, so the test allows equality: no other
            // picture may be nearer than its own.
            for (const auto& [handle, colour] : colourOfHandle)
                EXPECT_LE(distance(stored, own->second), distance(stored, colour))
                    << "a mesh's corners carry the colours of another texture";
        }
        // Advances for meshes without a listed texture too, as their corners also have colours in
        // the block; skipping them would shift each later mesh.
        corner += mesh->indices.size();
    }
}

// Draws the first hole's land without the rest of the round and checks one pixel above the horizon
// and one on the ground. It compiles the course itself because it needs an EngineRig, which
// renders, in place of the fixture's ModelRig.
TEST(MeadowLand, ShowsItsFairwayDownTheHoleUnderAnEmptySky)
{
    CompiledCourse course = CompileCourse(ZELVO_COURSE_SOURCES, "meadow.txt");
    EngineRig rig(course.files, 320, 240);
    rig.View().SetFieldOfView(kPi / 3);
    rig.View().SetNearFar(2, 3000, true);
    const Vec3 eye{20, 40, 224}, target{700, 0, 228};
    const Vec3 forward = (target - eye).Normalized();
    // The view dips by 40 over a distance of 680, so it is not at right angles to the vertical and
    // the cross product has to be normalized. The second product, of two perpendicular unit
    // vectors, already has length one.
    const Vec3 right = Vec3::Cross({0, 1, 0}, forward).Normalized();
    rig.View().SetViewMatrix({right, Vec3::Cross(forward, right), forward, eye});
    rig.NextFrame();

    VModel& land = *LoadModel(Resources(), "meadow_01_land.pet");
    // The world matrix is set first, as the transforms are worked out from it, and both come
    // before the drawing.
    land.SetWorldMatrix(nullptr, {});
    land.UpdateTransforms(&rig.View());
    land.ApplyLight({VLightKind::Directional, Vec3{0.4f, -1, 0.3f}.Normalized(), 0xFFFFFFFF, 0xFF808080});
    land.RenderFrames(rig.View());
    const VDib picture = rig.Capture();
    // Set MEADOW_PICTURE to a path to keep the picture as a PNG. It is written before the colour
    // checks, so it is there to look at when they fail.
    if (const char* path = std::getenv("MEADOW_PICTURE"))
        WritePngFile(path, picture);

    // Nothing is drawn behind the land, so the sky stays black.
    EXPECT_EQ(RgbAt(picture, 160, 5), 0u) << "the sky";
    const uint32_t fairway = RgbAt(picture, 160, 200);
    // The margin of 20 keeps a grey or barely tinted surface from passing as grass.
    EXPECT_GT(GreenOf(fairway), RedOf(fairway) + 20) << "the fairway before the tee";
    EXPECT_GT(GreenOf(fairway), BlueOf(fairway) + 20);
}

// Reads the compiled files back with the round's own readers, not with the test's layout helper.
// It goes from the surface classes to the objects, tee and pin of each kind, then to texts and
// names, and last to a tee placed inside a box.
TEST_F(MeadowCourse, TheRoundsReadersTakeEveryHoleAndClassAsWritten)
{
    SurfaceClassTable classes;
    std::string error;
    ASSERT_TRUE(classes.LoadClasses(m_course.propertyFile, &error)) << error;
    const struct {
        const char* texture;
        SurfaceKind kind;
        uint8_t pass;
    } textures[] = {
        {"meadow_green.tga", SurfaceKind::Green, 0}, {"meadow_bunker.tga", SurfaceKind::Bunker, 0},
        {"icegrass07_03.dds", SurfaceKind::Ice, 0},  {"meadow_launcher.tga", SurfaceKind::Special, 0},
        {"meadow_out.tga", SurfaceKind::Rough, 2},   {"meadow_reeds.tga", SurfaceKind::Rough, 1},
        {"meadow_water.tga", SurfaceKind::Water, 0}, {"unlisted.tga", SurfaceKind::Rough, 0},
    };
    // Kind and pass are separate: three of the textures are Rough and differ in their pass, 2, 1
    // and 0. A texture that the property file does not list must come out as Rough with pass 0.
    for (const auto& t : textures) {
        const SurfaceClass& surface = classes.Get(classes.FindIndex(t.texture));
        EXPECT_EQ(surface.kind, t.kind) << t.texture;
        EXPECT_EQ(surface.pass, t.pass) << t.texture;
    }

    // Hole 1 has two trees of its own for each variant; the kind decides which stand.
    const struct {
        uint8_t kind;
        size_t objects;
        float teeX;
        float pinX;
    } kinds[] = {{0, 10, 96, 1150}, {1, 11, 96, 1150}, {2, 11, 112, 1125}, {3, 12, 96, 1150}};
    // Kind 2 is the one that moves the tee, from x 96 to 112, and the pin, from 1150 to 1125.
    // Kinds 1 and 2 have 11 objects each and so are told apart by these positions.
    for (const auto& k : kinds) {
        HoleFileImage image;
        ASSERT_EQ(ReadHoleFile(m_course.holes[0], k.kind, image), HoleFileError::None) << int(k.kind);
        EXPECT_EQ(image.objects.size(), k.objects) << int(k.kind);
        const LoadedLand land = Meshes(*LoadModel(Resources(), image.terrain.modelName.View()));
        // The reader keeps the colours as bytes, hence four for each corner.
        EXPECT_EQ(image.cornerColours.size(), 4 * land.corners);

        HoleCheckValues values;
        // The same hole through the second reader, which gives tee, pin and par without a
        // HoleFileImage.
        ASSERT_EQ(ReadHoleCheckValues(m_course.holes[0], k.kind, 1, false, 0, 0, values), HoleFileError::None);
        EXPECT_EQ(values.teeX, k.teeX) << int(k.kind);
        EXPECT_EQ(values.pinX, k.pinX) << "pin choice 1 of kind " << int(k.kind);
        EXPECT_EQ(values.par, 4);
    }

    // Texts with blanks reach the file whole.
    HoleFileImage hole1;
    ASSERT_EQ(ReadHoleFile(m_course.holes[0], 0, hole1), HoleFileError::None);
    const auto hasArea = [&](std::string_view name) {
        return std::ranges::any_of(hole1.areas, [&](const HoleArea& area) { return area.name.View() == name; });
    };
    EXPECT_TRUE(hasArea("sorvelcannon *fx SorvelCannon.seq 0 90 0"));
    EXPECT_TRUE(hasArea("=4 180 10 normal"));
    const auto hasSecondName = [&](std::string_view name) {
        return std::ranges::any_of(hole1.objects,
                                   [&](const HoleObjectRecord& object) { return object.secondName.View() == name; });
    };
    EXPECT_TRUE(hasSecondName("*node lift *stand 2 *move 4"));
    EXPECT_TRUE(hasSecondName("30 15"));
    // The names are compared as bytes, so the _ko literals must have the encoding that the
    // compiler writes.
    for (const char* name : {"중심"_ko, "그리드"_ko, "그리드2"_ko, "끝점"_ko})
        EXPECT_TRUE(std::ranges::any_of(hole1.markers, [&](const HoleMarker& m) { return m.name.View() == name; }));
    EXPECT_TRUE(std::ranges::any_of(hole1.placements, [](const HolePlacement& p) { return p.name == "카메라1"_ko; }));

    // Here the flag is set and 64 and 0 place the tee within the box, whereas the calls above pass
    // false and zeros. The value 64 falls on the middle in x.
    HoleCheckValues boxed;
    ASSERT_EQ(ReadHoleCheckValues(m_course.holes[1], 0, 0, true, 64, 0, boxed), HoleFileError::None);
    EXPECT_EQ(boxed.teeX, 85) << "halfway across the *extra box of hole 2";
    EXPECT_EQ(boxed.teeZ, 130);
    for (const Bytes& hole : m_course.holes) {
        HoleFileImage image;
        EXPECT_EQ(ReadHoleFile(hole, 0, image), HoleFileError::None);
    }
}

namespace {

TEST(SampleCourses, EachGreensCentreMarkerStandsInTheMiddleOfItsGreen)
{
    // The green leans by the ball's offset from this marker across the green; one standing anywhere else tilts the
    // green under a putt by tens of degrees.
    for (const char* source : {"meadow.txt", "tuto.txt"}) {
        const CompiledCourse course = CompileCourse(ZELVO_COURSE_SOURCES, source);
        // A course without holes would pass unseen, as the loop below would not run.
        ASSERT_FALSE(course.holes.empty()) << source;
        for (size_t hole = 0; hole < course.holes.size(); ++hole) {
            SCOPED_TRACE(FormatText("%s hole %d", source, int(hole) + 1));
            HoleFileImage image;
            ASSERT_EQ(ReadHoleFile(course.holes[hole], 0, image), HoleFileError::None);
            HoleCheckValues values;
            // Kind 0 and pin choice 0 match the image read just above, so marker and pin belong to
            // the same variant.
            ASSERT_EQ(ReadHoleCheckValues(course.holes[hole], 0, 0, false, 0, 0, values), HoleFileError::None);
            const auto centre = std::ranges::find_if(
                image.markers, [](const HoleMarker& m) { return m.name.View() == std::string_view("중심"_ko); });
            // Must stop the test here, since the lines below read through the iterator.
            ASSERT_NE(centre, image.markers.end());
            // Every sample green is a disc around its first pin.
            EXPECT_NEAR(centre->position.x, values.pinX, 1.0f);
            EXPECT_NEAR(centre->position.z, values.pinZ, 1.0f);
            const auto green =
                std::ranges::find_if(image.areas, [](const HoleArea& a) { return a.type == HoleArea::kGreen; });
            // A hole without an area of type kGreen is judged by its pin alone. Otherwise the
            // middle of the box counts too: for a box from x 100 to 140 the marker may stand from
            // 119 to 121. Height is not compared.
            if (green != image.areas.end()) {
                EXPECT_NEAR(centre->position.x, (green->box.min.x + green->box.max.x) / 2, 1.0f);
                EXPECT_NEAR(centre->position.z, (green->box.min.z + green->box.max.z) / 2, 1.0f);
            }
        }
    }
}

} // namespace
