/*
 * Runs the family page, from seating the players to the switch into the round. The constructor
 * creates the pieces, one CourseChoice and a SlotPair for each slot, which m_pieces owns and
 * m_course and m_slots only point to. Messages drive the page: ShowPage builds it, SelectSlot and
 * OnSlotPresent keep m_selectedSlot and the equipment button in step, and codes not handled here
 * go on to every piece. Start turns the shown players into seats, plans the holes and asks for the
 * golf task, while Leave goes back to the lobby.
 */
#include "family/family_main.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "base/random.h"
#include "community/user_info/user_info_manager.h"
#include "dialogs/equip_dialog.h"
#include "dialogs/options/option_dialog.h"
#include "family/course_choice.h"
#include "family/family_messages.h"
#include "family/player_dialogs.h"
#include "family/quick_button.h"
#include "family/slot_pair.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/page_names.h"
#include "gamedata/local_round.h"
#include "net/packet_writer.h"
#include "screens/music.h"
#include "task/actor_registry.h"
#include "task/messages/lobby_messages.h"
#include "task/screen_piece.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <algorithm>

REGISTER_ACTOR(CFamilyMain);

namespace {

/// The second byte of the packet that tells the server an offline round begins.
constexpr uint8_t kFamilyRoundBegins = 1;
constexpr uint32_t kEquipmentOpenFlags = FrOpen::kEnterConfirms;
constexpr uint32_t kOptionsOpenFlags = FrOpen::kEscapeCancels | FrOpen::kModeless | FrOpen::kKeepZoomOrigin;

// Does nothing while there is no UI. The constructor turns the input on and the destructor off, so
// it lasts as long as this object.
void SetTextInput(bool on)
{
    if (FrUI* ui = GetUI())
        ui->GetManager()->SetChatInput(on);
}

} // namespace

CFamilyMain::CFamilyMain()
{
    m_course = AddPiece<CourseChoice>();
    for (size_t slot = 0; slot < m_slots.size(); ++slot)
        m_slots[slot] = AddPiece<SlotPair>(slot);

    auto on = AddEvents(this, kFamilyPage);
    on.Bind("start", m_startButton);
    on.Click("start", &CFamilyMain::Start);
    on.Click("close", &CFamilyMain::Leave);
    // Off until SelectSlot has a slot whose equipment can be changed.
    on.Bind("equip", m_equipButton, [](FrButton& button) { button.Enable(false); });
    on.Click("equip", &CFamilyMain::OpenEquipment);
    on.Bind("option", m_optionButton);
    on.Click("option", &CFamilyMain::OpenOptions);
    on.Bind("t_select_red", m_redTeamButton, [](FrButton& button) { button.Show(false); });
    on.Bind("t_select_blue", m_blueTeamButton, [](FrButton& button) { button.Show(false); });
    on.Created("t_select_name", [](FrWnd& label) { label.Show(false); });

    SetTextInput(true);
}

CFamilyMain::~CFamilyMain()
{
    SetTextInput(false);
}

template <class Piece, class... Arguments>
Piece* CFamilyMain::AddPiece(Arguments&&... arguments)
{
    // The piece gets a reference to this object, which owns it and so outlives its use. The raw
    // pointer stays valid when m_pieces grows, since only the unique_ptr moves.
    auto piece = std::make_unique<Piece>(*this, std::forward<Arguments>(arguments)...);
    Piece* raw = piece.get();
    m_pieces.push_back(std::move(piece));
    return raw;
}

void CFamilyMain::OnInit()
{
    Game().round.playType = PlayType::Family;
    // Copies the room's hole settings into the piece, whose own starting values would otherwise go
    // into the round.
    m_course->TakeRoomSettings();
    if (CMouseCursor* pointer = Services().pointer)
        pointer->SetIdleHiding(false);
}

void CFamilyMain::OnStart(CTask&)
{
    m_selectedSlot = -1;
    PlayTeaTimeMusic(Services().sounds);
}

void CFamilyMain::Update(float dt)
{
    for (const auto& piece : m_pieces)
        piece->Update(dt);
}

void CFamilyMain::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case kFamilyEnterMessage: {
        const auto [page, fresh] = Unpack<kFamilyEnterMessage>(message);
        return ShowPage(page, fresh);
    }
    case kFamilyPageNameMessage:
        // The answer is written into the sender's own string, so that string must live until the
        // message is handled. Without a string or a UI nothing is written.
        if (std::string* page = Unpack<kFamilyPageNameMessage>(message).page; page && GetUI())
            *page = GetUI()->GetManager()->GetScreenName();
        return;
    case kFamilyNotifyMessage: return Notify(Unpack<kFamilyNotifyMessage>(message).text);
    case kFamilySlotPresentMessage: {
        const auto [slot, present] = Unpack<kFamilySlotPresentMessage>(message);
        return OnSlotPresent(slot, present);
    }
    case kFamilySelectSlotMessage: return SelectSlot(Unpack<kFamilySelectSlotMessage>(message).slot);
    default:
        for (const auto& piece : m_pieces)
            piece->OnMessage(message);
        return;
    }
}

void CFamilyMain::ShowPage(std::string_view page, bool fresh)
{
    FrUI* ui = GetUI();
    if (!ui)
        return;
    CloseUserInfo();
    // The pieces hear of the change before ShowScreen puts the new page up, and the slots are
    // built only after it.
    for (const auto& piece : m_pieces)
        piece->OnPageChange(page);
    ui->ShowScreen(page, this);
    for (SlotPair* slot : m_slots)
        slot->Build(fresh);
    CGameInfo& game = Game();
    // Brings back the outfits that Start stored for each slot, so the choices made before a round
    // are there when the page is shown again.
    for (size_t slot = 0; slot < m_slots.size(); ++slot)
        game.room.slots[slot].selection.items = game.room.familyItems[slot];
    game.aftermath.showResults = false;
}

void CFamilyMain::Notify(std::string_view text)
{
    if (FrForm* form = CreateDialog(this, "notify")) {
        form->SetMessage(text);
        form->Open(nullptr, FrOpen::kKeys);
    }
}

void CFamilyMain::OnSlotPresent(int slot, bool present)
{
    if (slot < 0 || static_cast<size_t>(slot) >= m_slots.size())
        return;
    m_slots[static_cast<size_t>(slot)]->ShowName(present);
    // When the selected player goes, the selection goes too; otherwise OpenEquipment would still
    // work on an empty slot.
    if (!present && slot == m_selectedSlot) {
        m_equipButton.Enable(false);
        m_selectedSlot = -1;
    }
}

void CFamilyMain::SelectSlot(int slot)
{
    // A repeated choice of the same slot changes nothing, and an index outside the slots is
    // ignored.
    if (slot == m_selectedSlot || slot < 0 || static_cast<size_t>(slot) >= m_slots.size())
        return;
    if (m_selectedSlot >= 0)
        if (FrPlayerDlg* previous = m_slots[static_cast<size_t>(m_selectedSlot)]->Player())
            previous->SetSelected(false);
    m_selectedSlot = slot;
    FrPlayerDlg* player = m_slots[static_cast<size_t>(slot)]->Player();
    if (player)
        player->SetSelected(true);
    // A slot without a player dialog counts as not red, so the blue button is then the one marked.
    const bool red = player && player->GetTeam() == kRedTeam;
    if (m_redTeamButton)
        m_redTeamButton->SetState(red ? FrButtonState::Selected : FrButtonState::Normal);
    if (m_blueTeamButton)
        m_blueTeamButton->SetState(red ? FrButtonState::Normal : FrButtonState::Selected);
    m_equipButton.Enable(true);
}

void CFamilyMain::Start()
{
    CGameInfo& game = Game();
    std::array<LocalSeat, kRoomSlots> seats{};
    std::array<std::string, kRoomSlots> names;
    for (size_t slot = 0; slot < kRoomSlots; ++slot) {
        UserInfoRecord& record = game.room.slots[slot];
        FrPlayerDlg* player = m_slots[slot]->ShownPlayer();
        if (!player) {
            // An empty slot also loses its stored outfit, so ShowPage will not give it to whoever
            // sits there next.
            game.room.familyItems[slot] = {};
            continue;
        }
        // A blank name gets its default before the seat takes the login name from the record.
        if (player->GetName().empty())
            player->SetName(DefaultFamilyName(slot));
        names[slot] = record.info.loginName.Str();
        seats[slot] = {.taken = true,
                       .name = names[slot],
                       .team = static_cast<uint8_t>(player->GetTeam() & UserListEntry::kTeamMask),
                       .level = record.stats.level};
        // Stored before FitOutfitToLevel gets the record, so what comes back after the round is
        // the outfit as chosen.
        game.room.familyItems[slot] = record.selection.items;
        FitOutfitToLevel(game, record);
    }
    FillSeats(game.lobby.roomPlayers, seats);
    // Off from here on, so that a second click cannot begin the round again while the task switch
    // is pending.
    m_startButton.Enable(false);
    PlanHoles(game.round, m_course->GetHoleCount(), m_course->GetHoleSelection(), Random);

    if (CMouseCursor* pointer = Services().pointer) {
        pointer->SetScreenMode(PointerMode::Round);
        pointer->SetHold(false);
    }
    if (COptions* options = Services().options)
        options->ApplyVideoMode();
    if (CTaskManager* tasks = CTaskManager::Find())
        tasks->RequestSwitch(kGolfTask, kGolfDocument);

    CPacketWriter packet(ToGame::StartPractice);
    packet.WriteU8(kFamilyRoundBegins);
    SendPacket(packet);
}

void CFamilyMain::Leave()
{
    CGameInfo& game = Game();
    // Undoes what OnInit set, so that the lobby does not go on with a family round.
    game.round.playType = PlayType::Online;
    game.aftermath.showResults = false;
    if (CMouseCursor* pointer = Services().pointer)
        pointer->SetHold(false);
    if (CTaskManager* tasks = CTaskManager::Find()) {
        tasks->RequestSwitch(kLobbyTask);
        tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kTop));
    }
}

void CFamilyMain::OpenEquipment()
{
    if (m_selectedSlot < 0)
        return;
    FrEquipDlg* dialog = CreateDialog<FrEquipDlg>(this, "equip", Game());
    if (!dialog)
        return;
    dialog->SetEquippedItems(Game().room.slots[static_cast<size_t>(m_selectedSlot)].selection.items, true);
    dialog->Open(
        [this](FrResult result, FrForm& form) {
            // The slot is looked up again when the dialog closes, because OnSlotPresent may have
            // cleared the selection in the meantime. The cast holds because this form is the
            // FrEquipDlg created above.
            if (result == FrResult::Ok && m_selectedSlot >= 0)
                Game().room.slots[static_cast<size_t>(m_selectedSlot)].selection.items =
                    static_cast<FrEquipDlg&>(form).GetEquippedItems();
            return true;
        },
        kEquipmentOpenFlags);
}

void CFamilyMain::OpenOptions()
{
    // Only one option dialog at a time, and none without the button, whose place on the screen is
    // needed below.
    if (m_optionDialog || !m_optionButton)
        return;
    FrOptionDlg* dialog = CreateDialog<FrOptionDlg>(this, "option", Game(), Services());
    if (!dialog)
        return;
    m_optionDialog = dialog;
    dialog->SetInRound(false);
    // Centred on the button, as far as the screen lets it.
    const Rect button = m_optionButton->GetScreenRect();
    const Rect form = dialog->GetScreenRect();
    const AppState& app = GetAppState();
    // With a button centred at x = 780, a form 300 wide and a screen of 800, the wanted 630 is
    // held back to 500. std::clamp requires the upper limit not to be below 0, so the form must
    // fit the screen.
    const Vec2 place{std::clamp(button.Centre().x - form.width / 2, 0.0f, app.GetScreenWidth() - form.width),
                     std::clamp(button.Centre().y - form.height / 2, 0.0f, app.GetScreenHeight() - form.height)};
    dialog->OpenAt(
        [this](FrResult, FrForm&) {
            m_optionButton.Enable(true);
            return true;
        },
        place, kOptionsOpenFlags);
    dialog->SetTransitionOrigin(button);
    // The dialog is modeless, so the page stays active behind it; the button stays off until the
    // callback above turns it on again.
    m_optionButton.Enable(false);
}
