// How the world scene chooses its weather element and flowers by the course and the weather, and when it switches the
// shadows.
#include "round/scene/scenery.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/weather.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

enum class Element { None, Sprites, Sprites2, Rain, Shade };

// Tells the kind by dynamic_cast, which also accepts derived classes. Sprites2 is asked for before
// Sprites, so that it could not be reported as the plainer kind if it derives from it. None stands
// for a null element and for a class not listed here.
Element KindOf(const ISceneryElement* element)
{
    if (!element)
        return Element::None;
    if (dynamic_cast<const CAmbientSprites2*>(element))
        return Element::Sprites2;
    if (dynamic_cast<const CAmbientSprites*>(element))
        return Element::Sprites;
    if (dynamic_cast<const CRain*>(element))
        return Element::Rain;
    return dynamic_cast<const CWeatherShade*>(element) ? Element::Shade : Element::None;
}

// The members are built before the constructor's body runs, so the round already holds the game
// data when the course and weather are written, and has to see them there.
struct WeatherRig {
    explicit WeatherRig(uint8_t course)
    {
        app.Options().GetValues().characterShadows = true;
        data.game.round.course = course;
        data.game.round.weather = Weather::Fine;
    }
    const CWorldScene::Scenery& Scenery() const { return scene.GetScenery(); }

    AppRig app{{}, RigVideo::DrawsNothing};
    GameDataRig data;
    TestRound round{data.game};
    // The initialiser fills the round's slot and keeps a reference to what is in it, so the
    // reference is good only while the slot is not refilled.
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(Resources(), true));
    CWorldScene& scene = *(round.worldScene = MakeSlot<CWorldScene>(&round, app.TaskServices()));
};

TEST(WeatherSetup, ChoosesTheElementByTheCourseAndTheWeather)
{
    // In these rows the shadows stop for weather 1 to 3 and stay for 0 and 4, whatever the course.
    // Weather 2 brings rain on courses 0 and 11 but sprites on 8, and flowers appear only on 11 in
    // weather 0.
    const struct {
        uint8_t course;
        int weather;
        Element element;
        bool flowers;
        bool shadows;
    } cases[] = {
        {0, 1, Element::Shade, false, false},
        {0, 2, Element::Rain, false, false},
        {0, 3, Element::Sprites2, false, false},
        {0, 4, Element::Sprites2, false, true},
        {8, 0, Element::Sprites, false, true},
        {8, 2, Element::Sprites2, false, false},
        {8 | 0x80, 3, Element::Sprites2, false, false},
        {9, 0, Element::Sprites2, false, true},
        {11, 0, Element::None, true, true},
        {11, 2, Element::Rain, false, false},
    };
    for (const auto& c : cases) {
        WeatherRig rig(c.course);
        // Forced, because the rig starts in fine weather and the rows with weather 0 would
        // otherwise count as no change.
        rig.scene.SetupWeather(c.weather, true);
        EXPECT_EQ(KindOf(rig.Scenery().weather.get()), c.element) << int(c.course) << " " << c.weather;
        EXPECT_EQ(rig.Scenery().flowers != nullptr, c.flowers) << int(c.course) << " " << c.weather;
        EXPECT_EQ(rig.shadows.IsDrawing(), c.shadows) << int(c.course) << " " << c.weather;
        EXPECT_EQ(int(rig.data.game.round.weather), c.weather) << "the room keeps the weather";
    }
}

TEST(WeatherSetup, KeepsWhatItHasForTheSameWeatherUnlessForced)
{
    {
        // The inner block ends this rig before the one for the glow course is built, so the two
        // never exist together.
        WeatherRig rig(0);
        rig.scene.SetupWeather(2, false);
        // The address is kept to tell a retained element from one built again.
        const ISceneryElement* rain = rig.Scenery().weather.get();
        ASSERT_EQ(KindOf(rain), Element::Rain);
        rig.scene.SetupWeather(2, false);
        EXPECT_EQ(rig.Scenery().weather.get(), rain);
        rig.scene.SetupWeather(0, false);
        EXPECT_EQ(rig.Scenery().weather, nullptr) << "fine weather takes the rain away";
        EXPECT_TRUE(rig.shadows.IsDrawing());
    }

    // On the glow course the sprites stay through the lobby's sparkles, and so do the shadows as they were.
    WeatherRig glow(9);
    glow.scene.SetupWeather(2, false);
    const ISceneryElement* sprites = glow.Scenery().weather.get();
    ASSERT_EQ(KindOf(sprites), Element::Sprites2);
    EXPECT_FALSE(glow.shadows.IsDrawing());
    // Weather 4 leaves the shadows on when it is set up afresh, as the table above has it; here
    // they stay off because nothing is set up again.
    glow.scene.SetupWeather(4, false);
    EXPECT_EQ(glow.Scenery().weather.get(), sprites);
    EXPECT_FALSE(glow.shadows.IsDrawing());
}

} // namespace
