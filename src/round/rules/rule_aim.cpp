// The aim's frame steps: SPACE starts the swing, the right button or the 0 keys open and leave the top view, SPACE
// brings the turned camera back, a computer-played slot shoots at once, and the overview orbits the hole.
#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/options/runtime_options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "community/chat/chat_input.h"
#include "community/user_info/user_info_manager.h"
#include "gamedata/game_info.h"
#include "round/data/camera_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/score_messages.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_rule.h"
#include "round/scene/world_scene.h"
#include "round/shot/club_control.h"
#include "round/sim/shot_setup.h"
#include "round/widgets/help_popup.h"
#include "round/widgets/round_overlays.h"
#include "ui/manager.h"
#include "ui/ui.h"

namespace {

constexpr float kDegree = 0.017453292f;
constexpr int32_t kPowerShotReadyMotion = 3;

// A missing input map counts as no key pressed, so the steps below can call this without testing
// for null first.
bool Pressed(const CInputMap* input, std::string_view action)
{
    return input && input->IsPressed(action) != kNotPressed;
}

bool ChatOpen(const CChatInput* chat)
{
    return chat && chat->IsOpen();
}

} // namespace

// One request both opens and leaves the top view: AimStep and LookAroundStep enter it on true,
// while TopViewStep goes back to the aim. The blocking windows are tested before any key is read,
// so a press made under an open menu has no effect here.
bool CGolfRule::TopViewRequested() const
{
    const RoundDocument& round = Round();
    const FrManager* manager = GetUIManager();
    if (IsQuitMenuOpen(FindRound()) || round.phase < 1 || !IsItemWindowClosed(FindRound()) || IsUserInfoOpen() ||
        (round.phase == RoundDocument::kOrdinaryPhase && manager && manager->HasOpenForm()))
        return false;
    const CInputMap* input = Services().input;
    const CMouseCursor* cursor = Services().pointer;
    // SPACE counts only while the top view's state bit is set, since in the aim the same key
    // starts the swing. The right button counts only with the ordinary pointer, or when there is
    // no cursor object.
    const bool asked =
        Pressed(input, "PAD_0") || Pressed(input, "NUM_0") ||
        (Pressed(input, "스페이스바"_ko) && (round.stateBits & RS_TOP_VIEW)) ||
        (input && (!cursor || cursor->GetKind() == kPointerNormal) && input->GetMouseButton(1) == kButtonPressed);
    if (!asked)
        return false;
    const CGameInfo* game = FindGame();
    // In an online room with this flag, a player who is neither an observer nor on turn gets the
    // help text instead of the view.
    const bool onlyForTheShooter = (context.roomFlags & 0x80) && context.online && context.playType == PlayType::Online;
    if (onlyForTheShooter && !(game && game->IsObserver()) && !IsOwnTurn()) {
        ShowHelp(FindRound(), 22);
        return false;
    }
    return true;
}

// The order of the tests matters: a computer's slot shoots and returns before any key is read, and
// a top view request wins over a swing in the same frame.
void CGolfRule::AimStep(float)
{
    RoundDocument& round = Round();
    if (round.GetPlayer(round.currentSlot) && IsComputerPlayed(FindGame(), round.currentSlot)) {
        CShotSetup* setup = m_shotSetup.get();
        // The shot is classified before it is struck and the ball state captured after it; without
        // a set-up object the shot is struck all the same.
        if (setup)
            setup->ClassifyShot(round);
        HitShot();
        if (setup)
            setup->CaptureBallState();
        return;
    }
    if (TopViewRequested()) {
        SetState(RS_TOP_VIEW);
        return;
    }
    const CInputMap* input = Services().input;
    const CGameInfo* game = FindGame();
    // Outside online play the turn is always held; online, an observer never holds it, even when
    // the turn test would say yes.
    const bool holdsTurn =
        !(context.online && context.playType == PlayType::Online) || (!(game && game->IsObserver()) && IsOwnTurn());
    if (!holdsTurn || !input || input->IsDown("LSHIFT") || input->IsDown("RSHIFT") ||
        !Pressed(input, "스페이스바"_ko) || IsQuitMenuOpen(FindRound()) || round.paused || ChatOpen(Services().chat) ||
        round.phase < 2 || !ClubChoiceSettled(Round()))
        return;
    // Asked only after the tests above, so a press refused there never reaches the swing.
    const RuleSwing::ShotKey key = swing.PressShotKey();
    if (key == RuleSwing::ShotKey::Ignored)
        return;
    if (key == RuleSwing::ShotKey::Unplayable) {
        if (CWaveSoundTable* sounds = Services().sounds)
            sounds->PlayAt("play_unplayable");
        return;
    }
    if (!IsItemWindowClosed(FindRound()))
        return;
    // Starts at 0 so that the swing goes ahead if no actor fills in the answer.
    int32_t swingState = 0;
    Send<PM_PLAYER_GET_SWING_STATE>(kPlayerActor, &swingState);
    if (swingState == kPowerShotReadyMotion)
        return;
    const COptions* options = Services().options;
    const int mode = options ? options->GetPlayMode() : kPlayNormal;
    if (mode == kPlayNormal || mode == kPlayRecord) {
        SetState(RS_ADDRESS);
        return;
    }
    if (mode != kPlaySavedShot && mode != kPlayBack)
        return;
    // A playback must first load its shot through PlayBack, and without a scope or a readable shot
    // nothing is struck. The saved shot mode skips that call and uses the snapshot already held.
    if (const std::optional<RuleSaves::Scope> scope = SavesScope();
        mode == kPlayBack && (!scope || !saves.PlayBack(*scope, RuleSaves::Part::kShot)))
        return;
    // The saved shot is struck again with its own gauge.
    const ShotSnapshot& saved = saves.shotSnapshot;
    // The gauge goes in before the aim is set up and the ball struck, so both work from the saved
    // values.
    round.gauge = saved.gauge;
    SetupAim();
    if (CGolfDoc* doc = m_golfDoc)
        doc->UpdateShotCamera(true);
    HitShot();
}

void CGolfRule::LookAroundStep(float)
{
    if (Pressed(Services().input, "스페이스바"_ko)) {
        if (CMouseCursor* cursor = Services().pointer)
            cursor->SetHold(true);
        SetState(RS_AIM);
        Send<PM_CAMERA_BACK_TO_AIM>(kCameraActor);
    }
    if (TopViewRequested())
        SetState(RS_TOP_VIEW);
}

void CGolfRule::TopViewStep(float)
{
    if (!TopViewRequested())
        return;
    SetState(RS_AIM);
    if (RoundDocument* round = FindRound(); round && round->worldScene)
        round->worldScene->LoadFog(false);
}

void CGolfRule::HoleOverviewStep(float)
{
    RoundDocument& round = Round();
    const CInputMap* input = Services().input;
    if (Pressed(input, "NUM_9") || Pressed(input, "PAD_9")) {
        ShowOwnModels(true);
        Send<SCORE_SECOND_BOARD>(kScoreActor, 1);
        SetState(RS_AIM);
        return;
    }
    const HoleEntry* hole = round.CurrentHole();
    if (!hole)
        return;
    // The angle grows by 10 degrees for each unit of the summed time: a sum of 9 gives a quarter
    // turn, 36 a full one.
    const float a = (poseTime + Elapsed()) * 10 * kDegree;
    Matrix43& camera = SceneCamera();
    camera = Matrix43::Rotation(Axis::X, -20 * kDegree) * Matrix43::Rotation(Axis::Y, a);
    // Half the distance from tee to pin plus 640, so a longer hole is seen from farther away: 400
    // units between them give 840.
    const float reach = 0.5f * (hole->pinPosition - hole->teePosition).Length() + 640;
    // Backing off along the camera's own z axis keeps the orbit centre in the middle of the view;
    // the rotation must therefore be set before this line reads that axis.
    camera.translation = shotView.OrbitCentre() - camera.zAxis * reach;
}
