// The screen's hot regions: the rectangles that it hands the pointer each frame, the camera dial's sectors that the
// pointer asks for when no rectangle holds it, and what clicks on them do.
#include "round/hud/screen.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/sound/wave_sound_table.h"
#include "community/chat/chat_input.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/actor_messages.h"
#include "gamedata/game_info.h"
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
#include "round/widgets/round_overlays.h"
#include "ui/form.h"

namespace {

constexpr int kBallFaceRegion = 3;
constexpr int kClockRegion = 20;
constexpr int kCupRegion = 21;
constexpr float kBallFaceRadius = 30;
constexpr float kCupMarkRadius = 16;
constexpr int kSwingRefused = 3; ///< "Player" 19's answer while the golfer cannot swing.
constexpr float kMenuCueRange = 200;
static_assert(kRegionItemButton == CItemWindow::kRegionWindow && kRegionItemStrip == CItemWindow::kRegionStrip);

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

void CScreen::AddRegion(int id, const Rect& area)
{
    if (m_regionCount < m_regions.size())
        m_regions[m_regionCount++] = {id, area};
}

void CScreen::DeclareRegions()
{
    m_regionCount = 0;
    const RoundDocument* round = CurrentRound();
    CMouseCursor* cursor = CMouseCursor::Find();
    if (!round || !hudShown) {
        if (cursor)
            cursor->SetHotRegions({});
        return;
    }
    const float width = GetAppState().GetScreenWidth();
    const float base = BaseLine();
    const uint32_t phase = round->phase;
    const GameMode mode = round->gameMode;

    if (phase < kFullPlay) {
        if (mode == GameMode::CaddieLessons && !keyPointOpen && lessonStep >= 0)
            AddRegion(kRegionKeyPoint, {0, 245, 32, 32});
        if (mode == GameMode::CaddieLessons)
            AddRegion(kRegionLessonNext, {width - 256, 26, 256, 128});
    } else if (const CGameInfo* game = CGameInfo::Find(); game && game->round.playType == PlayType::Practice) {
        AddRegion(kRegionPracticeOptions, {0, 245, 32, 32});
    }
    if (m_playerPanel)
        for (int slot = 0; slot < CPlayerInfoPanel::kSlots; ++slot)
            if (const std::optional<Rect> box = m_playerPanel->BoxOf(slot))
                AddRegion(kRegionPlayerBox + slot, *box);
    if (cursor) {
        const Vec2 cup = cursor->GetHudAnchor();
        AddRegion(kCupRegion, {cup.x - kCupMarkRadius, cup.y - kCupMarkRadius, 2 * kCupMarkRadius, 2 * kCupMarkRadius});
    }
    if (phase >= kFullPlay) {
        // The club picture, and the wind's windows while the club is not a putter.
        AddRegion(kRegionClubPicture, {55, base - 109, 55, 45});
        if (CClubSet::Instance().GetCurrentClubKind() != ClubKind::Putter) {
            AddRegion(kRegionWind, {width - 90, base - 36, 80, 80});
            AddRegion(kRegionWind, {width - 39, base + 13, 38, 38});
        }
        AddRegion(kClockRegion, {64, base + 24, 32, 32});
        if (cursor && cursor->IsItemWindowOpen())
            if (round->currentSlot < round->players.size())
                AddRegion(kRegionItemStrip, ItemStrip(base, round->players[round->currentSlot].hasItems));
        AddRegion(kRegionItemButton, ItemButton(base));
        AddRegion(kRegionChatButton, ChatButton(base));
    }
    AddRegion(kBallFaceRegion,
              {58 - kBallFaceRadius, base + 4 - kBallFaceRadius, 2 * kBallFaceRadius, 2 * kBallFaceRadius});
    AddRegion(kRegionPowerGauge, {kGaugeLeft, base - 12, kGaugeLength, 24});
    if (cursor)
        cursor->SetHotRegions(HotRegions());
}

PointerHit CScreen::Classify(CMouseCursor& cursor)
{
    const RoundDocument* round = CurrentRound();
    const bool courseCamera = round && (round->stateBits & RS_PRESET_VIEW);
    const float width = GetAppState().GetScreenWidth();
    const float height = GetAppState().GetScreenHeight();
    const auto onDial = [](int area) { return area >= kAreaRingCentre && area <= kAreaRingBack; };
    const int area = AimAreaAt(cursor.GetPosition(), width, height, courseCamera);
    if (!onDial(area))
        return {.region = area};

    // The dial turns the camera only while it is shown, and a held button only when it went down on the dial: a
    // click that closed a window over it, or that began anywhere else, does not drag the view.
    const CInputMap* input = CInputMap::Find();
    const bool held = input && input->GetMouseButton(MouseButton::kLeft) != kButtonUp;
    if (held && onDial(AimAreaAt(input->GetPressPosition(MouseButton::kLeft), width, height, false)))
        cursor.NoteDialPress();
    if (!cursor.IsCameraDialOn() || (held && !cursor.IsDialPress()))
        return {.region = kNoRegion};
    return {.kind = kPointerHover, .region = area};
}

void CScreen::OpenPracticeOptions()
{
    CMouseCursor* cursor = CMouseCursor::Find();
    if (m_trainingDialog)
        return;
    m_trainingDialog = FrTrainingOptionDlg::Open(this, [] {
        if (CMouseCursor* pointer = CMouseCursor::Find())
            pointer->EnableRegion(kRegionPracticeOptions, true);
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
    CGameInfo* game = CGameInfo::Find();
    const UserInfoRecord* seat = game ? game->room.Slot(static_cast<size_t>(slot)) : nullptr;
    CChatInput* chat = CChatInput::Find();
    if (input.GetMouseButton(MouseButton::kRight) != kButtonUp && seat) {
        if (chat && !chat->IsOpen())
            chat->Open(false);
        // The rule takes a name to whisper to, as from the information form.
        Send<PM_ADD_CHAT_TARGET>(kGolfRuleActor, seat->info.nickname.View());
    }
    CMouseCursor* cursor = CMouseCursor::Find();
    RoundDocument* round = CurrentRound();
    const PlayerRoundRecord* player = round ? round->GetPlayer(static_cast<uint8_t>(slot)) : nullptr;
    if (!cursor || !Clicked(*cursor, left) || !game || !game->IsOnlineSession() || !player || player->HasLeft())
        return;
    if (CWaveSoundTable* sounds = CWaveSoundTable::Find())
        sounds->PlayAt("play_menu_open", nullptr, kSoundOnce, {}, {}, CWaveSoundTable::kUsualMinimumFactor,
                       kMenuCueRange);
    cursor->MoveTo(GetAppState().GetScreenWidth() * 0.5f, GetAppState().GetScreenHeight() * 0.5f);
    ShowUserInfo(player->connectionId);
}

void CScreen::StepHotRegions()
{
    CMouseCursor* cursor = CMouseCursor::Find();
    const CInputMap* input = CInputMap::Find();
    RoundDocument* round = CurrentRound();
    if (!cursor || !input || !round)
        return;
    const int region = cursor->GetRegion();
    const ButtonState left = input->GetMouseButton(MouseButton::kLeft);
    switch (region) {
    case kRegionPowerGauge: {
        if (left != kButtonPressed || !IsItemWindowClosed())
            break;
        int32_t golfer = 0;
        Send<PM_PLAYER_GET_SWING_STATE>(kPlayerActor, &golfer);
        const CChatInput* chat = CChatInput::Find();
        if (golfer != kSwingRefused && (inputBits & kInputGaugeClicks) && IsLocalTurn() && round->swingStep == 0 &&
            !round->paused && !(chat && chat->IsOpen()) && round->phase > 1 && CClubControl::Instance().Settled())
            Send<PM_SHOT_BUTTON>(kGolfRuleActor);
        break;
    }
    case kRegionChatButton:
        if (Clicked(*cursor, left) && round->phase >= kFullPlay) {
            if (CChatInput* chat = CChatInput::Find()) {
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
