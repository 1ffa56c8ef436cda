// The walk's round: the master plays the sample course with the guest to its end, with SPACE and the left button on
// the swing gauge, and comes back to the game room. The gauge is watched as a person watches it: the clicks fall
// where its cursor stands.
#include "devkit/player/walk.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "base/format.h"
#include "base/math/geometry.h"
#include "base/math/vec3.h"
#include "devkit/server/stand_in_server.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/render/render_view.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/scoring/swing_grading.h"
#include "round/shot/camera_ring.h"
#include "round/shot/club_control.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/hole_layout.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "round/widgets/running_round.h"
#include "ui/controls/edit.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace {

/// Steps of the manual clock while the gauge's cursor nears a click, so that the click lands within a few units.
constexpr uint32_t kGaugeFrameMs = 5;
/// A paced gauge's frames while the cursor is far from the click.
constexpr uint32_t kLongestGaugeFrameMs = 100;
/// A paced gauge's frame is the time that the cursor still needs, cut into this many.
constexpr float kPacedFramesToTheClick = 3;
/// The gauge never takes longer than this to rise and fall.
constexpr uint32_t kGaugeFrames = 2'000;
/// Frames of the aim keys: short, so that a held key is let go close to the aim wanted.
constexpr uint32_t kAimFrameMs = 20;
constexpr int kAimFrames = 1'500;
/// Close enough to the aim wanted: a tenth of a degree.
constexpr float kAimTolerance = 0.002f;
/// A round of three holes with the guest, its flights and poses, on the manual clock.
constexpr uint32_t kRoundPatienceMs = 3'600'000;
constexpr float kUnitsPerYard = 3.2f;
/// Below this share of the gauge a click gives the swing up; a putt keeps a little more.
constexpr float kLeastPuttShare = 0.04f, kLeastShare = 0.08f;
/// A drop may come no nearer the cup than this, and the walk keeps a little more room.
constexpr float kDropLead = 25.6f, kDropMargin = 2.0f;

CGolfRule* Rule()
{
    CGolfTask* task = CurrentGolfTask();
    return task ? dynamic_cast<CGolfRule*>(task->GetMain()) : nullptr;
}

uint32_t State()
{
    const RoundDocument* round = RunningRound();
    return round ? round->stateBits : 0;
}

/// The own player's turn, in the aim, with the server's word in.
bool OwnTurnToAim()
{
    const CGolfRule* rule = Rule();
    const RoundDocument* round = RunningRound();
    return rule && round && round->stateBits == RS_AIM && round->currentSlot == rule->context.ownSlot &&
           !rule->wait.Waiting();
}

/// The own player aims, and the swing may start: as a person does, the walk waits for the club bar of the club
/// chosen for the shot to settle, since the swing is refused until then.
bool OwnAim()
{
    return OwnTurnToAim() && Rule()->swing.IsReady() && ClubChoiceSettled(*RunningRound());
}

Vec3 Pin()
{
    const HoleEntry* hole = RunningRound() ? RunningRound()->CurrentHole() : nullptr;
    return hole ? hole->pinPosition : Vec3{};
}

/// A paced gauge's next frame, after one of `ms` in which the cursor came `moved` units nearer a click that is `left`
/// units away: a third of the time that the cursor still needs at that pace, which leaves room for a cursor that
/// speeds up, and the short frames for the last units.
uint32_t NextGaugeFrame(float moved, uint32_t ms, float left)
{
    if (moved <= 0 || left <= 0)
        return kGaugeFrameMs;
    const float needed = left / moved * float(ms);
    return std::clamp(static_cast<uint32_t>(needed / kPacedFramesToTheClick), kGaugeFrameMs, kLongestGaugeFrameMs);
}

float LevelDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

/// The aim's angle that points from the ball at a place: 0 towards +z, growing towards -x.
float AimAngleTo(const Vec3& from, const Vec3& to)
{
    return std::atan2(from.x - to.x, to.z - from.z);
}

/// What a person reads off the HUD before a shot, and what he makes of it: the club of the table whose carry at the
/// lie's power reaches the target (the longest one allowed when none does), and whether the target is in reach. The
/// target is the pin, moved against the wind by as much as the wind will carry the ball back onto it.
struct ShotPlan {
    uint8_t club = 0;
    bool inReach = false;
    Vec3 target;
    float yards = 0; ///< To the target.
};

/// A full shot drifts about two and a half yards with the wind for each point of the wind's strength; a shorter one
/// flies for less time and drifts less.
constexpr float kDriftPerWindPoint = 8.0f;

/// The lie readout: the share of a club's power that the ground under the ball lets through; the putter's is whole.
float LieFactor()
{
    if (WorldOf(*RunningRound()).clubs.GetCurrentClubKind() == ClubKind::Putter)
        return 1;
    return std::clamp(WorldOf(*RunningRound()).collision.GetLiePowerMaxAt(WorldOf(*RunningRound()).ball.position), 0.1f,
                      1.0f);
}

float Carry(uint8_t club)
{
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    return clubs.GetClubDistance(clubs.GetClubByIndex(club)->name.View()) * LieFactor();
}

float YardsTo(const Vec3& target)
{
    return LevelDistance(WorldOf(*RunningRound()).ball.position, target) / kUnitsPerYard;
}

/// The shortest club that carries the yards, else the longest one allowed.
uint8_t ClubFor(float yards)
{
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    for (uint8_t index = CClubSet::kSandWedge; index > clubs.lowestIndex; --index)
        if (Carry(index) >= yards)
            return index;
    return clubs.lowestIndex;
}

/// How much longer a putt to the target is struck than on flat ground: up the green's lean the slope's pull adds to
/// the green's friction, down it takes from it.
float GreenLeanFactor(const Vec3& target)
{
    CCourseCollision& world = WorldOf(*RunningRound()).collision;
    const Vec3 ball = WorldOf(*RunningRound()).ball.position;
    const int ground = world.FindGround(ball);
    const float run = LevelDistance(ball, target);
    if (ground < 0 || world.GetLie(ball) != kLieGreen || run < 1.0f)
        return 1;
    const int surface = world.TerrainTriangles()[static_cast<size_t>(ground)].surfaceClass;
    const float friction = world.GetSurfaceRoll(surface) * world.GetWeatherRollFactor(surface) * world.roll;
    if (friction <= 0)
        return 1;
    // Both a ball's radius above their ground: a green without a lean of its own is its ground.
    const Vec3 end =
        world.GetGroundHeight(target.x, target.y, target.z, true) + Vec3{0, WorldOf(*RunningRound()).ball.radius, 0};
    const float grade = (world.GetGreenPlaneHeight(end) - world.GetGreenPlaneHeight(ball)) / run;
    return std::max(1 + world.slope * grade / friction, 0.25f);
}

ShotPlan PlanShot()
{
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    ShotPlan plan;
    plan.target = Pin();
    plan.yards = YardsTo(plan.target);
    if (clubs.GetCurrentClubKind() == ClubKind::Putter) {
        // On the green the game hands the putter for the distance, and the wind does not move a rolling ball.
        plan.club = clubs.currentIndex;
        plan.inReach = true;
        plan.yards *= GreenLeanFactor(plan.target);
        return plan;
    }
    plan.club = ClubFor(plan.yards);
    plan.inReach = Carry(plan.club) >= plan.yards;
    if (!plan.inReach)
        return plan;
    const float share = std::min(plan.yards / std::max(Carry(plan.club), 1.0f), 1.0f);
    const Vec3 drift = WorldOf(*RunningRound()).wind.GetVector() * (kDriftPerWindPoint * share);
    plan.target = Pin() - Vec3{drift.x, 0, drift.z};
    plan.yards = YardsTo(plan.target);
    plan.club = ClubFor(plan.yards);
    plan.inReach = Carry(plan.club) >= plan.yards;
    return plan;
}

/// The share of the gauge that the yards ask of the club in hand; a putt's stroke is as long as the way left.
float PowerShare(float yards)
{
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    const bool putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    const float carry = Carry(clubs.currentIndex);
    return std::clamp(yards / std::max(carry, 1.0f), putter ? kLeastPuttShare : kLeastShare, 1.0f);
}

/// Whether a click at this point of the screen reaches the course: inside the screen, off the camera's dial and edges
/// and off every region that the HUD declares, such as the power gauge.
bool ReachesTheCourse(const VVertex& screen)
{
    const AppState& app = GetAppState();
    const float width = app.GetScreenWidth(), height = app.GetScreenHeight();
    const Vec2 point{screen.x, screen.y};
    constexpr float kMargin = 8;
    if (screen.clip != 0 || point.x < kMargin || point.y < kMargin || point.x > width - kMargin ||
        point.y > height - kMargin || AimAreaAt(point, width, height, false) != 0)
        return false;
    const CMouseCursor* cursor = CMouseCursor::Find();
    return !cursor || std::ranges::none_of(cursor->GetHotRegions(),
                                           [&](const HotRegion& region) { return region.area.Contains(point); });
}

struct DropPlace {
    Vec3 at;
    VVertex screen;
};

/// Where the ball may be dropped after an unplayable lie, as the ring of the view from above shows it: fairway or
/// tee ground outside every object's zone, in bounds, no nearer the cup than the ring, where a golfer can stand, and
/// where a click in the view reaches it.
std::optional<DropPlace> FindDropPlace(const VRenderView& view)
{
    CCourseCollision& world = WorldOf(*RunningRound()).collision;
    const Vec3 ball = WorldOf(*RunningRound()).ball.position;
    const Vec3 cup = Pin();
    const float nearest = LevelDistance(ball, cup) - kDropLead + kDropMargin;
    const HoleLayout* layout = world.Layout();
    for (float radius = 6; radius <= 160; radius += 6) {
        for (int step = 0; step < 24; ++step) {
            const float angle = static_cast<float>(step) * 15 * 0.017453292f;
            const Vec3 at = world.GetGroundHeight(ball.x + radius * std::sin(angle), ball.y + 200,
                                                  ball.z + radius * std::cos(angle), false);
            const uint8_t lie = world.GetLie(at);
            if ((lie != 0 && lie != 1) || LevelDistance(at, cup) <= nearest || (layout && layout->IsOutOfBounds(at)) ||
                world.IsInCharacterZone(at.x, at.y, at.z, 4.0f))
                continue;
            VVertex screen;
            view.ProjectWorldPoint(screen, at);
            if (!ReachesTheCourse(screen))
                continue;
            // Level enough on every side to stand on.
            const float around = 3.2f;
            bool level = true;
            for (const Vec3 d : {Vec3{around, 0, 0}, Vec3{-around, 0, 0}, Vec3{0, 0, around}, Vec3{0, 0, -around}})
                level = level && std::fabs(world.GetGroundHeight(at.x + d.x, at.y + 50, at.z + d.z, false).y - at.y) <
                                     around * 0.25f;
            if (level)
                return DropPlace{at, screen};
        }
    }
    return std::nullopt;
}

bool Shows(const FrWnd& view, std::string_view text)
{
    const auto& edit = dynamic_cast<const FrEdit&>(view);
    for (int line = 1; line <= edit.GetLineCount(); ++line) {
        if (edit.GetLineText(line).find(text) != std::string::npos)
            return true;
    }
    return false;
}

using Cards = std::map<UserNumber, std::vector<uint8_t>>;

/// Each player's strokes on the holes of the order, as this client counted them, and the totals of the game's end.
void ReadCards(Cards& cards, std::map<UserNumber, int>& totals)
{
    const CGolfRule* rule = Rule();
    const RoundDocument* round = RunningRound();
    if (!rule || !round)
        return;
    for (uint8_t slot = 0; slot < round->playerCount && slot < round->players.size(); ++slot) {
        const PlayerRoundRecord& player = round->players[slot];
        std::vector<uint8_t>& card = cards[player.connectionId];
        for (uint8_t position = 0; position < rule->context.holeCount; ++position)
            card.push_back(static_cast<uint8_t>(player.holeStrokes[rule->context.holeOrder[position] - 1].GetInt()));
    }
    for (const FinalResultRecord& result : round->finalResults)
        if (cards.contains(result.connectionId))
            totals[result.connectionId] = result.totalStrokes;
}

int Sum(const std::vector<uint8_t>& card)
{
    return std::accumulate(card.begin(), card.end(), 0);
}

} // namespace

void Walk::StartTheRound()
{
    m_player.Click("start");
    m_player.WaitUntil("the round to load", [] { return CurrentGolfTask() != nullptr; });
    Photograph("round-loading");
    m_player.WaitUntil("the round", [] { return CurrentGolfTask() && CurrentGolfTask()->IsStarted(); });
    m_player.WaitUntil("the guest to load", [] {
        const CGolfTask* round = CurrentGolfTask();
        return round && round->PeerLoading().size() == 1 && round->PeerLoading().begin()->second == CGolfTask::kLoaded;
    });
    Photograph("round");
    m_player.WaitUntil("the first aim", OwnTurnToAim);
}

void Walk::PlayTheRound()
{
    StartTheRound();
    bool chatted = false;
    m_player.WaitUntil(
        "the end of the round",
        [&] {
            const uint32_t state = State();
            if (state == RS_GAME_OVER || !CurrentGolfTask())
                return true;
            if (state == RS_HOLE_IN_POSE)
                Photograph("hole-in-pose");
            if (state == RS_DESPAIR_POSE)
                Photograph("despair-pose");
            if (state == RS_SCORE_BOARD && GetUIManager()->FindVisibleControl("score"))
                Photograph("score-board");
            WatchTheRoundsHud();
            if (!OwnTurnToAim())
                return false;
            if (!chatted) {
                ChatInTheRound();
                OpenAndCloseTheQuitForm();
                TourTheHud();
                chatted = true;
            }
            Shoot();
            return false;
        },
        kRoundPatienceMs);
    if (!CurrentGolfTask())
        throw std::runtime_error("the round ended before its last hole was played");
    // The ceremony, once its camera stands, then the award form.
    m_player.Wait(3'000);
    Photograph("game-over");
    m_player.WaitFor("award");
    Photograph("award");
    Cards cards;
    std::map<UserNumber, int> totals;
    ReadCards(cards, totals);
    m_player.WaitForPage(Page::kGameRoom);
    Photograph("back-in-the-room");
    CloseTheResultWindows();

    // Both sides counted the same strokes, and the game's end says so.
    if (cards != m_server->LastRoundCards())
        throw std::runtime_error("the client's strokes are not the server's");
    for (const auto& [player, card] : cards)
        if (!totals.contains(player) || totals[player] != Sum(card))
            throw std::runtime_error(FormatText("the game's end gives player %u other strokes", player));
}

/// The game room shows the round's results and awards over itself: each is put away with its OK, the one on top
/// first.
void Walk::CloseTheResultWindows()
{
    for (int windows = 0; windows < 5; ++windows) {
        // The one on top takes the click; the others wait under it.
        std::string ok, under;
        for (const char* name : {"new_record", "award", "final_rank", "result_team", "result"}) {
            const std::string button = FormatText("%s.ok", name);
            if (const FrWnd* shown = GetUIManager()->FindVisibleControl(button))
                (shown->IsInActiveForm() ? ok : under) = button;
        }
        if (ok.empty())
            ok = under;
        if (ok.empty())
            return;
        m_player.Click(ok);
        m_player.WaitUntil("the result window to close", [&] { return !GetUIManager()->FindVisibleControl(ok); });
    }
}

void Walk::LeaveARoundForTheRoomList()
{
    MeetTheGuest();
    StartTheRound();
    m_player.Tap(Key::kEscape);
    m_player.Click("quit.tolobby");
    m_player.WaitFor("tolobby.yes");
    Photograph("leave-warning");
    m_player.Click("tolobby.yes");
    m_player.WaitForPage(Page::kRoomList);
    m_player.WaitUntil("no round", [] { return CurrentGolfTask() == nullptr; });
    Photograph("left-for-the-room-list");
}

void Walk::ChatInTheRound()
{
    constexpr std::string_view kLine = "Nice shot!";
    m_player.Tap(Key::kEnter);
    m_player.WaitFor("chatinput");
    m_player.Type(kLine);
    m_player.Tap(Key::kEnter);
    m_player.WaitUntil("the round's chat line", [&] { return Shows(m_player.WaitFor("chatview"), kLine); });
    Photograph("round-chat");

    m_player.Click("report");
    m_player.Click("notify_yesno.yes");
    m_player.WaitFor("notify.ok");
    Photograph("chat-reported");
    m_player.Click("notify.ok");
    // An empty line closes the chat line.
    m_player.Click("chatinput");
    m_player.Tap(Key::kEnter);
    m_player.WaitUntil("the chat line to close", [] { return !GetUIManager()->FindVisibleControl("chatinput"); });
}

void Walk::OpenAndCloseTheQuitForm()
{
    m_player.Tap(Key::kEscape);
    m_player.WaitFor("quit.option");
    Photograph("quit-form");
    m_player.Click("quit.cancel");
    m_player.WaitUntil("the quit form to close", OwnTurnToAim);
}

/// The arrow keys turn the aim, slowly at first: each press is let go before the next frame would pass the aim
/// wanted, and a fresh press creeps up on it.
void Walk::TurnAimTo(float wanted)
{
    const RoundDocument& round = *RunningRound();
    for (int frame = 0; frame < kAimFrames && OwnTurnToAim();) {
        const float left = WrapAngle(wanted - round.aimYaw);
        if (std::fabs(left) < kAimTolerance)
            return;
        const int key = left > 0 ? Key::kLeft : Key::kRight;
        m_player.HoldKey(key);
        float last = round.aimYaw;
        float step = 0;
        for (; frame < kAimFrames; ++frame) {
            m_player.Frame(kAimFrameMs);
            step = std::fabs(WrapAngle(round.aimYaw - last));
            last = round.aimYaw;
            const float now = WrapAngle(wanted - round.aimYaw);
            // Let go once the next, longer step would pass it.
            if (std::fabs(now) < kAimTolerance || now * left < 0 || std::fabs(now) < step * 1.5f)
                break;
        }
        m_player.ReleaseKey(key);
        m_player.Frame(kAimFrameMs);
    }
}

/// PAGE_DOWN takes the next, shorter club and PAGE_UP the one before; the bar settles before the swing.
void Walk::TakeClub(uint8_t index)
{
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    for (size_t tries = 0; tries < CClubSet::kClubs && clubs.currentIndex != index && OwnTurnToAim(); ++tries)
        m_player.Tap(clubs.currentIndex < index ? Key::kPageDown : Key::kPageUp);
    m_player.WaitUntil("the club bar to settle", [] { return !OwnTurnToAim() || ClubChoiceSettled(*RunningRound()); });
}

/// Where the golfer cannot stand, the ball is declared unplayable with the main form's button and dropped with a
/// control-click in the view from above, at a place that the drop ring allows. False where the rules refuse it.
bool Walk::DeclareUnplayable()
{
    m_player.Click("unplayable");
    m_player.WaitUntil("the view from above or a refusal", [] {
        return (State() == RS_TOP_VIEW && RunningRound()->ballMoveMode) || GetUIManager()->FindVisibleControl("notify");
    });
    if (State() != RS_TOP_VIEW) {
        Photograph("unplayable-refused");
        m_player.WaitUntil("the refusal to go", [] { return !GetUIManager()->FindVisibleControl("notify"); });
        return false;
    }
    m_player.Wait(1'000);
    const VRenderView* view = GetAppState().mainView;
    const std::optional<DropPlace> place = view ? FindDropPlace(*view) : std::nullopt;
    if (!place)
        throw std::runtime_error("no place to drop the unplayable ball");
    Photograph("unplayable-drop");
    // The drop may come back from the server before the click's last frame.
    const Vec3 before = WorldOf(*RunningRound()).ball.position;
    m_player.HoldKey(Key::kLeftControl);
    m_player.ClickAt({place->screen.x, place->screen.y});
    m_player.ReleaseKey(Key::kLeftControl);
    m_player.WaitUntil("the drop", [&] { return OwnTurnToAim() && WorldOf(*RunningRound()).ball.position != before; });
    Log("Walk: the ball dropped at (%.0f, %.0f) after an unplayable lie", place->at.x, place->at.z);
    return true;
}

/// As a person plays a shot: the club for the distance left, the aim at the pin (against the wind) once it can be
/// reached, else the aim that the game proposes along the hole, the power for the way to the target; SPACE addresses
/// the ball and takes the power where the cursor meets it, the left button strikes as it falls back to the impact line.
/// The putter's gauge takes one click.
void Walk::Shoot()
{
    Photograph("aim");
    if (!Rule()->swing.IsReady() && !DeclareUnplayable()) {
        // The rules refuse the declaration on this ground: the golfer stands elsewhere once the aim turns a little.
        TurnAimTo(RunningRound()->aimYaw + 0.1f);
        return;
    }
    m_player.WaitUntil("the aim", [] { return OwnTurnToAim() || State() != RS_AIM; });
    if (!OwnTurnToAim())
        return;
    const ShotPlan plan = PlanShot();
    TakeClub(plan.club);
    if (plan.inReach)
        TurnAimTo(AimAngleTo(WorldOf(*RunningRound()).ball.position, plan.target));
    if (!OwnAim())
        return;
    const uint8_t lie = WorldOf(*RunningRound()).ball.lie;
    if (WorldOf(*RunningRound()).clubs.GetCurrentClubKind() == ClubKind::Putter && lie == kLieGreen)
        PhotographPuttingGrid();
    else if (lie != kLieTee)
        PhotographConditionRing();
    if (RunningRound()->holeNumber != Rule()->context.holeOrder[0] && !Photographed("clock-under-10s"))
        WatchTheClockRunDown();
    if (IsTournamentMode(RunningRound()->gameMode))
        PhotographTournamentClock();
    const RoundDocument& round = *RunningRound();
    const CClubSet& clubs = WorldOf(*RunningRound()).clubs;
    const float share = PowerShare(plan.yards);
    Log("Walk: hole %d, stroke %d: %s at %.0f%% for %.1f yards (%.1f to the pin, wind %.0f), from lie %d",
        round.holeNumber, round.players[round.currentSlot].holeStrokes[round.holeNumber - 1].GetInt(),
        std::string(clubs.Current().name.View()), share * 100, plan.yards, YardsTo(Pin()),
        WorldOf(*RunningRound()).wind.GetStrength(), WorldOf(*RunningRound()).ball.lie);
    m_player.Tap(Key::kSpace);
    m_player.WaitUntil("the swing gauge", [] { return State() != RS_ADDRESS && State() != RS_AIM; });
    if (State() != RS_SWING)
        return;
    const float power = kGaugeStart + share * kGaugeLength;
    for (uint32_t i = 0, ms = kGaugeFrameMs;
         i < kGaugeFrames && State() == RS_SWING && round.gauge.gaugeCursor < power && round.gauge.swingWord == 1;
         ++i) {
        const float before = round.gauge.gaugeCursor;
        m_player.Frame(ms);
        if (m_pacedGauge)
            ms = NextGaugeFrame(round.gauge.gaugeCursor - before, ms, power - round.gauge.gaugeCursor);
    }
    Photograph("swing", {GaugeFill()}, false);
    m_player.Tap(Key::kSpace, kGaugeFrameMs);
    if (clubs.GetCurrentClubKind() == ClubKind::Putter || State() != RS_SWING)
        return;
    for (uint32_t i = 0, ms = kGaugeFrameMs;
         i < kGaugeFrames && State() == RS_SWING && round.gauge.gaugeCursor > round.gauge.idealImpact; ++i) {
        const float before = round.gauge.gaugeCursor;
        m_player.Frame(ms);
        if (m_pacedGauge)
            ms =
                NextGaugeFrame(before - round.gauge.gaugeCursor, ms, round.gauge.gaugeCursor - round.gauge.idealImpact);
    }
    m_player.ClickHere(kGaugeFrameMs);
    m_player.WaitUntil("the flight", [] { return State() != RS_SWING && State() != RS_IMPACT; });
    if (State() == RS_BALL_FLIGHT) {
        m_player.Wait(1'000);
        Photograph("flight", false);
    }
}
