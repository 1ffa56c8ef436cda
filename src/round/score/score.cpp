/*
 * Drives a round's boards along two paths that meet in a few shared fields. Messages arrive in
 * OnMessage, which looks up a handler in kMessages; the handlers set m_cardState, m_wallpaperAlpha
 * and m_award and open or hide boards at once. Update then reads those fields each frame to take
 * TAB, move the wallpaper fade and run the award. OnLoad makes the boards and OnRelease closes
 * them; in between a board may be absent, so the handlers have to cope with an empty reference.
 */
#include "round/score/score.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "community/chat/chat_input.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/data/score_messages.h"
#include "round/hud/hud_widgets.h"
#include "round/score/award_form.h"
#include "round/score/award_rules.h"
#include "round/score/match_items.h"
#include "round/score/rank_podium.h"
#include "round/score/score_form.h"
#include "round/widgets/round_overlays.h"
#include "task/actor_registry.h"
#include "task/task.h"
#include "ui/desktop.h"
#include "ui/manager.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CScore);

namespace {

constexpr int kScoreLayer = 5;
constexpr uint32_t kBoardOpenFlags = FrOpen::kModeless | FrOpen::kNoZoom;
constexpr uint32_t kFirstPlayPhase = 5;
constexpr uint32_t kKeyPhase = 6;
/// Outside these states a round is under way enough for TAB to open the card.
constexpr uint32_t kNoCardStates = RS_HOLE_SETUP | 0x400;
constexpr float kItemsStripWidth = 440, kItemsAboveBottom = 100;
constexpr float kCardTop = 20;
constexpr float kAwardAboveBase = 100;
constexpr uint32_t kWhiteWallpaper = 0xFFFFFF;

bool IsOnlinePlay(const CGameInfo& game)
{
    return game.round.playType == PlayType::Online;
}

/// Makes a board as an overlay that never counts as an open dialog.
template <class Form, class... More>
Form* CreateBoard(FrEventHandler* owner, std::string_view layout, CGameInfo& game, RoundDocument& round, More&&... more)
{
    Form* form = CreateDialog<Form>(owner, layout, game, round, std::forward<More>(more)...);
    if (form)
        form->SetStyle(FrStyle::kPersistent, true);
    return form;
}

} // namespace

struct CScore::MessageRow {
    int code;
    void (CScore::*handler)(const ActorMessage&);
};

// OnMessage scans this table from the top and stops at the first matching code, so a second row
// with the same code would never run. Two codes may share one handler, as SCORE_HOLE_VALUES and
// SCORE_HOLE_SETTLED do.
const CScore::MessageRow CScore::kMessages[] = {
    {SCORE_AWARD, &CScore::OnAward},
    {SCORE_HOLE_CARD, &CScore::OnHoleCard},
    {SCORE_ROUND_CARD, &CScore::OnRoundCard},
    {SCORE_ROWS_CHANGED, &CScore::OnRowsChanged},
    {SCORE_HOLE_VALUES, &CScore::OnHoleValues},
    {SCORE_HOLE_SETTLED, &CScore::OnHoleValues},
    {SCORE_PODIUM_DONE, &CScore::OnPodiumDone},
    {SCORE_POINTER_OVER_BOARD, &CScore::OnPointerOverBoard},
    {SCORE_FIRST_PLACE_EXPERIENCE, &CScore::OnFirstPlaceExperience},
    {PM_SCREEN_RESIZED, &CScore::OnScreenResized},
    {SCORE_STATUS_CHANGED, &CScore::OnStatusChanged},
    {SCORE_GAVE_UP, &CScore::OnGaveUp},
    {SCORE_HOLE_IN_CHANCE, &CScore::OnHoleInChance},
    {SCORE_LAST_HOLE, &CScore::OnLastHole},
    {SCORE_HOLE_FINISHED, &CScore::OnHoleFinished},
    {SCORE_RANKS_CHANGED, &CScore::OnRanksChanged},
    {SCORE_SECOND_BOARD, &CScore::OnSecondBoard},
    {SCORE_GUILD_SCORES, &CScore::OnGuildScores},
};

CScore::CScore()
{
    m_layer = kScoreLayer;
}

CScore::~CScore() = default;

void CScore::OnInit()
{
    TakeRoundOf(GetDocument());
}

// Caches the mode that the later handlers branch on, then makes the boards. Special shot practice
// leaves after the rank boards, so m_scoreCard and m_items stay empty for that whole round.
void CScore::OnLoad()
{
    const CGameInfo& game = Game();
    m_mode = game.round.mode;
    CreateRankBoards();
    if (game.round.playType == PlayType::SpecialShotPractice)
        return;

    const Vec2 view{GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight()};
    if (FrScoreForm* card =
            CreateBoard<FrScoreForm>(this, m_mode == GameMode::ZelBattle ? "score_skins" : "score", Game(), Round())) {
        m_scoreCard = card;
        card->Layout();
        card->Open(nullptr, kBoardOpenFlags);
        // The window is opened once here and stays open; from now on SetOpen alone decides what
        // the card shows, starting with the closed state.
        card->SetOpen(ScoreCardOpen::Closed);
        card->ShowPageMarkers();
        card->SetCloseHandler([this] { CloseScoreCard(); });
    }
    if (FrMatchItems* items = CreateBoard<FrMatchItems>(this, "items", Game(), Round())) {
        m_items = items;
        // Centres the strip and measures its top from the bottom edge: a view of 800 by 600 puts
        // it at x = (800 - 440) / 2 = 180 and y = 500. It starts hidden and is shown at the end of
        // ladder holes.
        items->OpenAt(nullptr, {(view.x - kItemsStripWidth) * 0.5f, view.y - kItemsAboveBottom}, kBoardOpenFlags);
        items->Show(false);
    }
}

// Calls the handlers directly with messages made on the spot, so a reset refreshes the rows and
// the status in the same way as a real message does.
void CScore::OnReset()
{
    OnRowsChanged(MakeMessage<SCORE_ROWS_CHANGED>());
    OnStatusChanged(MakeMessage<SCORE_STATUS_CHANGED>());
}

void CScore::OnRelease()
{
    // The boards are overlays that would outlast the round's screen: they go with the round.
    m_awardForm.Close(FrResult::None, false);
    m_scoreCard.Close(FrResult::None, false);
    m_items.Close(FrResult::None, false);
    CloseRankBoards();
    m_rewards.reset();
}

void CScore::CloseScoreCard()
{
    // The close button closes the card as well as forgetting that TAB opened it.
    m_cardState = ScoreCardState::Closed;
    if (FrScoreForm* card = m_scoreCard)
        card->SetOpen(ScoreCardOpen::Closed);
}

void CScore::Update(float seconds)
{
    const RoundDocument& round = Round();
    // Before this phase neither TAB nor the fade nor the award timer advances, though messages are
    // still handled.
    if (round.phase < kFirstPlayPhase)
        return;
    UpdateRankBoards(seconds);
    UpdateScoreCardKey();
    UpdateWallpaper(seconds);
    UpdateAward(seconds);
}

// A missing chat or manager counts as not holding the keys, so the answer then rests on the
// remaining checks.
bool CScore::KeysAreFree() const
{
    const CChatInput* chat = Services().chat;
    const FrManager* manager = GetUIManager();
    return !IsQuitMenuOpen(FindRound()) && !IsUserInfoOpen() && !(chat && chat->IsOpen()) &&
           !(manager && manager->GetInput().textInput);
}

void CScore::UpdateScoreCardKey()
{
    FrScoreForm* card = m_scoreCard;
    const CInputMap* input = Services().input;
    const RoundDocument& round = Round();
    if (!card || !input || !input->IsPressed("TAB"))
        return;
    // TAB with ALT or CTRL held belongs to another shortcut, such as switching windows, and must
    // not toggle the card.
    for (std::string_view modifier : {"LALT", "RALT", "RCONTROL", "LCONTROL"})
        if (input->IsDown(modifier))
            return;
    if (!KeysAreFree() || round.phase < kKeyPhase)
        return;
    // Opening needs at least one state bit outside kNoCardStates: 0x400 alone masks to 0 and opens
    // nothing. Closing has no such condition, so a card opened by TAB can be put away in whatever
    // state the round has reached. While the wallpaper fades in or out, neither branch applies and
    // TAB is ignored.
    if (m_cardState == ScoreCardState::Closed && (round.stateBits & ~kNoCardStates) != 0) {
        m_cardState = ScoreCardState::ByKey;
        card->SetOpen(ScoreCardOpen::ByKey);
        card->UpdateCaption();
    } else if (m_cardState == ScoreCardState::ByKey) {
        CloseScoreCard();
    }
}

// Moves the alpha by the elapsed seconds, so a full fade takes one second in either direction. A
// finished fade-in stays in FadingIn with alpha 1, which keeps the state marked as the end-of-hole
// card until a message changes it.
void CScore::UpdateWallpaper(float seconds)
{
    if (m_cardState == ScoreCardState::FadingIn) {
        if (m_wallpaperAlpha >= 1.0f)
            return;
        m_wallpaperAlpha = std::min(m_wallpaperAlpha + seconds, 1.0f);
    } else if (m_cardState == ScoreCardState::FadingOut) {
        if (m_wallpaperAlpha <= 0.0f)
            return;
        m_wallpaperAlpha -= seconds;
        if (m_wallpaperAlpha < 0.0f) {
            m_cardState = ScoreCardState::Closed;
            m_wallpaperAlpha = 0.0f;
        }
    } else {
        return;
    }
    if (FrDesktop* desktop = GetUIManager() ? GetUIManager()->GetDesktop() : nullptr) {
        // The alpha goes in the top byte over the white colour: 0.5 gives 127.5, truncated to 127,
        // and so 0x7FFFFFFF.
        const auto alpha = static_cast<uint32_t>(std::trunc(std::max(m_wallpaperAlpha, 0.0f) * 255));
        desktop->SetWallpaperColor(alpha << 24 | kWhiteWallpaper);
    }
}

// Runs while m_award is set in an online round. The rewards are built on the first such frame and
// advance from then on, while the form waits until more than kAwardDelay seconds have passed; the
// check on m_awardForm keeps a second form from being made while one is open.
void CScore::UpdateAward(float seconds)
{
    if (!m_award || !IsOnlinePlay(Game()))
        return;
    m_awardSeconds += seconds;
    if (m_awardSeconds > kAwardDelay && !m_awardForm)
        if (FrAwardForm* form = CreateBoard<FrAwardForm>(this, "award", Game(), Round(), Services().sounds)) {
            m_awardForm = form;
            form->Open(nullptr, kBoardOpenFlags);
        }
    if (!m_rewards)
        m_rewards = std::make_unique<CHudRewards>(Round(), Services(), FindGame());
    m_rewards->Update(seconds);
}

// Offline rounds draw nothing here because UpdateAward never builds m_rewards for them; tournament
// modes build them but skip the drawing.
void CScore::Render()
{
    if (!IsTournamentMode(m_mode) && m_award && m_rewards)
        m_rewards->Draw();
}

void CScore::OnMessage(const ActorMessage& message)
{
    for (const MessageRow& row : kMessages)
        if (row.code == message.code)
            return (this->*row.handler)(message);
}

void CScore::OnAward(const ActorMessage& message)
{
    const auto [on] = Unpack<SCORE_AWARD>(message);
    // A value other than 1 just clears the flag: the timer and the rewards stop, but an award form
    // already open is left alone.
    m_award = on == 1;
    if (!m_award)
        return;
    // Starts the award afresh: the delay counts from zero, the wallpaper fades out from full, and
    // the old form and rewards are dropped so that UpdateAward builds new ones.
    m_awardSeconds = 0;
    m_cardState = ScoreCardState::FadingOut;
    m_wallpaperAlpha = 1.0f;
    if (FrScoreForm* card = m_scoreCard)
        card->SetOpen(ScoreCardOpen::Closed);
    m_awardForm.Close(FrResult::None, false);
    m_awardForm = nullptr;
    m_rewards.reset();
}

// Hiding sets the state to Closed at once, without a fade. Showing restarts the fade from a
// transparent wallpaper, then picks what stands in front of it: the podium in tournament modes,
// otherwise the scorecard, with the item strip added in ladder rounds.
void CScore::OnHoleCard(const ActorMessage& message)
{
    const auto [show] = Unpack<SCORE_HOLE_CARD>(message);
    FrDesktop* desktop = GetUIManager() ? GetUIManager()->GetDesktop() : nullptr;
    FrScoreForm* card = m_scoreCard;
    if (!show) {
        m_cardState = ScoreCardState::Closed;
        if (desktop)
            desktop->SetWallpaper(kWallpaper, false);
        if (IsTournamentMode(m_mode))
            ShowPodium(false);
        if (card)
            card->SetOpen(ScoreCardOpen::Closed);
        if (FrMatchItems* items = m_items; items && m_mode == GameMode::Ladder) {
            items->Show(false);
            items->Arm();
        }
        return;
    }
    m_cardState = ScoreCardState::FadingIn;
    m_wallpaperAlpha = 0.0f;
    if (desktop)
        desktop->SetWallpaper(kWallpaper, true);
    ShowRankBoards(true);
    if (IsTournamentMode(m_mode)) {
        ShowPodium(true);
        if (card)
            card->SetOpen(ScoreCardOpen::Closed);
        return;
    }
    if (!card)
        return;
    card->SetOpen(ScoreCardOpen::HoleEnd);
    card->UpdateCaption();
    if (m_mode == GameMode::Ladder)
        ShowItemsAtHoleEnd();
}

void CScore::ShowItemsAtHoleEnd()
{
    const RoundDocument& round = Round();
    FrMatchItems* items = m_items;
    if (!items || round.roundFinished)
        return;
    const CGameInfo& game = Game();
    // Longer rounds offer the strip less often: 18 holes give 2, so slot 4 shows it and slot 5
    // hides it, while 9 holes give 1 and show it each time. The floor of 1 keeps a round of fewer
    // than nine holes from dividing by zero below.
    const int every = std::max(game.GetHoleCount() / 9, 1);
    const int position = game.FindSlot18(round.holeNumber);
    items->Show(position % every == 0);
}

// The fade starts at full alpha whatever it was before, and the podium, card and strip go at once
// rather than with it.
void CScore::OnRoundCard(const ActorMessage&)
{
    m_cardState = ScoreCardState::FadingOut;
    m_wallpaperAlpha = 1.0f;
    ShowPodium(false);
    ShowRankBoards(false);
    if (FrScoreForm* card = m_scoreCard)
        card->SetOpen(ScoreCardOpen::Closed);
    m_items.Show(false);
}

void CScore::OnRowsChanged(const ActorMessage&)
{
    if (FrScoreForm* card = m_scoreCard)
        card->ResetRows(true);
}

void CScore::OnHoleValues(const ActorMessage&)
{
    if (FrScoreForm* card = m_scoreCard)
        card->TakeHoleValues();
}

void CScore::OnPodiumDone(const ActorMessage& message)
{
    const auto [done] = Unpack<SCORE_PODIUM_DONE>(message);
    // Without a podium its show is over.
    const FrRankFormEx* podium = m_podium;
    // The sender passes a pointer and reads the answer from it after the call; a null pointer
    // means there is nowhere to answer.
    if (done)
        *done = !podium || podium->IsShowDone() ? 1 : 0;
}

// While the card is in a state other than Closed, fades included, the answer is 1 wherever the
// pointer is. The rank boards are asked only when the card is closed.
void CScore::OnPointerOverBoard(const ActorMessage& message)
{
    const auto [over] = Unpack<SCORE_POINTER_OVER_BOARD>(message);
    if (over)
        *over = m_cardState != ScoreCardState::Closed || IsPointerOverRankBoards() ? 1 : 0;
}

void CScore::OnFirstPlaceExperience(const ActorMessage& message)
{
    const auto [experience] = Unpack<SCORE_FIRST_PLACE_EXPERIENCE>(message);
    const RoundDocument& round = Round();
    if (!experience)
        return;
    const CGameInfo& game = Game();
    *experience = FirstPlaceExperience(round, game.round.holeOrder, game.GetHoleCount());
}

void CScore::OnScreenResized(const ActorMessage&)
{
    const Vec2 view{GetAppState().GetScreenWidth(), GetAppState().GetScreenHeight()};
    PlaceRankBoards(view);
    if (FrScoreForm* card = m_scoreCard)
        card->SetPosition({std::trunc((view.x - card->GetScreenRect().width) * 0.5f), kCardTop});
    // Truncation keeps the form on whole pixels. Without options the base falls back to 62 above
    // the bottom edge, so a view 600 high gives 538 and the form's top lands at 438.
    if (FrAwardForm* form = m_awardForm) {
        const COptions* options = Services().options;
        const float base = options ? options->GetHudBaseY() : view.y - 62;
        form->SetPosition({std::trunc((view.x - form->GetScreenRect().width) * 0.5f), base - kAwardAboveBase});
    }
}
