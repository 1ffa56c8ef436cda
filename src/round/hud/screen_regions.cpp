// The screen's hot regions: the rectangles that it hands the pointer each frame, the camera dial's sectors that the
// pointer asks for when no rectangle holds it, and what clicks on them do.
#include "round/hud/screen.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/sound/wave_sound_table.h"
#include "community/chat/chat_input.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "round/data/item_window_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/score_messages.h"
#include "round/data/tutorial_messages.h"
#include "round/hud/item_window.h"
#include "round/hud/player_info_panel.h"
#include "round/hud/training_options.h"
#include "round/shot/aim_input.h"
#include "round/shot/camera_ring.h"
#include "round/shot/club_control.h"
#include "round/sim/club_set.h"
#include "round/sim/round_world.h"
#include "round/widgets/round_overlays.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "ui/form.h"

namespace {

constexpr int kSwingRefused = 3; ///< "Player" 19's answer while the golfer cannot swing.
constexpr float kMenuCueRange = 200;
static_assert(kRegionItemButton == CItemWindow::kRegionWindow && kRegionItemStrip == CItemWindow::kRegionStrip);

// Where the HUD's spots lie: fixed from the top-left corner, from the right edge (`width`) or from the base line
// (`base`).

/// The small key point of a lesson, and in practice the options icon, in the same place.
constexpr Rect kLessonIcon{0, 245, 30, 30};
/// The "next" button in the bottom right of a caddie lesson's mission picture.
constexpr Rect LessonNextButton(float width)
{
    return {width - 50, 130, 50, 20};
}
/// The rank boards of a tournament, in the top right corner.
constexpr Rect TournamentBoard(float width)
{
    return {width - 240, 5, 240, 160};
}
constexpr Rect ClubPicture(float base)
{
    return {55, base - 109, 55, 45};
}
/// From the left end of the base line, as the clock's and the ball face's centres.
constexpr Vec2 kClubNumberCentre{23, -34};
constexpr float kClubNumberRadius = 19;
/// The wind's large window and its small one, below and right of it; from the right end of the base line.
constexpr Vec2 kLargeWindCentre{-50, 4}, kSmallWindCentre{-20, 32};
constexpr float kLargeWindRadius = 40, kSmallWindRadius = 19;
constexpr Vec2 kClockCentre{79, 40};
constexpr float kClockRadius = 10;
constexpr Rect ChatLine(float base)
{
    return {89, base + 9, 464, 31};
}
/// The power gauge, taller with a putter, whose scale stands above the bar.
constexpr Rect PowerGauge(float base, bool putter)
{
    return putter ? Rect{135, base - 17, 377, 42} : Rect{135, base - 6, 377, 31};
}
constexpr Rect ShotButton(float base)
{
    return {110, base + 14, 25, 25};
}
/// The ball's face takes a press this near its middle, and holds a press that began there out to the far radius.
constexpr Vec2 kBallFaceCentre{58, 4};
constexpr float kBallFacePressRadius = 25, kBallFaceHoldRadius = 45;
/// The cup's mark, around the point that the top-hole widget writes: the pin's flag stands above that point.
constexpr Rect CupMark(Vec2 anchor)
{
    return {anchor.x - 32, anchor.y - 47, 64, 64};
}

/// The two buttons of the button window's picture, which is drawn at (12, base - 64): right of the club circle, the
/// item button above the chat button.
constexpr Rect ItemButton(float base)
{
    return {106, base - 63, 34, 27};
}
constexpr Rect ChatButton(float base)
{
    return {108, base - 34, 32, 26};
}

/// The slots of the open item window, from the first slot's left edge to just past the last one.
Rect ItemStrip(float base, int items)
{
    constexpr float kFirstSlot = CItemWindow::kLeft + CItemWindow::kSlotWidth;
    return {kFirstSlot, base - 25, CItemWindow::kSlotWidth * static_cast<float>(items) + 15, 50};
}

bool Clicked(const CMouseCursor& cursor, ButtonState left)
{
    return left == kButtonReleased && cursor.GetPressedRegion(MouseButton::kLeft) == cursor.GetRegion();
}

} // namespace

void CScreen::AddRegion(const HotRegion& spot)
{
    if (m_regionCount < m_regions.size())
        m_regions[m_regionCount++] = spot;
}

// The spots in the order that the pointer tests them, the first that holds it winning; the camera dial's sectors, the
// screen's edges and, beneath all, the cup's mark come after them, from `Classify`.
void CScreen::DeclareRegions()
{
    m_regionCount = 0;
    const RoundDocument* round = FindRound();
    CMouseCursor* cursor = Services().pointer;
    if (!round || !hudShown) {
        if (cursor)
            cursor->SetHotRegions({});
        return;
    }
    const float width = GetAppState().GetScreenWidth();
    const float base = BaseLine();
    const uint32_t phase = round->phase;
    const GameMode mode = round->gameMode;
    const CGameInfo* game = FindGame();
    const PlayType playType = game ? game->round.playType : PlayType::Online;
    const bool putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    const CChatInput* chat = Services().chat;
    const bool chatOpen = chat && chat->IsOpen();
    const bool ownTurn = IsLocalTurn(FindRound());
    // Points given from the base line's left end, or from its right end.
    const auto onBase = [base](Vec2 offset) { return Vec2{offset.x, base + offset.y}; };
    const auto onRightBase = [width, base](Vec2 offset) { return Vec2{width, base} + offset; };

    // The players' boxes in an online round, the lessons' and the practice's icons where there are none.
    if (IsLinkUp(Link::Game) && playType == PlayType::Online && mode != GameMode::FirstStart &&
        mode != GameMode::CaddieLessons) {
        if (m_playerPanel && !(round->stateBits & (RS_LOOK_AROUND | RS_TOP_VIEW)))
            m_playerPanel->DeclareHotSpots([this](const HotRegion& spot) { AddRegion(spot); });
    } else if (phase >= kFullPlay) {
        if (playType == PlayType::Practice)
            AddRegion(kRegionPracticeOptions, kLessonIcon);
    } else if (mode == GameMode::CaddieLessons) {
        if (phase < kFullPlay - 1)
            AddRegion(kRegionLessonNext, LessonNextButton(width));
        AddRegion(kRegionKeyPoint, kLessonIcon);
    }
    if (mode == GameMode::Tournament || mode == GameMode::TeamTournament)
        AddRegion({kRegionTournamentBoard, TournamentBoard(width), false, kPointerNormal});

    if (phase >= kFullPlay) {
        AddRegion({kRegionClubPicture, ClubPicture(base), false, kPointerHover, true});
        AddRegion(HotRegion::Circle(kRegionClubNumber, onBase(kClubNumberCentre), kClubNumberRadius));
        if (!putter) {
            AddRegion(HotRegion::Circle(kRegionWind, onRightBase(kLargeWindCentre), kLargeWindRadius));
            AddRegion(HotRegion::Circle(kRegionWind, onRightBase(kSmallWindCentre), kSmallWindRadius));
        }
        if (game && game->GetTimeLimit() != 0)
            AddRegion(HotRegion::Circle(kRegionClock, onBase(kClockCentre), kClockRadius));
    }
    if (chatOpen)
        AddRegion(kRegionChatLine, ChatLine(base));
    // The gauge, and the SHOT button left of it, on the shooter's own screen once his club has settled.
    if (ownTurn && IsItemWindowClosed(FindRound()) && !chatOpen && ClubChoiceSettled(Round())) {
        AddRegion(kRegionPowerGauge, PowerGauge(base, putter));
        AddRegion(kRegionPowerGauge, ShotButton(base));
    }
    if (ownTurn && !putter) {
        const CInputMap* input = Services().input;
        const Vec2 ballFace = onBase(kBallFaceCentre);
        if (input && input->GetMouseButton(MouseButton::kLeft) != kButtonUp)
            AddRegion(HotRegion::Circle(kRegionBallFace, ballFace, kBallFaceHoldRadius, kPointerPressed));
        else
            AddRegion(HotRegion::Circle(kRegionBallFace, ballFace, kBallFacePressRadius));
    }
    if (phase >= kFullPlay) {
        if (cursor && cursor->IsItemWindowOpen() && round->currentSlot < round->players.size()) {
            const Rect strip = ItemStrip(base, round->players[round->currentSlot].hasItems);
            AddRegion({kRegionItemStrip, strip, false, kPointerHover, true});
        }
        AddRegion(kRegionItemButton, ItemButton(base));
        AddRegion(kRegionChatButton, ChatButton(base));
    }
    if (cursor)
        cursor->SetHotRegions(HotRegions());
}

PointerHit CScreen::BeneathTheDial(const CMouseCursor& cursor) const
{
    if (hudShown && FindRound() && CupMark(cursor.GetHudAnchor()).Contains(cursor.GetPosition()))
        return {.region = kRegionCupMark, .leftShowsPressed = false};
    return {.region = kNoRegion};
}

PointerHit CScreen::Classify(CMouseCursor& cursor)
{
    const RoundDocument* round = FindRound();
    const bool courseCamera = round && (round->stateBits & RS_PRESET_VIEW);
    const float width = GetAppState().GetScreenWidth();
    const float height = GetAppState().GetScreenHeight();
    const auto onDial = [](int area) { return area >= kAreaRingCentre && area <= kAreaRingBack; };
    const int area = AimAreaAt(cursor.GetPosition(), width, height, courseCamera);
    if (!onDial(area))
        return area == kNoRegion ? BeneathTheDial(cursor) : PointerHit{.region = area};

    // The dial turns the camera only while it is shown, and a held button only when it went down on the dial: a
    // click that closed a window over it, or that began anywhere else, does not drag the view.
    const CInputMap* input = Services().input;
    const bool held = input && input->GetMouseButton(MouseButton::kLeft) != kButtonUp;
    if (held && onDial(AimAreaAt(input->GetPressPosition(MouseButton::kLeft), width, height, false)))
        cursor.NoteDialPress();
    if (!cursor.IsCameraDialOn() || (held && !cursor.IsDialPress()))
        return BeneathTheDial(cursor);
    return {.kind = kPointerHover, .region = area};
}

void CScreen::OpenPracticeOptions()
{
    CMouseCursor* cursor = Services().pointer;
    if (m_trainingDialog)
        return;
    m_trainingDialog = FrTrainingOptionDlg::Open(this, Round(), FindGame(), [cursor] {
        if (cursor)
            cursor->EnableRegion(kRegionPracticeOptions, true);
    });
    if (m_trainingDialog && cursor)
        cursor->EnableRegion(kRegionPracticeOptions, false);
}

void CScreen::ClickPlayerBox(int slot, const CInputMap& input, ButtonState left)
{
    uint8_t board = 0;
    Send<SCORE_POINTER_OVER_BOARD>(kScoreActor, &board);
    if (board)
        return;
    CGameInfo* game = FindGame();
    const UserInfoRecord* seat = game ? game->room.Slot(static_cast<size_t>(slot)) : nullptr;
    CChatInput* chat = Services().chat;
    if (input.GetMouseButton(MouseButton::kRight) != kButtonUp && seat) {
        if (chat && !chat->IsOpen())
            chat->Open(false);
        // The rule takes a name to whisper to, as from the information form.
        Send<PM_ADD_CHAT_TARGET>(kGolfRuleActor, seat->info.nickname.View());
    }
    CMouseCursor* cursor = Services().pointer;
    RoundDocument* round = FindRound();
    const PlayerRoundRecord* player = round ? round->GetPlayer(static_cast<uint8_t>(slot)) : nullptr;
    if (!cursor || !Clicked(*cursor, left) || !game || !IsOnlineSession(*game) || !player || player->HasLeft())
        return;
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->PlayAt("play_menu_open", nullptr, kSoundOnce, {}, {}, CWaveSoundTable::kUsualMinimumFactor,
                       kMenuCueRange);
    cursor->MoveTo(GetAppState().GetScreenWidth() * 0.5f, GetAppState().GetScreenHeight() * 0.5f);
    ShowUserInfo(player->connectionId);
}

void CScreen::StepHotRegions()
{
    CMouseCursor* cursor = Services().pointer;
    const CInputMap* input = Services().input;
    RoundDocument* round = FindRound();
    if (!cursor || !input || !round)
        return;
    const int region = cursor->GetRegion();
    const ButtonState left = input->GetMouseButton(MouseButton::kLeft);
    switch (region) {
    case kRegionPowerGauge: {
        if (left != kButtonPressed || !IsItemWindowClosed(FindRound()))
            break;
        int32_t golfer = 0;
        Send<PM_PLAYER_GET_SWING_STATE>(kPlayerActor, &golfer);
        const CChatInput* chat = Services().chat;
        if (golfer != kSwingRefused && (inputBits & kInputGaugeClicks) && IsLocalTurn(FindRound()) &&
            round->swingStep == 0 && !round->paused && !(chat && chat->IsOpen()) && round->phase > 1 &&
            ClubChoiceSettled(Round()))
            Send<PM_SHOT_BUTTON>(kGolfRuleActor);
        break;
    }
    case kRegionChatButton:
        if (Clicked(*cursor, left) && round->phase >= kFullPlay) {
            if (CChatInput* chat = Services().chat) {
                if (chat->IsOpen())
                    chat->Close(false);
                else
                    chat->Open(false);
            }
            Send<ITEM_CLOSE>(kItemWindowActor);
        }
        break;
    case kRegionLessonNext:
        if (Clicked(*cursor, left) && round->gameMode == GameMode::CaddieLessons)
            Send<TM_NEXT_STEP>(kTutorialActor);
        break;
    case kRegionKeyPoint:
        if (Clicked(*cursor, left) && round->phase < kFullPlay && !keyPointOpen) {
            keyPointOpen = true;
            keyPointClock = 0;
            cursor->EnableRegion(kRegionKeyPoint, false);
        }
        break;
    case kRegionPracticeOptions:
        if (Clicked(*cursor, left))
            OpenPracticeOptions();
        break;
    default:
        if (region >= kRegionPlayerBox && region < kRegionPlayerBox + CPlayerInfoPanel::kSlots)
            ClickPlayerBox(region - kRegionPlayerBox, *input, left);
        break;
    }
}
