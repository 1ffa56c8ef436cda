/*
 * Runs one round of golf as a task: it creates the round's actors, gives them the services they
 * share, and drives input, drawing and packets until the player goes back to the room list.
 * OnCreate makes the actors from a table, and Load then lends the particle world and club facts to
 * longer-lived holders before the actors load. The document's state bits, shared by address,
 * decide which actors are suspended. Each frame Update handles keys, actors, widgets and the leave
 * countdown, in that order. EndRoundServices takes the lent objects back before freeing them.
 */
#include "round/rules/golf_task.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "base/encoding.h"
#include "base/object_factory.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/chat/chat_targets.h"
#include "dialogs/web_popup.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/page_names.h"
#include "net/network_manager.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "particles/fx_manager.h"
#include "round/course/game_club_facts.h"
#include "round/data/round_messages.h"
#include "round/effects/round_particle_world.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_packets.h"
#include "round/rules/quit_menu.h"
#include "round/scoring/round_seats.h"
#include "round/shot/render_toggle.h"
#include "round/sim/round_world.h"
#include "round/widgets/player_icons.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <cassert>

REGISTER_CLASS(CGolfTask);

namespace {

/// Every actor starts with these bits, and is suspended in the states that it keeps of them.
constexpr uint32_t kActorFlags = 0x222021;
/// The leave countdown ends below this, not at 0.
constexpr float kLeaveAt = 0.1f;
constexpr int kProgressEvery = 3;

// The cleared bits name the states in which the actor keeps running. Clock clears 0x20, so
// 0x222021 becomes 0x222001 and it runs in state 0x20; a row with 0 stays suspended in every state
// of the mask.
struct ActorRow {
    std::string_view className;
    std::string_view instanceName;
    uint32_t bitsCleared;
};

/// In creation and load order; the first is the main actor.
constexpr ActorRow kActors[] = {
    {"CGolfRule", kGolfRuleActor, 0x20021},
    {"CClock", "Clock", 0x20},
    {"CGallery", "Gallery", 0},
    {"CCamera", "Camera", 0x20},
    {"CGolfBg", "GolfBg", 0x22001},
    {"CGolfPlayer", kPlayerActor, 0x22000},
    {"CGolfCaddie", "Caddie", 0x2000},
    {"CNPC", "NPC", 0x2001},
    {"CGrid", "Grid", 0x20},
    {"CSpot", "Spot", 0x20},
    {"CBall", "Ball", 0x2000},
    {"CGuideLine", "GuideLine", 0x20},
    {"CTrajectory", "Trajectory", 0},
    {"CParticleEffect", "Effect", 0x20001},
    {"CAmbientSound", "Ambient", 0x1},
    {"CTutorial", "Tutorial", 0x20},
    {"CBubble", "Bubble", 0x20},
    {"CLetter", "Letter", 0x20020},
    {"CScreen", kScreenActor, 0x20},
    {"CItemWindow", "Item", 0x2000},
    {"CSpin", "Spin", 0},
    {"CLogo", "Logo", 0x1},
    {"CScore", "Score", 0x222020},
    {"CGuideBook", "GuideBook", 0x22020},
};

// Reasons are compared for equality, not as a mask: 3 matches neither row 1 nor row 2 and gives no
// notice.
struct KickNotice {
    uint16_t reason;
    const char* text; ///< Untranslated.
};

constexpr uint16_t kUnsteadyLink = 1;

const KickNotice kKickNotices[] = {
    {kUnsteadyLink, "접속이 불안하여 게임에서 퇴장되었습니다."_ko},
    {2, "타임아웃 3번으로 실격되어 퇴장되었습니다."_ko},
    {4, "기브업 3번으로 실격되어 퇴장되었습니다."_ko},
    {8, "게임진행에 필요한 젤이 없어서 퇴장되었습니다."_ko},
};

bool AnyDown(const CInputMap& input, std::string_view first, std::string_view second)
{
    return input.IsDown(first) || input.IsDown(second);
}

/// What the server owes the player who was sent away for an unsteady link: the Zel of the round so far.
void ClaimRoundZel(CGameInfo& game, CGolfDoc* round)
{
    // Without a round or an own record there is no amount to claim, so nothing is sent and the
    // local total stays as it is.
    const PlayerRoundRecord* own =
        round ? round->GetPlayer(LocalPlayerSlot(game, *round, IsOnlineSession(game))) : nullptr;
    if (!own)
        return;
    const uint32_t zel = static_cast<uint32_t>(own->roundZel.GetInt());
    CPacketWriter packet(ToGame::ClaimPendingZel);
    WriteFields(packet, zel, uint32_t{0});
    SendPacket(packet);
    // The local total rises as soon as the claim is sent; no reply is awaited here.
    game.user.stats.zel += zel;
}

} // namespace

// Input is reset even when there is no task manager. The page message is posted ahead of the
// after-round message, and callers may post more to the lobby afterwards, as the leave countdown
// does with its notice.
void ReturnToRoomList()
{
    GetAppHost().ResetInputState();
    CTaskManager* tasks = CTaskManager::Find();
    if (!tasks)
        return;
    tasks->RequestSwitch(kLobbyTask);
    tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kRoomList));
    tasks->PostMessage(kLobbyActor, MakeMessage<LM_AFTER_ROUND>());
}

CGolfTask* CurrentGolfTask()
{
    return dynamic_cast<CGolfTask*>(CurrentTask());
}

CGolfTask::CGolfTask()
{
    // Must precede OnCreate, since each row's cleared bits are taken out of these flags.
    SetActorFlags(kActorFlags);
}

// EndRoundServices may already have run through ReleaseActors; it tests each pointer, so a second
// call does nothing.
CGolfTask::~CGolfTask()
{
    StopLoading();
    EndRoundServices();
}

void CGolfTask::OnCreate()
{
    assert(!GetDocument() || dynamic_cast<CGolfDoc*>(GetDocument()));
    // A new round: the results of the last one have been shown, or will not be.
    if (CGameInfo* game = FindGame())
        game->aftermath.showResults = false;
    for (const ActorRow& row : kActors) {
        IActor* actor = CreateActor(row.className, row.instanceName, row.bitsCleared);
        // Counts only actors that were really made, because OnLoadProgress finds the last one from
        // this number.
        if (actor)
            ++m_createdActors;
        // Compares addresses, which works because row is a reference into the table; a copy would
        // never match.
        if (&row == &kActors[0])
            SetMain(actor);
    }
}

void CGolfTask::Load()
{
    if (CGolfDoc* round = Round()) {
        // Hands over the address, so later state changes reach the task without another call. The
        // document must outlive that use.
        SetSuspendMask(&round->stateBits);
        round->playerIcons = MakeSlot<CPlayerIcons>(*round, FindGame());
    }
    m_quitMenu = std::make_unique<CQuitMenu>(Round(), Game(), Services());
    m_particleWorld = std::make_unique<CRoundParticleWorld>(Round(), Services().sounds);
    // The effects manager gets a plain pointer while the task keeps ownership, so EndRoundServices
    // must clear it before the world is freed.
    if (CFxManager* effects = Services().effects)
        effects->Particles().SetWorld(m_particleWorld.get());
    m_clubFacts = std::make_unique<GameClubFacts>(FindGame(), Round());
    if (CGolfDoc* round = Round())
        WorldOf(*round).clubs.SetGame(m_clubFacts.get());
    SetLoadingImage("s_inter_main.jpg");
    if (FrUI* ui = GetUI())
        ui->LoadLayout("golf.xml", false); // the chat line opens with ENTER, so keys reach the round
    // Comes last so that the actors find the icons, particle world and club facts in place when
    // they load.
    CTask::Load();
}

void CGolfTask::OnLoadProgress(int loadedCount)
{
    if (!IsOnlineSession(Game()) || IsTournamentMode(Game().round.mode))
        return;
    // The count starts at 0. With all 24 actors made, the last is 23, which is no multiple of 3
    // and is reported only through this test.
    const bool last = loadedCount == m_createdActors - 1;
    if (loadedCount % kProgressEvery != 0 && !last)
        return;
    CPacketWriter packet(ToGame::LoadingProgress);
    // Counts 0, 3 and 21 send 2, 3 and 9; the last actor sends kLoaded instead.
    packet.WriteU8(last ? kLoaded : static_cast<uint8_t>(loadedCount / kProgressEvery + 2));
    SendPacket(packet);
}

void CGolfTask::OnStarted()
{
    // Unlike the progress packets, this one also goes out in tournament modes.
    if (IsOnlineSession(Game()))
        SendPacket(CPacketWriter(ToGame::HoleLoaded));
    if (CChatInput* chat = Services().chat) {
        chat->Close(false);
        chat->SetDisplayed(true);
    }
    Send<PM_ROUND_STARTED>(kGolfRuleActor);
}

// The quit menu and the chat ban keep running while the web page is open; actors, keys and the
// leave countdown stand still. The countdown runs last because it can ask for a task switch.
void CGolfTask::Update(float seconds)
{
    if (m_quitMenu)
        m_quitMenu->Update();
    if (auto* filter = dynamic_cast<CChatFilter*>(Game().GetChatFilter()))
        filter->EndBanIfExpired();
    // The top-up page holds the rest of the frame while it is shown.
    if (const CWebBrowserHost* web = CWebBrowserHost::Find(); web && web->IsOpen())
        return;
    RunChatKeys();
    RunMacroKey();
    CTask::Update(seconds);
    if (FrUI* ui = GetUI())
        ui->Update(seconds);
    if (CChatInput* chat = Services().chat)
        chat->UpdateSlide(seconds);
    RunLeaveCountdown(seconds);
}

/// The chat macros are the options dialog's last tab.
void CGolfTask::RunMacroKey()
{
    const CInputMap* input = Services().input;
    if (m_quitMenu && input && input->IsPressed("매크로창"_ko) && !AnyDown(*input, "LALT", "RALT") &&
        !AnyDown(*input, "LCONTROL", "RCONTROL"))
        m_quitMenu->OpenOptions(OptionTab::Macro);
}

void CGolfTask::RunChatKeys()
{
    const CInputMap* input = Services().input;
    CChatInput* chat = Services().chat;
    const FrUI* ui = GetUI();
    // ENTER counts only once the chat line has fully closed, so the key that is typing in an open
    // line does not reach this code.
    if (!input || !chat || chat->GetSlideState() != CChatInput::SlideState::Closed || IsLessonMode(Game().round.mode))
        return;
    if ((ui && ui->GetManager() && ui->GetManager()->GetModalForm()) ||
        (!input->IsPressed("ENTER") && !input->IsPressed("PADENTER")))
        return;

    const bool control = AnyDown(*input, "LCONTROL", "RCONTROL");
    const bool shift = AnyDown(*input, "LSHIFT", "RSHIFT");
    // Both keys together must be tested first, or the single-key branches would take them. With
    // neither held, the chat target stays unchanged.
    if (control && shift)
        Send<PM_ADD_CHAT_TARGET>(kGolfRuleActor, ChatTargetTeam());
    else if (shift)
        Send<PM_ADD_CHAT_TARGET>(kGolfRuleActor, ChatTargetEverybody());
    else if (control)
        Send<PM_SELECT_LAST_CHAT_TARGET>(kGolfRuleActor);
    chat->Open(false);
}

// A value of 0 or less means no countdown is running. With 0.15 left, a frame of 0.06 seconds
// leaves 0.09, which is below the limit, and the player leaves in that frame.
void CGolfTask::RunLeaveCountdown(float seconds)
{
    if (m_leaveCountdown <= 0)
        return;
    m_leaveCountdown -= seconds;
    if (m_leaveCountdown >= kLeaveAt)
        return;
    // Reset before leaving so that the next frame does not leave again; this needs an idle value
    // that is not above 0.
    m_leaveCountdown = kIdleCountdown;

    ReturnToRoomList();
    CTaskManager* tasks = CTaskManager::Find();
    if (!tasks)
        return;

    const uint16_t reason = Game().aftermath.kickReason;
    const auto notice = std::find_if(std::begin(kKickNotices), std::end(kKickNotices),
                                     [&](const KickNotice& row) { return row.reason == reason; });
    if (notice == std::end(kKickNotices))
        return;
    tasks->PostMessage(kLobbyActor, MakeMessage<LM_NOTIFY>(GetLocalText(notice->text)));
    // The round is still read here, after the switch has been requested, so the document has to
    // last until this call ends.
    if (reason == kUnsteadyLink)
        ClaimRoundZel(Game(), Round());
}

void CGolfTask::Render()
{
    CTask::Render();
    FrUI* ui = GetUI();
    CChatInput* chat = Services().chat;
    if (chat && !chat->IsFrameHidden()) {
        chat->CheckIdle();
        chat->DrawFrame();
    }
    if (ui)
        ui->Draw(true);
    const RoundDocument* round = Round();
    // The state must equal RS_HOLE_SETUP exactly, with no other bit set. The mode tests match
    // those of OnLoadProgress, so the display appears only where progress is sent, and it is drawn
    // over the widgets.
    if (round && round->stateBits == RS_HOLE_SETUP && IsOnlineSession(Game()) && !IsTournamentMode(Game().round.mode))
        DrawPeerLoading();
}

void CGolfTask::OnWorldDrawn()
{
    // The swing waits for the lean drawing, which goes on once the address has drawn its world: the video device keeps
    // that world at the depth clear that follows and shows it under the HUD of every frame of the swing, whose world
    // is not drawn.
    const RoundDocument* round = Round();
    if (CRenderToggle* toggle = round ? round->renderToggle.get() : nullptr; toggle && round->stateBits == RS_ADDRESS)
        toggle->Enable();
}

bool CGolfTask::PacesPacket(uint8_t id) const
{
    return !IsRoundCommunityPacket(id);
}

bool CGolfTask::OnPacket(CPacketReader& packet)
{
    // Reading the id moves the packet on, so a handler starts at the first byte after it. An
    // unknown id returns false with that byte already consumed.
    const RoundPacketHandler handler = FindRoundHandler(packet.ReadU8());
    if (handler)
        handler(*this, packet);
    return handler != nullptr;
}

void CGolfTask::ReleaseActors()
{
    // Actors go first, while the menu, icons and lent services that they may use still exist.
    CTask::ReleaseActors();
    m_quitMenu.reset();
    if (CGolfDoc* round = Round())
        round->playerIcons.reset();
    EndRoundServices();
}

// Each holder is given null before its object is destroyed, or it would keep a dangling pointer.
// The objects are freed even when the holder is gone.
void CGolfTask::EndRoundServices()
{
    if (m_particleWorld) {
        if (CFxManager* effects = Services().effects)
            effects->Particles().SetWorld(nullptr);
        m_particleWorld.reset();
    }
    if (m_clubFacts) {
        if (CGolfDoc* round = Round())
            WorldOf(*round).clubs.SetGame(nullptr);
        m_clubFacts.reset();
    }
}
