// The course background and the lobby's background loading the built sample content on the real device, and the
// pictures that the world scene then draws: the cup cut into the green, the pond's mirror image, the fog, the weather,
// the night hole, the special courses and the lobby's "blue" scene, the same on both device paths. With
// SCENE_PICTURES set the pictures are kept there for a person to see.
#include "base/random.h"
#include "engine/core/common/aim_matrix.h"
#include "engine/core/files/file_layer.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/mesh.h"
#include "engine/model/model.h"
#include "gamedata/tables/game_data_tables.h"
#include "gamedata/tables/golf_data.h"
#include "platform/files.h"
#include "round/course/course_data.h"
#include "round/course/detail_tiles.h"
#include "round/course/golf_bg.h"
#include "round/data/effect_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/scene/model_actor.h"
#include "round/scene/scenery.h"
#include "round/scene/sky.h"
#include "round/scene/water.h"
#include "round/scene/weather.h"
#include "round/scene/world_scene.h"
#include "round/sim/course_collision.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/sample/sample_folder.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"

#include "base/encoding.h"
#include "base/text.h"
#include "round/sim/round_world.h"
#include "tests/support/round_sim/test_round.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

namespace {

struct HoleSpots {
    Vec3 tee, pin;
};
const HoleSpots kHole1{{96, 0, 224}, {1132, 0, 232}};
const HoleSpots kHole3{{96, 0, 256}, {1620, 0, 300}};
const Vec3 kPondCentre{860, -4, 120};

const char* PathName(VVertexProcessing processing)
{
    return processing == VVertexProcessing::Software ? "software" : "buffers";
}

/// Stands in for the slope grid and keeps the grid point that the course background sends it.
class CGridProbe : public IActor {
    DECLARE_CLASS(CGridProbe, IActor);

public:
    void OnMessage(const ActorMessage& message) override
    {
        if (message.code == PM_GRID_SETUP)
            if (const Vec3* centre = Unpack<PM_GRID_SETUP>(message).centre)
                lastCentre = *centre;
    }
    static inline Vec3 lastCentre;
};
REGISTER_ACTOR(CGridProbe);

/// Stands in for the round's effects and keeps the codes that reach them.
class CEffectProbe : public IActor {
    DECLARE_CLASS(CEffectProbe, IActor);

public:
    void OnMessage(const ActorMessage& message) override { codes.push_back(message.code); }
    static inline std::vector<int> codes;
};
REGISTER_ACTOR(CEffectProbe);

/// A round of its own with the sample content installed, into which the backgrounds load as in a task.
class Background : public AppRig {
public:
    Background(VVertexProcessing processing, uint8_t courseNumber)
        : AppRig({}, RigVideo::Real, processing), m_processing(processing)
    {
        installed = sample.Installed() && data.game.GetDataTables().Load();
        data.game.round.course = courseNumber;
        data.game.round.courseData = data.game.GetDataTables().FindCourse(MakeItemId(ItemType::Course, courseNumber));
        installed = installed && data.game.round.courseData;
        Options().GetValues().reflection = true;
        scene = (round.worldScene = MakeSlot<CWorldScene>(&round, TaskServices())).get();
        course.SetOwner(&Resources());
        round.courseData = OwnedSlot<CCourseData>(&course, [](CCourseData*) {});
        round.AllocHoles();
        for (const auto& [number, spots] : {std::pair{1, kHole1}, {3, kHole3}}) {
            round.GetHole(uint8_t(number))->teePosition = spots.tee;
            round.GetHole(uint8_t(number))->pinPosition = spots.pin;
        }
        SeedRandom(17);
    }

    ~Background()
    {
        if (actor)
            actor->OnRelease();
        course.Clear();
        round.sky.reset();
        round.worldScene.reset();
    }

    /// Through the actor, as its task would: init, then the load step.
    bool Load(std::string_view className, uint8_t hole = 1)
    {
        round.holeNumber = hole;
        task.TakeGame(&data.game);
        task.TakeServices(TaskServices());
        task.CreateActor("CGridProbe", kGridActor);
        task.CreateActor("CEffectProbe", kEffectActor);
        CEffectProbe::codes.clear();
        actor = task.CreateActor(className, className);
        if (!installed || !actor)
            return false;
        if (auto* held = dynamic_cast<HeldRound*>(actor))
            held->TakeRound(round);
        actor->OnInit();
        actor->OnLoad();
        return !GetAppState().quitRequested && course.TerrainModel();
    }

    Vec3 Ground(float x, float z) { return WorldOf(round).collision.GetGroundHeight(x, 500, z, false); }

    VDib Draw(const Vec3& eye, const Vec3& target, std::string_view keep = {})
    {
        const Matrix43 camera = VAimMatrix(eye, target);
        SceneCamera() = camera;
        View().SetViewMatrix(camera);
        View().SetNearFar(0.1f, 3000, true);
        NextFrame(0xFF000000);
        scene->Update(0.02f);
        scene->Render(View());
        View().SetDeviceState(0);
        VDib picture = Capture();
        if (const char* folderName = std::getenv("SCENE_PICTURES"); folderName && !keep.empty())
            SavePng(std::string(folderName) + "/" + std::string(keep) + "_" + PathName(m_processing) + ".png");
        return picture;
    }

    SampleFolder sample;
    GameDataRig data;
    TestRound round{data.game}; // outlives the course, whose collision lies in the round's world
    CCourseData course{&round, nullptr};
    CWorldScene* scene = nullptr; ///< The round's.
    CTask task;
    IActor* actor = nullptr;
    bool installed = false;

private:
    VVertexProcessing m_processing;
};

int Brightness(uint32_t rgb)
{
    return int((rgb >> 16) & 0xFF) + int((rgb >> 8) & 0xFF) + int(rgb & 0xFF);
}

/// The mean brightness over every eighth pixel.
int MeanBrightness(const VDib& picture)
{
    int64_t sum = 0, count = 0;
    for (int y = 0; y < picture.Height(); y += 8)
        for (int x = 0; x < picture.Width(); x += 8, ++count)
            sum += Brightness(RgbAt(picture, x, y));
    return count ? int(sum / count) : 0;
}

/// The mean colour of the far ground just below the horizon, straight ahead.
uint32_t BandColour(const VDib& picture)
{
    uint32_t sums[3] = {}, count = 0;
    for (int y = 304; y <= 316; ++y)
        for (int x = 340; x <= 460; ++x, ++count)
            for (int k = 0; k < 3; ++k)
                sums[k] += (RgbAt(picture, x, y) >> (16 - 8 * k)) & 0xFF;
    return (sums[0] / count) << 16 | (sums[1] / count) << 8 | (sums[2] / count);
}

struct Probes {
    uint32_t cupCentre = 0, greenBeside = 0;
    uint32_t pondMirrored = 0, pondPlain = 0;
    uint32_t farFogged = 0, farClear = 0;
    int fine = 0, cloudy = 0;
    size_t tiles = 0;
};

Probes DrawHoleOne(VVertexProcessing processing)
{
    Background bg(processing, 0);
    Probes probes;
    EXPECT_TRUE(bg.Load("CGolfBg"));
    if (!bg.course.TerrainModel())
        return probes;
    probes.tiles = bg.course.DetailTileTextures().size();

    // Straight down onto the pin from a little above: the cup is a dark hole in the middle of the green.
    const Vec3 pin = bg.round.GetHole(1)->pinPosition;
    VDib cup = bg.Draw(pin + Vec3{0.001f, 2.0f, 0}, pin, "cup");
    probes.cupCentre = RgbAt(cup, 400, 300);
    probes.greenBeside = RgbAt(cup, 400, 40);

    // The pond seen from its shore, with and without its mirror image.
    EXPECT_EQ(bg.scene->GetScenery().ripples.size(), 1u);
    const Vec3 shore = kPondCentre + Vec3{0, 30, -90}, pond = kPondCentre;
    // The bridge crosses the middle; the water right of it.
    probes.pondMirrored = RgbAt(bg.Draw(shore, pond, "pond_mirror"), 560, 330);
    bg.scene->SetReflections(false);
    probes.pondPlain = RgbAt(bg.Draw(shore, pond, "pond_plain"), 560, 330);

    // Down the fairway to the far hills: fogged toward the meadow's fog colour, then with the fog pushed away.
    const Vec3 tee = bg.round.GetHole(1)->teePosition;
    const Vec3 eye = tee + Vec3{-30, 24, 0}, far = bg.round.GetHole(1)->pinPosition + Vec3{200, 0, 0};
    probes.farFogged = BandColour(bg.Draw(eye, far, "hole1_tee"));
    bg.View().SetFog(1e6f, 2e6f, bg.scene->FogColour());
    probes.farClear = BandColour(bg.Draw(eye, far));
    bg.scene->LoadFog(false);

    bg.Draw(tee + Vec3{300, 500, 0}, tee + Vec3{500, 0, 0}, "hole1_above");
    bg.scene->SetupWeather(0, true);
    probes.fine = MeanBrightness(bg.Draw(eye, far, "weather0"));
    bg.scene->SetupWeather(1, true);
    probes.cloudy = MeanBrightness(bg.Draw(eye, far, "weather1"));
    for (int weather : {2, 3, 4}) {
        bg.scene->SetupWeather(weather, true);
        for (int i = 0; i < 10; ++i)
            bg.scene->Update(0.1f);
        bg.Draw(eye, far, "weather" + std::to_string(weather));
    }
    return probes;
}

TEST(BackgroundPicture, CutsTheCupMirrorsThePondAndFogsTheDistanceOnBothDevicePaths)
{
    const Probes software = DrawHoleOne(VVertexProcessing::Software);
    const Probes buffers = DrawHoleOne(VVertexProcessing::Hardware);
    for (const Probes* p : {&software, &buffers}) {
        EXPECT_EQ(p->tiles, 1u) << "hole 1 lays its common tile";
        EXPECT_LT(Brightness(p->cupCentre), 150) << std::hex << p->cupCentre << ": the cup should be a dark hole";
        EXPECT_GT(Brightness(p->greenBeside), Brightness(p->cupCentre) + 100) << std::hex << p->greenBeside;
        EXPECT_GT(ColourDistance(p->pondMirrored, p->pondPlain), 20)
            << std::hex << p->pondMirrored << " " << p->pondPlain << ": the mirror image should show";
        // The meadow's fog is a pale blue-white: the fogged distance lies nearer to it than the clear one.
        const uint32_t fog = 0xC8DCEB;
        EXPECT_LT(ColourDistance(p->farFogged, fog), ColourDistance(p->farClear, fog))
            << std::hex << p->farFogged << " " << p->farClear;
        EXPECT_LT(p->cloudy, p->fine) << "a cloudy day darkens the screen";
    }
    EXPECT_LE(ColourDistance(software.cupCentre, buffers.cupCentre), 24);
    EXPECT_LE(ColourDistance(software.pondMirrored, buffers.pondMirrored), 24);
    EXPECT_LE(ColourDistance(software.farFogged, buffers.farFogged), 24);
}

/// The colours and the tile meshes of the terrain as it stands.
struct TerrainState {
    std::vector<uint32_t> colours;
    std::vector<float> tileAlphas;
    size_t meshes = 0;
};

TerrainState TerrainOf(const CCourseData& course)
{
    TerrainState state;
    course.TerrainModel()->RootFrame()->ForEach([&](const VFrame& frame) {
        for (const auto& mesh : frame.meshes) {
            ++state.meshes;
            if ((mesh->stateFlags & kDetailTileFlags) == kDetailTileFlags)
                state.tileAlphas.push_back(mesh->opacity);
            else if (!mesh->litColours.empty())
                state.colours.push_back(mesh->litColours[0]);
        }
    });
    return state;
}

TEST(BackgroundPicture, TheShadowMapOptionSwitchesTheTilesAndLoadsThemWhenTheyWereNotThere)
{
    TerrainState loaded;
    {
        Background withTiles(VVertexProcessing::Software, 0);
        // A dimmed round, so that colours that missed the brightness would show.
        withTiles.round.brightness = 0.8f;
        ASSERT_TRUE(withTiles.Load("CGolfBg"));
        loaded = TerrainOf(withTiles.course);
        ASSERT_EQ(loaded.tileAlphas, std::vector<float>{1.0f});
        withTiles.course.ShowDetailTiles(false);
        EXPECT_EQ(TerrainOf(withTiles.course).tileAlphas, std::vector<float>{0.0f}) << "hidden, and kept";
        withTiles.course.ShowDetailTiles(true);
        EXPECT_EQ(TerrainOf(withTiles.course).tileAlphas, std::vector<float>{1.0f});
    }
    // Loaded without the option, the terrain is loaded again with its tiles when it is switched on, and with the
    // same colours, cup and all.
    Background without(VVertexProcessing::Software, 0);
    without.Options().SetShadowmap(false);
    without.round.brightness = 0.8f;
    ASSERT_TRUE(without.Load("CGolfBg"));
    EXPECT_TRUE(TerrainOf(without.course).tileAlphas.empty());
    without.Options().SetShadowmap(true);
    without.course.ShowDetailTiles(true);
    const TerrainState rebuilt = TerrainOf(without.course);
    EXPECT_EQ(rebuilt.tileAlphas, std::vector<float>{1.0f});
    EXPECT_EQ(rebuilt.meshes, loaded.meshes) << "the tile and the cup are there again";
    EXPECT_EQ(rebuilt.colours, loaded.colours) << "the rebuilt terrain keeps the loaded colours";
    EXPECT_EQ(without.scene->FindModelValue(without.course.Terrain().modelName.View()), without.course.TerrainModel());
}

TEST(BackgroundPicture, TheGridPointIsTheGridMarkerOnTheGroundOrElseThePin)
{
    Background bg(VVertexProcessing::Software, 0);
    ASSERT_TRUE(bg.Load("CGolfBg"));
    const Vec3 marker = bg.course.FindGroup("그리드2"_ko)->position;
    EXPECT_NEAR(CGridProbe::lastCentre.x, marker.x, 1e-3f) << "a course of kind 0 takes the second grid marker";
    EXPECT_NEAR(CGridProbe::lastCentre.y, bg.Ground(marker.x, marker.z).y, 1e-3f) << "on the ground";
    // Without grid markers the pin stands in, where the grid would have dropped a missing marker at the origin.
    std::erase_if(bg.course.markers, [](const HoleMarker& m) { return Contains(m.name.View(), "그리드"_ko); });
    static_cast<CGolfBg&>(*bg.actor).SetupHole();
    const Vec3 pin = bg.round.GetHole(1)->pinPosition;
    EXPECT_NEAR(CGridProbe::lastCentre.x, pin.x, 1e-3f);
    EXPECT_NEAR(CGridProbe::lastCentre.z, pin.z, 1e-3f);
}

TEST(BackgroundPicture, TheAwardHoleTakesTheRankSceneAndHidesTheHoleMarker)
{
    Background bg(VVertexProcessing::Software, 0);
    ASSERT_TRUE(bg.Load("CGolfBg"));
    bg.actor->OnMessage(MakeMessage<BG_LOAD_AWARD_HOLE>());
    EXPECT_EQ(bg.course.FileName(), "meadow_rank.gbin");
    EXPECT_EQ(CEffectProbe::codes, std::vector<int>{EM_MARKER_HIDE});
}

TEST(BackgroundPicture, AHoleThatDoesNotLoadEndsTheRoundAndNotTheGame)
{
    Background bg(VVertexProcessing::Software, 0);
    ASSERT_TRUE(bg.Load("CGolfBg"));
    bg.task.CreateActor("CEffectProbe", kGolfRuleActor);
    CourseData missing = *bg.data.game.round.courseData;
    missing.fileStem = "nosuch";
    bg.data.game.round.courseData = &missing;
    for (const ActorMessage& message : {MakeMessage<BG_LOAD_AWARD_HOLE>(), MakeMessage<BG_RELOAD_HOLE>()}) {
        CEffectProbe::codes.clear();
        bg.actor->OnMessage(message);
        EXPECT_FALSE(GetAppState().quitRequested) << message.code;
        EXPECT_THAT(CEffectProbe::codes, testing::Contains(PM_HOLE_NOT_LOADED)) << message.code;
    }
}

TEST(BackgroundPicture, DrawsTheNightHoleTheSpecialCoursesAndTheLobby)
{
    for (const VVertexProcessing processing : {VVertexProcessing::Software, VVertexProcessing::Hardware}) {
        {
            Background bg(processing, 0);
            ASSERT_TRUE(bg.Load("CGolfBg", 3));
            EXPECT_EQ(bg.round.dayFlag, 0) << "hole 3 is a night hole";
            const Vec3 tee = bg.round.GetHole(3)->teePosition;
            bg.Draw(tee + Vec3{-30, 24, 0}, bg.round.GetHole(3)->pinPosition, "hole3_night");
        }
        std::map<int, size_t> meshes;
        for (const uint8_t number : {8, 9, 10, 11}) {
            Background bg(processing, number);
            ASSERT_TRUE(bg.Load("CGolfBg")) << int(number);
            meshes[number] = TerrainOf(bg.course).meshes;
            bg.scene->SetupWeather(0, true);
            const bool hasElement = bg.scene->GetScenery().weather || bg.scene->GetScenery().flowers;
            EXPECT_EQ(hasElement, number != 10) << int(number) << ": 8 and 9 glow, 11 has flowers";
            if (const auto* flowers = static_cast<const CFlowerField*>(bg.scene->GetScenery().flowers.get())) {
                ASSERT_FALSE(flowers->Flowers().empty());
                EXPECT_NE(flowers->Flowers().front().actor->GetModel(), nullptr) << "the flowers' models load";
            }
            for (int i = 0; i < 5; ++i)
                bg.scene->Update(0.1f);
            const Vec3 tee = bg.round.GetHole(1)->teePosition;
            const VDib picture =
                bg.Draw(tee + Vec3{-30, 24, 0}, bg.round.GetHole(1)->pinPosition, "course" + std::to_string(number));
            EXPECT_GT(MeanBrightness(picture), 60) << int(number);
        }
        EXPECT_EQ(meshes[8] + 1, meshes[10]) << "course 8 cuts only greens of igrass02.dds, which the meadow lacks";
        {
            Background bg(processing, 0);
            ASSERT_TRUE(bg.Load("dvLobbyBg"));
            EXPECT_NE(bg.round.sky, nullptr);
            const VDib lobby = bg.Draw({60, 60, 224}, {600, 20, 224}, "lobby_blue");
            const uint32_t sky = RgbAt(lobby, 400, 40);
            EXPECT_GT(sky & 0xFF, ((sky >> 16) & 0xFF) + 30) << std::hex << sky << ": the blue sky stands behind";

            // Message 3 builds the whole scene again, with a new sky in the old one's place, and starts the task.
            bg.actor->OnMessage(MakeMessage<LBG_SET_SKY_TINT>(0xFF808080u));
            EXPECT_EQ(bg.round.sky->tint, 0xFF808080u);
            bg.actor->OnMessage(MakeMessage<LBG_RELOAD>());
            ASSERT_NE(bg.round.sky, nullptr);
            EXPECT_EQ(bg.round.sky->tint, 0xFFFFFFFFu) << "a new sky";
            EXPECT_NE(bg.course.TerrainModel(), nullptr);
            EXPECT_EQ(bg.course.FileName(), "blue_rank.gbin");
        }
    }
}

} // namespace
