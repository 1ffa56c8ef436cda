/*
 * Keeps the standings current while others still play, then shows the result and award windows for
 * a limited time. LM_TEAM_SCORE recomputes the ranks; LM_SHOW_RESULTS does so too, opens the
 * windows and starts the countdown in m_secondsLeft. Update runs that countdown and ends in
 * EndResults, which closes the windows, reseats the players and leads back to the large room's
 * page. The flag aftermath.showResults gates the opening and is cleared once the results are over.
 */
#include "lobby/pages/game_room/round_results.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/tournament_ranks.h"
#include "lobby/dialogs/room_settings.h"
#include "lobby/pages/game_room/player_panel.h"
#include "round/score/result_dialog.h"
#include "round/score/tournament_award_dialog.h"
#include "ui/controls/skin_frame.h"

#include <algorithm>

namespace {

constexpr float kResultSeconds = 20;
constexpr Vec2 kResultPlace{26, 85}, kTeamResultPlace{26, 15}, kAwardPlace{26, 363};

} // namespace

RoundResultsView::RoundResultsView(CLobbyMain& lobby, PlayerPanel& players) : LobbyPiece(lobby), m_players(players)
{
    lobby.AddEvents(this, Page::kLargeRoomResults).Bind("rankframe", m_rankFrame);
}

void RoundResultsView::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_TEAM_SCORE: return RefreshRanking();
    case LM_SHOW_RESULTS: return ShowResults();
    }
}

void RoundResultsView::Update(float dt)
{
    // Time is taken off only while a countdown exists, so Escape does nothing here at other times.
    if (m_secondsLeft && ((*m_secondsLeft -= dt) <= 0 || WasActionPressed("ESCAPE")))
        EndResults();
    if (IsPageShown(Page::kLargeRoomResults))
        ShowRemainingTime();
    // The windows go with the room's pages.
    if (std::ranges::none_of(Page::kRooms, [](std::string_view page) { return IsPageShown(page); }))
        CloseWindows();
}

void RoundResultsView::CloseWindows()
{
    m_resultWindow.Close(FrResult::None, false);
    m_awardWindow.Close(FrResult::None, false);
}

void RoundResultsView::RefreshRanking()
{
    CGameInfo& game = Game();
    // Must precede the caption, as it fills the team totals that are read below. It runs in every
    // mode, while the caption is for team tournaments alone.
    RecomputeRanks(game.room.players, TeamSumRule::WithoutLeavers, game.room.results.teamTotals);
    if (!m_rankFrame || Game().lobby.currentRoom.mode != GameMode::TeamTournament)
        return;

    const TeamTotal& red = game.room.results.teamTotals[kRedTeam];
    const TeamTotal& blue = game.room.results.teamTotals[kBlueTeam];
    m_rankFrame->SetCaption(FormatLocal("RED %d점/%d젤  vs  BLUE %d점/%d젤"_ko, static_cast<int32_t>(red.points),
                                        red.zel, static_cast<int32_t>(blue.points), blue.zel));
}

void RoundResultsView::ShowResults()
{
    // The windows are the thirty-player rounds'; a round of up to four has shown its own results before it ended.
    if (!Game().aftermath.showResults || !IsTournamentMode(Game().lobby.currentRoom.mode))
        return;
    RefreshRanking();
    OpenResultWindow();
    // The windows close twenty seconds after they opened, however often the result comes meanwhile.
    if (!m_secondsLeft)
        m_secondsLeft = kResultSeconds;
}

void RoundResultsView::OpenResultWindow()
{
    // A repeated result message leaves the open window as it is.
    if (m_resultWindow)
        return;
    const bool tournament = Game().lobby.currentRoom.mode == GameMode::Tournament;
    FrResultDlg* window = tournament ? CreateDialog<FrResultDlg>(&m_main, "result", Game())
                                     : CreateDialog<FrResultTeamDlg>(&m_main, "result_team", Game());
    if (window) {
        m_resultWindow = window;
        window->SetStyle(FrStyle::kPersistent, true);
        window->OpenAt(
            [this] {
                // Closing the window by any route that runs this callback also marks the results
                // as seen, so a later LM_SHOW_RESULTS opens nothing until the flag is set again.
                m_resultWindow = nullptr;
                Game().aftermath.showResults = false;
            },
            tournament ? kResultPlace : kTeamResultPlace, FrOpen::kModeless);
    }
    if (FrAwardDlg* awards = CreateOnce(m_awardWindow, "award", Game()))
        awards->OpenAt([this] { m_awardWindow = nullptr; }, kAwardPlace, FrOpen::kModeless | FrOpen::kSilent);
}

void RoundResultsView::EndResults()
{
    // Without the reset the expired countdown would end the results again on every following
    // frame.
    m_secondsLeft.reset();
    CloseWindows();
    m_players.SeatPlayersAsListed();
    Game().aftermath.showResults = false;

    // The page changes only if the results page is still up; a player who has moved on stays where
    // they are. The two messages follow the page change so that they find the large room's page
    // shown.
    if (IsPageShown(Page::kLargeRoomResults)) {
        m_main.ShowPage(Page::kLargeRoom);
        TellLobby<LM_MASTER_CHECK>();
        TellLobby<LM_TEAM_CONTROLS>();
    }
}

void RoundResultsView::ShowRemainingTime() const
{
    const uint32_t end = Game().round.startTime + Game().lobby.currentRoom.gameTimeMs;
    // The unsigned difference read as signed survives a wrap of the millisecond clock: an end at
    // 1000 with the clock at 4294967000 leaves 1296 ms. An end already past comes out negative and
    // is held at 0.
    const auto remaining = static_cast<uint32_t>(std::max(static_cast<int32_t>(end - GetAppState().frameStamp), 0));
    TellLobby<LM_ROOM_TITLE>(FormatText("%02d:%02d", remaining / kMinuteMs, remaining % kMinuteMs / kSecondMs));
}
