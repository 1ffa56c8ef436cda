// The walk's round: the master plays the sample course with the guest to its end, with SPACE and the left button on
// the swing gauge, and comes back to the game room. The gauge is watched as a person watches it: the clicks fall
// where its cursor stands.
#include "devkit/player/walk.h"

#include "base/format.h"
#include "base/math/vec3.h"
#include "devkit/server/stand_in_server.h"
#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/scoring/swing_grading.h"
#include "round/shot/club_control.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "ui/controls/edit.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

namespace {

/// Steps of the manual clock while the gauge's cursor nears a click, so that the click lands within a few units.
constexpr uint32_t kGaugeFrameMs = 5;
/// The gauge never takes longer than this to rise and fall.
constexpr int kGaugeFrames = 2'000;
/// A round of three holes with the guest, its flights and poses, on the manual clock.
constexpr uint32_t kRoundPatienceMs = 3'600'000;
constexpr float kUnitsPerYard = 3.2f;

CGolfRule* Rule()
{
    CGolfTask* task = CurrentGolfTask();
    return task ? dynamic_cast<CGolfRule*>(task->GetMain()) : nullptr;
}

uint32_t State()
{
    const RoundDocument* round = CurrentRound();
    return round ? round->stateBits : 0;
}

/// The own player aims, and the swing may start: as a person does, the walk waits for the club bar of the club
/// chosen for the shot to settle, since the swing is refused until then.
bool OwnAim()
{
    const CGolfRule* rule = Rule();
    const RoundDocument* round = CurrentRound();
    return rule && round && round->stateBits == RS_AIM && round->currentSlot == rule->context.ownSlot &&
           rule->swing.swingReady && !rule->wait.waiting && CClubControl::Instance().Settled();
}

/// The cursor that gives the shot the pin's distance, as a share of the club's full carry.
float PowerFor(const RoundDocument& round)
{
    const HoleEntry* hole = const_cast<RoundDocument&>(round).CurrentHole();
    const CClubSet& clubs = CClubSet::Instance();
    if (!hole)
        return kGaugeTop;
    Vec3 left = hole->pinPosition - CBallState::Instance().position;
    left.y = 0;
    // A full stroke of the putter rolls about this far on the sample greens, more than its table distance says.
    constexpr float kPuttRollYards = 25.0f;
    const bool putter = clubs.GetCurrentClubKind() == ClubKind::Putter;
    const float carry = putter ? kPuttRollYards : std::max(clubs.GetClubDistance(), 1.0f);
    // A putt's stroke is as short as the way left; a full club keeps a little swing.
    const float least = putter ? 0.005f : 0.05f;
    const float share = std::clamp(left.Length() / kUnitsPerYard / carry, least, 1.0f);
    return kGaugeStart + share * kGaugeLength;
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
    const RoundDocument* round = CurrentRound();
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
            totals[result.connectionId] = result.rest[2];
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
    m_player.WaitUntil("the first aim", OwnAim);
}

void Walk::PlayTheRound()
{
    StartTheRound();
    bool chatted = false;
    m_player.WaitUntil(
        "the end of the round",
        [&] {
            if (State() == RS_GAME_OVER || !CurrentGolfTask())
                return true;
            if (State() == RS_HOLE_IN_POSE)
                Photograph("hole-in-pose");
            if (State() == RS_DESPAIR_POSE)
                Photograph("despair-pose");
            if (!OwnAim())
                return false;
            if (!chatted) {
                ChatInTheRound();
                OpenAndCloseTheQuitForm();
                chatted = true;
            }
            Shoot();
            return false;
        },
        kRoundPatienceMs);
    // Three holes given up, or three time-outs on one hole, put a player out of the round: the game then shows the
    // server's notice over the room list, and there is no finished card to compare.
    if (!CurrentGolfTask()) {
        m_player.WaitFor("notify.ok");
        Photograph("put-out");
        Log("The walk's player was put out of the round before its end");
        m_player.Click("notify.ok");
        return;
    }
    Cards cards;
    std::map<UserNumber, int> totals;
    ReadCards(cards, totals);
    Photograph("game-over");
    m_player.WaitForPage(Page::kGameRoom);
    Photograph("back-in-the-room");

    // Both sides counted the same strokes, and the game's end says so.
    if (cards != m_server->LastRoundCards())
        throw std::runtime_error("the client's strokes are not the server's");
    for (const auto& [player, card] : cards)
        if (!totals.contains(player) || totals[player] != Sum(card))
            throw std::runtime_error(FormatText("the game's end gives player %u other strokes", player));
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
    m_player.WaitUntil("the quit form to close", [] { return OwnAim(); });
}

/// SPACE addresses the ball and takes the power where the cursor meets the pin's distance; the left button strikes
/// as it falls back to the impact line. The putter's gauge takes one click.
void Walk::Shoot()
{
    Photograph("aim");
    if (!OwnAim())
        return;
    m_player.Tap(Key::kSpace);
    m_player.WaitUntil("the swing gauge", [] { return State() != RS_ADDRESS && State() != RS_AIM; });
    if (State() != RS_SWING)
        return;
    const RoundDocument& round = *CurrentRound();
    const float power = PowerFor(round);
    for (int i = 0; i < kGaugeFrames && State() == RS_SWING && round.gaugeCursor < power && round.swingWord == 1; ++i)
        m_player.Frame(kGaugeFrameMs);
    Photograph("swing", false);
    m_player.Tap(Key::kSpace, kGaugeFrameMs);
    if (CClubSet::Instance().GetCurrentClubKind() == ClubKind::Putter || State() != RS_SWING)
        return;
    for (int i = 0; i < kGaugeFrames && State() == RS_SWING && round.gaugeCursor > round.idealImpact; ++i)
        m_player.Frame(kGaugeFrameMs);
    m_player.ClickHere(kGaugeFrameMs);
    m_player.WaitUntil("the flight", [] { return State() != RS_SWING && State() != RS_IMPACT; });
    if (State() == RS_BALL_FLIGHT) {
        m_player.Wait(1'000);
        Photograph("flight", false);
    }
}
