// The world scene's scenery: built from the hole's paths and areas, chosen by the weather and the course, and updated
// each frame.
#include "app/options/options.h"
#include "base/random.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/scene/scenery.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/sky.h"
#include "round/scene/water.h"
#include "round/scene/weather.h"
#include "round/sim/ball_state.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/hole_route.h"
#include "round/sim/round_world.h"

namespace {

// RoomCourseNumber gives 0 when there is no game, which equals none of these three, so such a
// scene gets the plain treatment.
constexpr uint8_t kFlowerCourse = 11;
constexpr uint8_t kGlowCourse = 9;
constexpr uint8_t kSparkCourse = 8;
constexpr int kFine = 0, kCloudy = 1, kRain = 2, kMist = 3, kSparkles = 4;
constexpr float kRouteMarkerStep = 16.0f;

using Kind = EnvironmentRequest::Kind;

/// A scenery element that plays in `round`, if there is one, handed over before it is built.
template <class Element>
std::unique_ptr<Element> MakeFor(RoundDocument* round)
{
    auto element = std::make_unique<Element>();
    if (round)
        element->TakeRound(*round);
    return element;
}

uint8_t RoomCourseNumber(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game ? CourseNumberOf(game->round.course) : 0;
}

int RoomWeather(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game ? int(game->round.weather) : kFine;
}

// Missing options count as effect level 0, which has the most flowers. A higher level means fewer,
// and from level 3 on the count is 0.
int FlowerCount(const COptions* options)
{
    switch (options ? options->GetEffectLevel() : 0) {
    case 0: return 900;
    case 1: return 500;
    case 2: return 200;
    default: return 0;
    }
}

int GlowResetCount()
{
    return 512 + Random() % 512;
}

} // namespace

// Empties what BuildFromCourse fills. The weather and flower elements stay, because SetupWeather
// owns their lifetime.
void CWorldScene::ClearScenery()
{
    m_scenery->sea.reset();
    m_scenery->ripples.clear();
    m_scenery->shoreWaves.clear();
    m_scenery->rivers.clear();
    m_scenery->shoreWaves2.clear();
    m_scenery->markers.Clear();
}

// Can be called again for another hole, since the old elements go first. Without a course the
// scenery stays empty, but the marker sprites and the fog are still set up.
void CWorldScene::BuildFromCourse()
{
    ClearScenery();
    if (m_course) {
        const HoleLayout& layout = m_course->Layout();
        for (const HolePath& path : layout.paths) {
            switch (path.kind) {
            case HolePathKind::InsideOut:
            case HolePathKind::OutsideOut:
                // Both out-of-bounds kinds feed one marker set. Points need the collision, so a
                // layout without one gets no markers.
                if (CCourseCollision* collision = layout.Collision())
                    m_scenery->markers.AddPoints(*collision, path.points);
                break;
            case HolePathKind::Beach: {
                auto waves = MakeFor<CWaterSurface>(FindRound());
                waves->Build(path.points, path.name.View(), 3);
                m_scenery->shoreWaves.push_back(std::move(waves));
                break;
            }
            case HolePathKind::River: {
                auto river = MakeFor<CRiver>(FindRound());
                river->Build(path.points, path.name.View());
                m_scenery->rivers.push_back(std::move(river));
                break;
            }
            case HolePathKind::Sea: {
                // A later sea takes the place of an earlier one.
                auto sea = MakeFor<CSea>(FindRound());
                sea->Load(path.points);
                m_scenery->sea = std::move(sea);
                break;
            }
            case HolePathKind::Wave: {
                auto waves = MakeFor<CWaterSurface2>(FindRound());
                waves->Build(path.points, path.name.View(), 2);
                m_scenery->shoreWaves2.push_back(std::move(waves));
                break;
            }
            default: break;
            }
        }
        for (const HoleArea& area : layout.areas) {
            if (area.type != HoleArea::kScenery)
                continue;
            auto water = MakeFor<CRippleWater>(FindRound());
            water->Load(area.box, area.name.View(), ReflectionOption());
            m_scenery->ripples.push_back(std::move(water));
        }
    }
    // Has to follow the path loop, which collects the points of all paths before sprites are made
    // from them.
    m_scenery->markers.CreateSprites(RoomCourseNumber(FindRound()), m_staticBuffers);
    LoadFog(true);
}

// Switches two independent shadow techniques, each only if the options enable it. SetupWeather
// passes true for fine weather and false for cloud, rain and mist.
void CWorldScene::ApplyWeatherShadows(bool on)
{
    if (!m_services.options)
        return;
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()); shadows && m_services.options->IsProjectionShadow())
        shadows->SetMode(on);
    if (m_services.options->IsShadowmap() && m_course)
        m_course->ShowDetailTiles(on);
}

// Works in two stages around the single weather element: first the course decides whether it is
// kept, made or dropped, then the switch makes one only if the place is still empty. A course's
// own element therefore wins over the usual one for that weather.
void CWorldScene::SetupWeather(int weather, bool force)
{
    Scenery& scenery = *m_scenery;
    // With force both elements are dropped and made anew, even if the weather is the one already
    // set.
    if (force) {
        scenery.weather.reset();
        scenery.flowers.reset();
    }
    const uint8_t course = RoomCourseNumber(FindRound());
    // Flowers are separate from the weather element, so they can stand beside it. Existing ones
    // survive a change between dry weathers, and only rain or another course removes them.
    if (course == kFlowerCourse && weather != kRain) {
        if (!scenery.flowers)
            scenery.flowers = MakeEnvironment(
                {Kind::Flowers, FlowerCount(m_services.options), "", 0, 0.025f, m_services.sounds}, FindRound());
    } else {
        scenery.flowers.reset();
    }

    // This course has its element in every weather, so the switch below finds the place taken and
    // only resets it. Rain, for example, starts from 1024 here and then goes to Reset(2048, 1.0f).
    if (course == kGlowCourse) {
        if (!scenery.weather)
            scenery.weather = MakeEnvironment({Kind::AmbientSprites2, 1024, "~GlowGray.jpg", 0, 0.25f}, FindRound());
    } else if (course == kSparkCourse && weather != kRain && weather != kMist) {
        if (!scenery.weather)
            scenery.weather =
                MakeEnvironment({Kind::AmbientSprites, 4096, "~GlowGraySmall.jpg", 0, 0.08f}, FindRound());
    } else {
        // Compares with the stored weather, so it must run before the new value is written below.
        // An unchanged weather leaves the element and the shadows as they are.
        if (weather == RoomWeather(FindRound()) && !force)
            return;
        scenery.weather.reset();
    }

    if (CGameInfo* game = GameOf(FindRound()))
        game->round.weather = Weather(weather);
    const bool glowCourse = course == kGlowCourse;
    const bool sprinkled = course == kSparkCourse || course == kGlowCourse;
    switch (weather) {
    case kFine:
        if (glowCourse && scenery.weather)
            scenery.weather->Reset(GlowResetCount(), 0.5f);
        ApplyWeatherShadows(true);
        break;
    case kCloudy:
        // The shade appears only on ordinary courses, because the two special ones have already
        // filled the place in cloudy weather.
        if (!scenery.weather)
            scenery.weather = MakeEnvironment({Kind::WeatherShade, 0, "", 0, 1.0f}, FindRound());
        if (glowCourse && scenery.weather)
            scenery.weather->Reset(GlowResetCount(), 0.5f);
        ApplyWeatherShadows(false);
        break;
    case kRain:
        if (!scenery.weather)
            scenery.weather =
                course == kSparkCourse
                    ? MakeEnvironment({Kind::AmbientSprites2, 2048, "~GlowGray.jpg", 0, 0.25f}, FindRound())
                    : MakeEnvironment({Kind::Rain, 0, "", 0, 1.0f}, FindRound());
        if (sprinkled && scenery.weather)
            scenery.weather->Reset(2048, 1.0f);
        ApplyWeatherShadows(false);
        break;
    // A newly made element already has its count of 2048 and is not reset. The reset is reached on
    // the glow course alone, since the spark course drops its element before mist.
    case kMist:
        if (!scenery.weather) {
            scenery.weather = MakeEnvironment({Kind::AmbientSprites2, 2048, "~GlowGray.jpg", 0, 0.25f}, FindRound());
        } else if (sprinkled) {
            scenery.weather->Reset(2048, 1.0f);
        }
        ApplyWeatherShadows(false);
        break;
    // Leaves the shadow settings as the previous weather left them.
    case kSparkles:
        if (!scenery.weather)
            scenery.weather = MakeEnvironment({Kind::AmbientSprites2, 512, "[blue_eft01.jpg", 2, -0.25f}, FindRound());
        break;
    default: break;
    }
}

void CWorldScene::Update(float seconds)
{
    if (RoundDocument* round = FindRound(); round && round->sky)
        round->sky->Update(seconds);
    Scenery& scenery = *m_scenery;
    // Each of these may be null: weather and flowers depend on SetupWeather, and the sea on
    // whether the hole has such a path.
    for (ISceneryElement* element : {scenery.weather.get(), scenery.flowers.get(), scenery.sea.get()}) {
        if (element)
            element->Update(seconds);
    }
    for (const SceneryList* list : {&scenery.ripples, &scenery.shoreWaves, &scenery.rivers, &scenery.shoreWaves2}) {
        for (const auto& element : *list)
            element->Update(seconds);
    }
}

// Samples the terrain box in a grid and marks the points where the route search fails, with one
// colour for each kind of failure. Points with a result get no marker.
void CWorldScene::BuildRouteMarkers()
{
    // Cleared before the checks, so old markers also vanish when there is no round, route or
    // terrain box.
    m_routeMarkers.clear();
    RoundDocument* round = FindRound();
    const BoundingBox* box = m_course ? m_course->TerrainBox() : nullptr;
    if (!round || !round->holeRoute || !box)
        return;
    // Both edges are included: a box from 0 to 64 gives 0, 16, 32, 48 and 64 on each axis, so 25
    // searches.
    for (float x = box->min.x; x <= box->max.x; x += kRouteMarkerStep) {
        for (float z = box->min.z; z <= box->max.z; z += kRouteMarkerStep) {
            const Vec3 point{x, box->min.y, z};
            const int found = round->holeRoute->FindNearestPoint(point);
            if (found == CHoleRoute::kNothingNear)
                m_routeMarkers.push_back({point, 0xFFFF0000});
            else if (found == CHoleRoute::kNoGround)
                m_routeMarkers.push_back({point, 0xFF0000FF});
        }
    }
    // Ends with the ball at the current player's recorded position, whatever the searches did with
    // it.
    if (const PlayerRoundRecord* player = round->GetPlayer(round->currentSlot))
        World().ball.position = player->ballPosition;
}
