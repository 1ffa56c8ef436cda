// The score boards' side of the thirty-player rounds: making the rank boards, sliding the tournament's board in while
// the player aims, the RANK key's guild battle board, and the caddie's lines on the billboard.
#include "app/app_state.h"

#include "app/input/input_map.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/data/score_messages.h"
#include "round/data/screen_messages.h"
#include "round/score/rank_boards.h"
#include "round/score/rank_podium.h"
#include "round/score/score.h"
#include "round/scoring/round_seats.h"
#include "round/shot/render_toggle.h"
#include "round/widgets/round_overlays.h"
#include "task/session_query.h"
#include "ui/desktop.h"
#include "ui/manager.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kOpenFlags = FrOpen::kModeless | FrOpen::kNoZoom;
constexpr float kBoardTop = 24, kResizedTop = 4;
constexpr float kSlideSpeed = 600;
/// The board slides out of the way when the top-hole marker comes this close to its resting place.
constexpr float kMarkerMargin = 60;
// A user gets the second board only when all three bits are set; with one missing,
// CreateRankBoards opens the ordinary board instead.
constexpr uint32_t kSecondBoardFlags = 0x02 | 0x04 | 0x08;
constexpr uint32_t kHiddenStates = 0x1E84;
constexpr uint32_t kStayStates = RS_ADDRESS | RS_SWING;
constexpr uint32_t kSlideOutStates = RS_LOOK_AROUND | RS_SPOT_VIEW;
constexpr uint32_t kNoKeyStates = RS_HOLE_SETUP | 0x400;
constexpr uint32_t kKeyPhase = 6;

// Returns null when the form could not be created, and such a form is never opened, so callers
// test the result before they place the board. No close handler is passed, so closing one of these
// boards calls nothing in CScore.
template <class Form, class... Arguments>
Form* OpenBoard(FrEventHandler* owner, std::string_view layout, Arguments&&... arguments)
{
    Form* form = CreateDialog<Form>(owner, layout, std::forward<Arguments>(arguments)...);
    if (form) {
        form->SetStyle(FrStyle::kPersistent, true);
        form->Open(nullptr, kOpenFlags);
    }
    return form;
}

// A missing board counts as 0 wide, which puts a right-aligned position at the screen's edge.
float BoardWidth(const FrWnd* board)
{
    return board ? board->GetScreenRect().width : 0;
}

// Truncating keeps the podium on whole pixels: a 601-wide podium on a 1024-wide view lands at 211,
// not 211.5. The relayout follows the move so that it works from the new position.
void CentrePodium(FrRankFormEx& podium, Vec2 view)
{
    const Rect rect = podium.GetScreenRect();
    podium.SetPosition({std::trunc((view.x - rect.width) * 0.5f), std::trunc((view.y - rect.height) * 0.5f)});
    podium.Relayout();
}

// Narrower than IsTournamentMode, which guards the making of the boards: the caddie's tips are for
// this one mode, so a guild battle gives none.
bool IsTournamentBoardMode(GameMode mode)
{
    return mode == GameMode::Tournament;
}

/// The user whose place the caddie's lines are about: the watched player for a spectator, the own user otherwise.
UserNumber ShownUser(const CGameInfo& game)
{
    return game.OwnUserId(/*orObserved=*/true);
}

// Empty when the shown user has no record in the room. The result is a view and not a copy, so use
// it at once and don't keep it.
std::string_view ShownNickname(CGameInfo& game, const RoundDocument& round)
{
    const RoomPlayerRecord* player =
        game.room.Player(game.GetSlotOfUser(ShownUser(game), round.currentSlot, IsOnlineSession(game)));
    return player ? player->nickname.View() : std::string_view();
}

} // namespace

// A tournament round gets either the second board or the ordinary one, never both, then the
// podium, and in a guild battle the guild board too. The handlers below therefore test each
// pointer before using it.
void CScore::CreateRankBoards()
{
    if (!IsTournamentMode(m_mode))
        return;
    const Vec2 view{GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight()};
    if ((Game().user.info.flags.bits & kSecondBoardFlags) == kSecondBoardFlags) {
        m_secondBoard = OpenBoard<FrRankForm2>(this, "rank2", Game());
        m_secondBoard.Show(false);
    } else if (FrRankForm* board = OpenBoard<FrRankForm>(this, "rank", Game(), Round())) {
        m_rankBoard = board;
        // The ordinary board starts fully shown against the right edge: 200 wide on a 1024 view
        // gives x 824. UpdateRankBoards slides it on from this stored position.
        m_boardPosition = {view.x - BoardWidth(board), kBoardTop};
        board->SetPosition(m_boardPosition);
    }
    // The podium lets its stage and standings go when it closes.
    if (FrRankFormEx* podium = CreateDialog<FrRankFormEx>(this, "rankex", Game(), Round())) {
        podium->SetStyle(FrStyle::kPersistent, true);
        podium->Open({this, &CScore::OnPodiumClosed}, kOpenFlags);
        m_podium = podium;
        CentrePodium(*podium, view);
    }
    if (m_mode == GameMode::GuildBattle)
        if (FrRankForm3* board = OpenBoard<FrRankForm3>(this, "rank3", Game())) {
            m_guildBoard = board;
            m_boardPosition = {view.x - BoardWidth(board), kBoardTop};
            board->SetPosition(m_boardPosition);
        }
}

// The podium is the one form opened with a close handler, so its own cleanup lies in
// OnPodiumClosed and not here.
void CScore::CloseRankBoards()
{
    m_rankBoard.Close(FrResult::None, false);
    m_secondBoard.Close(FrResult::None, false);
    m_guildBoard.Close(FrResult::None, false);
    m_podium.Close(FrResult::Ok, false);
}

// The handler gets a plain form, hence the cast before the release. Clearing m_podium makes
// ShowPodium, PlaceRankBoards and OnStatusChanged skip the podium from then on.
bool CScore::OnPodiumClosed(FrResult, FrForm& form)
{
    if (auto* podium = dynamic_cast<FrRankFormEx*>(&form))
        podium->Release();
    m_podium = nullptr;
    return true;
}

void CScore::ShowPodium(bool visible)
{
    if (FrRankFormEx* podium = m_podium)
        podium->Show(visible);
}

// Takes the seconds since the last step, so the slide runs at the same speed at any frame rate:
// 600 a second is 9.6 pixels in 0.016 seconds. Visibility is settled first, then the round's state
// picks one of holding, sliding or hiding.
void CScore::UpdateRankBoards(float seconds)
{
    const RoundDocument& round = Round();
    const Vec2 view{GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight()};
    if (FrRankForm* board = m_rankBoard) {
        const CRenderToggle* toggle = round.renderToggle.get();
        const FrDesktop* desktop = GetUIManager() ? GetUIManager()->GetDesktop() : nullptr;
        const bool hidden = (toggle && toggle->IsOn()) || (round.stateBits & kHiddenStates) != 0 ||
                            (desktop && desktop->HasWallpaper());
        board->Show(!hidden);
        // The leftmost place, where the board is fully shown. It is worked out anew each time, so
        // it follows a change of the view or of the board's width.
        const float limit = view.x - BoardWidth(board);
        // Nothing moves here on purpose: a hidden board, or one shown during address and swing,
        // keeps its stored position and later slides on from there.
        if (hidden || (round.stateBits & kStayStates) != 0) {
        } else if ((round.stateBits & RS_AIM) != 0) {
            // The board makes way for the top-hole marker when the cup lies under its place.
            int32_t markerX = 0, markerY = 0;
            // With a limit of 824 the board slides in while the marker is left of 764 and out from
            // 764 on. If nobody answers the message, the marker stays at 0 and the board comes in.
            Send<SM_TOP_HOLE_VALUES>(kRoundScreenActor, &markerX, &markerY);
            const float x = limit - kMarkerMargin > static_cast<float>(markerX)
                                ? std::max(m_boardPosition.x - kSlideSpeed * seconds, limit)
                                : std::min(m_boardPosition.x + kSlideSpeed * seconds, view.x);
            m_boardPosition = {x, kBoardTop};
            board->SetPosition(m_boardPosition);
        } else if ((round.stateBits & kSlideOutStates) != 0) {
            // The clamp to the view's width stops the board just past the right edge, so it
            // doesn't drift further the longer the player looks around.
            m_boardPosition = {std::min(m_boardPosition.x + kSlideSpeed * seconds, view.x), kBoardTop};
            board->SetPosition(m_boardPosition);
        } else {
            // In the remaining states the board is hidden whatever was decided above, but its
            // position is kept.
            board->Show(false);
        }
    }
    if (FrRankForm3* board = m_guildBoard) {
        // The flag is applied before the key is read, so a press takes effect on the board at the
        // next update.
        board->Show(m_guildBoardOn);
        const CInputMap* input = Services().input;
        if (input && input->IsPressed("RANK") && KeysAreFree() && round.phase >= kKeyPhase) {
            // Once the key is accepted, switching off always works. Switching on needs a state bit
            // outside kNoKeyStates, so it is refused while no bit is set or only those are.
            if (m_guildBoardOn)
                m_guildBoardOn = false;
            else if ((round.stateBits & ~kNoKeyStates) != 0)
                m_guildBoardOn = true;
        }
    }
}

// The hole card takes the ordinary board's place, while the guild board follows its own flag
// whether or not the card is up.
void CScore::ShowRankBoards(bool holeCard)
{
    m_rankBoard.Show(!holeCard);
    m_guildBoard.Show(m_guildBoardOn);
}

// Every place is worked out from the given view. The second board is centred across the screen,
// while the ordinary and guild boards stand against the right edge.
void CScore::PlaceRankBoards(Vec2 view)
{
    if (FrRankFormEx* podium = m_podium)
        CentrePodium(*podium, view);
    if (FrRankForm* board = m_rankBoard)
        board->SetPosition({view.x - BoardWidth(board), kResizedTop});
    if (FrRankForm2* board = m_secondBoard)
        board->SetPosition({(view.x - BoardWidth(board)) * 0.5f, kResizedTop});
    if (FrRankForm3* board = m_guildBoard)
        board->SetPosition({view.x - BoardWidth(board), kResizedTop});
}

// The edges count as inside. Only the ordinary and guild boards are asked about, not the second
// board or the podium.
bool CScore::IsPointerOverRankBoards() const
{
    const FrManager* manager = GetUIManager();
    if (!manager)
        return false;
    const Vec2 pointer = manager->GetPointer();
    const auto inside = [&pointer](const FrWnd* board) {
        if (!board)
            return false;
        const Rect rect = board->GetScreenRect();
        return pointer.x >= rect.x && pointer.x <= rect.x + rect.width && pointer.y >= rect.y &&
               pointer.y <= rect.y + rect.height;
    };
    return inside(m_rankBoard) || inside(m_guildBoard);
}

// The guild board is left out because its scores arrive ready-made through OnGuildScores.
void CScore::OnStatusChanged(const ActorMessage&)
{
    if (!IsTournamentMode(m_mode))
        return;
    if (FrRankForm* board = m_rankBoard)
        board->RecomputeRanks();
    if (FrRankForm2* board = m_secondBoard)
        board->RecomputeRanks();
    if (FrRankFormEx* podium = m_podium)
        podium->RecomputeRanks();
}

void CScore::OnGaveUp(const ActorMessage& message)
{
    const auto [index] = Unpack<SCORE_GAVE_UP>(message);
    if (FrRankForm* board = m_rankBoard; board && IsTournamentBoardMode(m_mode))
        board->Tips().PlayerLeft(index);
}

void CScore::OnHoleInChance(const ActorMessage& message)
{
    const auto [strokesOverPar] = Unpack<SCORE_HOLE_IN_CHANCE>(message);
    FrRankForm* board = m_rankBoard;
    if (!board || !IsTournamentBoardMode(m_mode))
        return;
    CGameInfo& game = Game();
    const std::string nickname(game.user.info.nickname.View());
    if (const auto tip = HoleInTip(game.room.players,
                                   game.GetSlotOfUser(ShownUser(game), Round().currentSlot, IsOnlineSession(game)),
                                   strokesOverPar, nickname))
        board->ShowTip(*tip);
}

void CScore::OnLastHole(const ActorMessage&)
{
    if (FrRankForm* board = m_rankBoard; board && IsTournamentBoardMode(m_mode))
        board->ShowTip(LastHoleTip());
}

void CScore::OnHoleFinished(const ActorMessage& message)
{
    const auto [hole] = Unpack<SCORE_HOLE_FINISHED>(message);
    FrRankForm* board = m_rankBoard;
    const RoundDocument& round = Round();
    if (!board || !IsTournamentBoardMode(m_mode))
        return;
    // The finished hole is recorded first, because FarBehindTip reads the same tips right
    // afterwards.
    board->Tips().HoleFinished(hole);
    const CGameInfo& game = Game();
    const auto positionOf = [&game](uint8_t number) { return game.FindSlot18(number); };
    if (const auto tip = FarBehindTip(board->Tips(), round.holeNumber, positionOf, game.user.info.nickname.View()))
        board->ShowTip(*tip);
}

void CScore::OnRanksChanged(const ActorMessage&)
{
    FrRankForm* board = m_rankBoard;
    if (!board || !IsTournamentBoardMode(m_mode))
        return;
    if (const auto tip = LastPlaceTip(board->Tips(), ShownUser(Game()), ShownNickname(Game(), Round())))
        board->ShowTip(*tip);
}

// A negative value flips the board, 0 hides it and a positive value shows it.
void CScore::OnSecondBoard(const ActorMessage& message)
{
    const auto [show] = Unpack<SCORE_SECOND_BOARD>(message);
    if (FrRankForm2* board = m_secondBoard)
        board->Show(show < 0 ? !board->IsVisible() : show != 0);
}

void CScore::OnGuildScores(const ActorMessage& message)
{
    const auto [first, second] = Unpack<SCORE_GUILD_SCORES>(message);
    if (FrRankForm3* board = m_guildBoard)
        board->SetGuildScores(first, second);
}
