/*
 * Turns a course's hole files into the hole being played and handles the messages sent to the
 * background. The order of loading matters: the file goes into the round's course data, its
 * collision is attached, and only then are the grid point, tee and pin set on the ground, the
 * scene built and the route filled. The first hole, later holes and the award hole enter
 * separately but share the file load and its refusal, which tells the rules actor. The route
 * points stay in the round document and later feed the fly-over path.
 */
#include "round/course/golf_bg.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/encoding.h"
#include "base/format.h"
#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/golf_data.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "platform/log.h"
#include "round/course/course_data.h"
#include "round/course/hole_file.h"
#include "round/course/water_tables.h"
#include "round/data/caddie_messages.h"
#include "round/data/camera_messages.h"
#include "round/data/effect_messages.h"
#include "round/data/gallery_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/grid_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/sky.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_route.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "task/task.h"

REGISTER_ACTOR(CGolfBg);

namespace {

constexpr float kFlyHeight = 100.0f;
// kTeeRunUp and kTurn must stay equal. The path starts halfway between the tee and a point
// kTeeRunUp behind it, and ends halfway between the tee and a point kTurn behind it, so different
// values would leave the loop open.
constexpr float kTeeRunUp = 250.0f, kPinSide = 30.0f, kTurn = 250.0f;
constexpr int kClouds = 50;
/// The course kind whose grid point is "그리드" even where "그리드2" exists.
constexpr uint8_t kFirstGridKind = 1;

const CourseData* Course(const CGameInfo* game)
{
    return game ? game->round.courseData : nullptr;
}

std::string Stem(const CGameInfo* game)
{
    const CourseData* course = Course(game);
    // Without a course the stem is empty, so hole 1 would be asked for as "_01.gbin" and the load
    // decides what happens.
    return course ? course->fileStem.Str() : std::string();
}

Vec3 Unit(const Vec3& v)
{
    return v.Normalized();
}

Vec3 Mid(const Vec3& a, const Vec3& b)
{
    return (a + b) * 0.5f;
}

void SetFxEnabled(CFxManager* effects, bool on)
{
    if (effects)
        effects->SetEnabled(on);
}

/// A sky made for the document, whose slot deletes it.
void MakeSky(RoundDocument& round)
{
    // The old sky is released before the new one is constructed, so the two do not overlap.
    round.sky.reset();
    round.sky = OwnedSlot<CSky>(new CSky(&round), [](CSky* sky) { delete sky; });
}

} // namespace

std::string AwardFileName(std::string_view stem)
{
    return FormatText("%s_rank.gbin", stem);
}

CGolfBg::~CGolfBg() = default;

void CGolfBg::OnInit()
{
    // Must come first, because FindRound below relies on the round taken here.
    TakeRoundOf(GetDocument());
    const COptions* options = Services().options;
    if (RoundDocument* round = FindRound(); round && HasResources())
        round->shadows = MakeSlot<CShadowManager>(Resources(), options && options->IsProjectionShadow());
}

void CGolfBg::OnRelease()
{
    if (RoundDocument* round = FindRound())
        round->shadows.reset();
}

void CGolfBg::RefuseHole(std::string_view file)
{
    Log("%s: the hole does not load; the round ends", file);
    SendMessage(kGolfRuleActor, MakeMessage<PM_HOLE_NOT_LOADED>());
}

bool CGolfBg::LoadHoleFile(const std::string& name)
{
    RoundDocument* round = FindRound();
    // The tests stop at the first failure, so a missing round or missing course data is refused in
    // the same way as a file that does not load.
    if (!round || !round->courseData || !round->courseData->Load(name, Services().options)) {
        RefuseHole(name);
        return false;
    }
    return true;
}

void CGolfBg::OnLoad()
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->AttachReceiver("bg");
    SetFxEnabled(Services().effects, false);
    // The route must exist before SetupHole runs, because SetupHole fills its points only when it
    // finds one.
    round->holeRoute = OwnedSlot<CHoleRoute>(new CHoleRoute(World().collision, World().clubs, *round),
                                             [](CHoleRoute* route) { delete route; });
    const std::string stem = Stem(FindGame());
    if (!LoadHoleFile(HoleFileName(stem, round->holeNumber)))
        return;
    LoadWaterTables(*round, stem);
    MakeSky(*round);
    // Phases from kOrdinaryPhase upwards get the course's own sky and cloud picture; lower ones
    // get the "blue" pair whatever the course is.
    if (round->phase >= RoundDocument::kOrdinaryPhase) {
        round->sky->Load(stem);
        round->sky->SetTexture(FormatText("%s_cloud.dds", stem));
    } else {
        round->sky->Load("blue");
        round->sky->SetTexture("blue");
    }
    SetupHole();
    round->holePhase = HolePhase::StartDue;
    SetFxEnabled(Services().effects, true);
}

void CGolfBg::SetupHole()
{
    RoundDocument* round = FindRound();
    if (!round || !round->courseData)
        return;
    CCourseData& course = *round->courseData;
    CCourseCollision& world = World().collision;
    // Attached before anything else, because every GetGroundHeight call below asks this collision
    // world for the ground under a point.
    if (!course.AttachCollision(world)) {
        RefuseHole(course.FileName());
        return;
    }
    SendMessage(kCameraActor, MakeMessage<PM_CAMERA_HOLE_LOADED>());

    HoleEntry* hole = round->CurrentHole();
    const CourseData* record = Course(FindGame());
    const HoleMarker* grid = nullptr;
    // A missing course record takes the second branch, like any kind other than the first.
    if (record && record->Kind() == kFirstGridKind)
        grid = course.FindGroup("그리드"_ko);
    else if (!(grid = course.FindGroup("그리드2"_ko)))
        grid = course.FindGroup("그리드"_ko);
    // A hole without a grid marker takes its pin.
    Vec3 gridPoint = grid ? grid->position : hole ? hole->pinPosition : Vec3{};
    if (!grid)
        Log("%s: no grid marker; the pin stands in", course.FileName());
    gridPoint = world.GetGroundHeight(gridPoint.x, gridPoint.y, gridPoint.z, false);
    // This message and the next are given the address of a local, which is valid only until this
    // function returns, so a receiver has to copy the point.
    SendMessage(kGridActor, MakeMessage<PM_GRID_SETUP>(&gridPoint));
    SendMessage(kGolfRuleActor, MakeMessage<PM_SET_GRID_POSITION>(&gridPoint));

    if (hole) {
        // The tee query also yields the ground triangle, which the ball starts on. It stays -1 if
        // the query sets none.
        int triangle = -1;
        hole->teePosition =
            world.GetGroundHeight(hole->teePosition.x, hole->teePosition.y, hole->teePosition.z, false, &triangle);
        World().ball.groundTriangle = triangle;
        hole->pinPosition = world.GetGroundHeight(hole->pinPosition.x, hole->pinPosition.y, hole->pinPosition.z, false);
    }
    if (round->sky) {
        round->sky->LoadBackgroundAnim();
        round->sky->CreateSunFlare();
        round->sky->LoadBackgroundAnim2();
    }
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->SetLightByName("sun", round->courseData->SunLight());
    // Offline, the ball is placed here with its centre one radius above the ground, so the tee
    // must already have its ground height. In an online session this step is left out.
    if (!IsOnlineSession(Game()) && hole)
        World().ball.ResetShot(hole->teePosition + Vec3{0, CBallState::kRadius, 0});
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->BuildFromCourse();
    if (round->holeRoute && hole) {
        std::vector<Vec3>& points = round->holeRoute->points;
        points.clear();
        // Each Auto path is followed by the pin, so two paths of 3 and 2 points give 3 + 1 + 2 + 1
        // = 7 route points. All heights are then set to 0, as BuildFlyoverPath expects.
        for (const HolePath& path : course.paths) {
            if (path.kind != HolePathKind::Auto)
                continue;
            points.insert(points.end(), path.points.begin(), path.points.end());
            points.push_back(hole->pinPosition);
        }
        for (Vec3& point : points)
            point.y = 0;
    }
    // Last, after the markers, the sun light and the paths of the course have been read above.
    course.Release(true);
}

// Loads the hole that the document's number names and does not advance that number, so it must be
// set beforehand. BG_LOAD_NEXT_HOLE comes here with ambience, BG_RELOAD_HOLE without.
void CGolfBg::LoadNextHole(bool withAmbience)
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    if (withAmbience)
        SendMessage(kAmbientActor, MakeMessage<AM_STOP>());
    SetFxEnabled(Services().effects, false);
    if (!LoadHoleFile(HoleFileName(Stem(FindGame()), round->holeNumber)))
        return;
    SetupHole();
    round->holePhase = HolePhase::StartDue;
    SetFxEnabled(Services().effects, true);
    if (CTask* task = GetTask())
        task->Start();
    // Only an online load with ambience sends the packet. Offline loads, and reloads in either
    // kind of session, start the rules with a local message instead.
    if (withAmbience && IsOnlineSession(Game()))
        SendPacket(CPacketWriter(ToGame::HoleLoaded));
    else
        SendMessage(kGolfRuleActor, MakeMessage<PM_NET_GAMESYNC_START>(uint8_t{0}));
}

void CGolfBg::LoadAwardHole()
{
    RoundDocument* round = FindRound();
    if (!round)
        return;
    const std::string stem = Stem(FindGame());
    if (!LoadHoleFile(AwardFileName(stem)))
        return;
    CCourseData& course = *round->courseData;
    // Here the release comes before the collision is attached, whereas SetupHole releases at its
    // end. The award hole gets no tee, pin, grid point or route.
    course.Release(false);
    if (!course.AttachCollision(World().collision)) {
        RefuseHole(course.FileName());
        return;
    }
    SendMessage(kCameraActor, MakeMessage<PM_CAMERA_HOLE_LOADED>());
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->SetLightByName("sun", round->courseData->SunLight());
    if (round->sky) {
        round->sky->Load(stem);
        round->sky->ReleaseClouds();
        round->sky->CreateSunFlare();
        round->sky->LoadBackgroundAnim2();
        round->sky->LoadBackgroundAnim();
    }
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->ClearScenery();
    SendMessage(kEffectActor, MakeMessage<EM_MARKER_HIDE>());
    SendMessage(kCaddieActor, MakeMessage<CM_HIDE>());
}

void ReloadCourseSky(RoundDocument* round, std::string_view stem)
{
    if (!round || !round->sky)
        return;
    round->sky->Load(stem, 0);
    round->sky->SetTexture(FormatText("%s_cloud.dds", stem));
    round->sky->LoadBackgroundAnim2();
    round->sky->LoadBackgroundAnim();
    round->sky->CreateSunFlare();
}

std::vector<Vec3> CGolfBg::FlyoverPath()
{
    RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? round->CurrentHole() : nullptr;
    // An empty path is the answer when the round, hole or route is missing, and also when the
    // route has no points.
    if (!round || !hole || !round->holeRoute)
        return {};
    CCourseCollision& world = World().collision;
    return BuildFlyoverPath(
        round->holeRoute->points, hole->teePosition,
        [&](const Vec3& p, bool keepWater) {
            Vec3 raised = world.GetGroundHeight(p.x, p.y, p.z, keepWater, nullptr, keepWater);
            // The height above ground is added after the query, so ground at 12 gives a camera
            // point at 112.
            raised.y += kFlyHeight;
            return raised;
        },
        [] { return Random(); });
}

void CGolfBg::OnMessage(const ActorMessage& message)
{
    // A message whose integer p4 lies beyond the current frame stamp is not acted on here; it goes
    // to the base class. One stamped with the current frame or an earlier one is handled below.
    if (message.p4.IsInteger() && message.p4.AsUint() > GetAppState().frameStamp) {
        IActor::OnMessage(message);
        return;
    }
    RoundDocument* round = FindRound();
    switch (message.code) {
    case BG_RELOAD_SKY: ReloadCourseSky(round, Stem(FindGame())); break;
    case BG_SET_SKY_TINT:
        if (round && round->sky)
            round->sky->tint = Unpack<BG_SET_SKY_TINT>(message).colour;
        break;
    case BG_LOAD_NEXT_HOLE: LoadNextHole(true); break;
    case BG_GET_FLYOVER_PATH:
        if (std::vector<Vec3>* points = Unpack<BG_GET_FLYOVER_PATH>(message).points)
            *points = FlyoverPath();
        break;
    case BG_SET_RENDER_MODE:
        if (round && round->courseData)
            round->courseData->SetRenderMode(Unpack<BG_SET_RENDER_MODE>(message).mode);
        break;
    // The interval shrinks as the wind grows: a strength of 3 gives 9 / 3 + 1 = 4, a strength of 9
    // gives 2.
    case BG_INIT_CLOUDS:
        // A still day gives an endless interval: no cloud comes.
        if (round && round->sky)
            round->sky->InitClouds(kClouds, 9 / World().wind.GetStrength() + 1.0f);
        break;
    case BG_LOAD_AWARD_HOLE: LoadAwardHole(); break;
    case BG_RELOAD_HOLE: LoadNextHole(false); break;
    case BG_UPDATE_OBJECTS:
        if (round && round->courseData)
            round->courseData->UpdateObjects();
        break;
    default: break;
    }
}

// Points at even indices lie on the curve and those at odd indices are control points. For two or
// more route points the result has 4n + 9 entries: 4 at the tee, 2 for each inner point on the way
// out, 8 around the pin, 2 for each inner point on the way back and 5 to close. Three route points
// give 21.
std::vector<Vec3> BuildFlyoverPath(const std::vector<Vec3>& route, const Vec3& tee,
                                   const std::function<Vec3(const Vec3&, bool keepWater)>& raise,
                                   const std::function<int()>& chance)
{
    std::vector<Vec3> path;
    const size_t n = route.size();
    if (n == 0)
        return path;
    const auto up = [&](const Vec3& p) { return raise(p, true); };
    const Vec3 t = raise(tee, false);
    const Vec3 r0 = up(route[0]);
    // b lies behind the tee on the line from the first route point, so the camera crosses the tee
    // already heading down the hole.
    const Vec3 b = t + Unit(t - r0) * kTeeRunUp;
    path.insert(path.end(), {Mid(b, t), t, Mid(t, r0), r0});
    for (size_t i = 1; i + 1 < n; ++i) {
        // The midpoint is taken on the flat route and then raised, so it follows the ground at its
        // own place instead of averaging its neighbours' heights.
        path.push_back(up(Mid(route[i - 1], route[i])));
        path.push_back(up(route[i]));
    }
    // The first random number picks the side on which the camera passes the pin. The second, drawn
    // further down, picks the side of the turn behind the tee.
    const float s = chance() % 2 ? 1.0f : -1.0f;
    const Vec3 p = n >= 2 ? route[n - 2] : route[0];
    const Vec3 pRaised = up(p);
    const Vec3 d = route[n - 1] - p;
    // The step sideways is at right angles to the last leg. With s = 1 and d = (0, 0, 100) it is
    // (30, 0, 0).
    const Vec3 e = route[n - 1] + Unit({d.z * s, 0, -d.x * s}) * kPinSide;
    const Vec3 eRaised = raise(e, false);
    const Vec3 f = Unit(eRaised - pRaised) * kTurn;
    const Vec3 g = eRaised + f;
    // i lies on the opposite side from the step past the pin, so after overshooting to g the
    // camera swings back across the pin's side.
    const Vec3 i = eRaised + Vec3{-s * f.z, 0, s * f.x};
    path.insert(path.end(),
                {Mid(pRaised, eRaised), eRaised, Mid(eRaised, g), g, Mid(g, i), i, Mid(i, pRaised), pRaised});
    // The way back starts at n - 3 because the pin turn has already ended on point n - 2. With one
    // or two route points the loop does not run.
    for (int k = int(n) - 3; k >= 0; --k) {
        path.push_back(up(Mid(route[size_t(k)], route[size_t(k) + 1])));
        path.push_back(up(route[size_t(k)]));
    }
    const float s2 = chance() % 2 ? 1.0f : -1.0f;
    // f2 has the direction and length used for b, so kPoint equals b and the last midpoint meets
    // the first one of the path.
    const Vec3 f2 = Unit(t - r0) * kTurn;
    const Vec3 kPoint = t + f2;
    const Vec3 j = t + Vec3{s2 * f2.z, 0, -s2 * f2.x};
    path.insert(path.end(), {Mid(r0, j), j, Mid(j, kPoint), kPoint, Mid(kPoint, t)});
    return path;
}
