/*
 * Registers the rows that tie named controls to actions, for the parts that the rooms have in
 * common. The constructor does it all once, room by room: common rows for five rooms, preview rows
 * for three and upgrade rows for two. The rows are lambdas that run later, when a control is
 * created, drawn or clicked; most of them hand the control to CMyRoomMain or read the game state
 * at that moment. Showing the gift room also starts the request for the gift list, whose further
 * pages the reply handler asks for.
 */
#include "myroom/panels/shared_panels.h"

#include "community/user_info/user_info_manager.h"
#include "dialogs/options/option_dialog.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "net/packet_writer.h"
#include "screens/top_bar.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"

namespace {

constexpr std::string_view kRooms[] = {Room::kDress, Room::kItem, Room::kGift, Room::kSkin, Room::kCollection};
/// The rooms that show the name, the description and the stat bars of what they preview.
constexpr std::string_view kPreviewRooms[] = {Room::kDress, Room::kItem, Room::kCollection};

// Pairs a button's control name with the room that it opens.
struct RoomButton {
    std::string_view control;
    std::string_view room;
};

constexpr RoomButton kRoomButtons[] = {
    {"dressroom", Room::kDress}, {"itemroom", Room::kItem}, {"collection", Room::kCollection},
    {"giftroom", Room::kGift},   {"skinroom", Room::kSkin},
};

// The index is the stat number passed to BindStatBar and BindStatText, so both arrays must keep
// the same order: 1 is "controlbar" here and "econtrol" below.
constexpr std::string_view kStatBarNames[kStatCount] = {"powerbar", "controlbar", "impactbar", "spinbar", "curvebar"};
constexpr std::string_view kStatTextNames[kStatCount] = {"epower", "econtrol", "eimpact", "espin", "ecurve"};

constexpr std::string_view kOptionClick = "ui_desktop_icon_click";

// Looks the serials up again on each draw, so a change of equipment shows without a message. A
// serial that finds no record leaves its field at the strip's default.
void DrawEquipment(CGameInfo& game, const FrArea& area)
{
    const SelectionBlock& chosen = game.user.selection;
    EquipmentStrip items{.clubSet = chosen.clubSetId, .ball = chosen.ballId};
    if (const EquipmentRecord* character = game.inventory.FindCharacter(chosen.characterSerial))
        items.character = character->characterId;
    if (const OwnedCaddieRecord* caddie = game.inventory.FindCaddie(chosen.caddieSerial))
        items.caddie = caddie->caddieId;
    DrawEquipmentStrip(area, items);
}

} // namespace

// The lambdas keep `this`, so the piece must stay alive and in place for as long as its rows can
// fire.
SharedPanels::SharedPanels(CMyRoomMain& main) : MyRoomPiece(main)
{
    for (const std::string_view room : kRooms)
        AddRoomRows(room);
    for (const std::string_view room : kPreviewRooms)
        AddPreviewRows(room);
    AddUpgradeRows(Room::kDress);
    AddUpgradeRows(Room::kItem);

    // Only the dress room hands its preview area over to be bound.
    auto dress = m_main.AddEvents(this, Room::kDress);
    dress.Created("pet", [this](FrArea& area) { m_main.BindPreviewArea(area); });

    auto gifts = m_main.AddEvents(this, Room::kGift);
    gifts.ScreenShown([this] { OnGiftRoomShown(); });
}

// Called once per room, since rows belong to one room; a control that all five share is therefore
// registered five times.
void SharedPanels::AddRoomRows(std::string_view room)
{
    auto on = m_main.AddEvents(this, room);
    for (const RoomButton& button : kRoomButtons) {
        const std::string_view target = button.room;
        // The button of the room being shown is marked when it is created, so nothing has to
        // update it on a switch.
        on.Created(button.control, [this, target](FrButton& control) {
            if (m_main.IsRoom(target))
                control.SetState(FrButtonState::Selected);
        });
        // A click on the current room's button is ignored; otherwise the room would be switched to
        // itself.
        on.Click(button.control, [this, target] {
            if (!m_main.IsRoom(target))
                m_main.SwitchRoom(target);
        });
    }
    on.Click("shop", [this] { m_main.LeaveForShop(); });
    on.Click("close", [this] { m_main.LeaveForLobby(); });

    // The level image is set once, on creation, while the balances below are read on each draw and
    // so follow the server's replies by themselves.
    on.Created("level", [this](FrArea& area) { area.SetImage(GetLevelImageName(Game().user.stats.level)); });
    on.Draw("zel", [this](FrArea& area) { DrawBalance(m_main.Digits(), area, Game().user.stats.zel); });
    on.Draw("cookie", [this](FrArea& area) { DrawBalance(m_main.Digits(), area, Game().user.stats.cookies); });
    on.Draw("equips", [this](const FrArea& area) { DrawEquipment(Game(), area); });
    // The skin room binds no logo, and further down the gift room binds no loading gauge.
    if (room != Room::kSkin)
        on.Created("logo", [this](FrWnd& logo) { m_main.BindLogo(logo); });
    on.Created("option", [](FrButton& button) {
        button.SetClickSound(kOptionClick);
        button.SetHoverEvents(true, 0);
    });
    on.Click("option", &SharedPanels::OpenOptions);
    on.Click("myinfo", [this] { ShowUserInfo(Game().OwnUserId()); });
    on.Created("site", [this](FrStatic& site) {
        // Without a server name the text that the control came with is left alone.
        if (!Game().lobby.currentServer.name.Empty())
            site.SetText(DescribeSite(Game()));
    });
    on.Created("chatview", [this](FrEdit& bubble) { m_main.BindBubble(bubble); });
    if (room != Room::kGift)
        on.Created("pet_load", [this](FrGaugeBar& gauge) { m_main.BindPreviewGauge(gauge); });
}

void SharedPanels::AddPreviewRows(std::string_view room)
{
    auto on = m_main.AddEvents(this, room);
    on.Created("name", [this](FrStatic& label) { m_main.BindNameLabel(label); });
    on.Created("desc", [this](FrEdit& desc) { m_main.BindDescription(desc); });
    // `stat` is captured by value, because the lambdas run after the loop has ended.
    for (size_t stat = 0; stat < kStatCount; ++stat) {
        on.Created(kStatBarNames[stat], [this, stat](FrGaugeBar& bar) { m_main.BindStatBar(stat, bar); });
        on.Created(kStatTextNames[stat], [this, stat](FrEdit& text) { m_main.BindStatText(stat, text); });
    }
    on.Draw("pet", [this] { m_main.RenderPreview(); });
}

void SharedPanels::AddUpgradeRows(std::string_view room)
{
    auto on = m_main.AddEvents(this, room);
    on.Click("upgrade", [this] { m_main.OpenUpgradeOverview(UpgradeMode::Upgrade); });
    on.Click("downgrade", [this] { m_main.OpenUpgradeOverview(UpgradeMode::Downgrade); });
    // The sell window is shown or hidden when it is created, by the refund mode at that moment.
    on.Created("sell", [this](FrWnd& sell) { sell.Show(m_main.IsRefundMode()); });
}

// The dialog is modeless, so the button can be clicked again while it is open; the held reference
// turns that second click away.
void SharedPanels::OpenOptions(FrButton& button)
{
    if (m_optionDialog)
        return;
    FrOptionDlg* dialog = CreateDialog<FrOptionDlg>(&m_main, "option", Game(), Services());
    if (!dialog)
        return;
    m_optionDialog = dialog;
    // The round setting and the origin of the transition, which is the clicked button, are set
    // before the dialog opens.
    dialog->SetInRound(false);
    dialog->SetTransitionOrigin(button.GetRect());
    dialog->Open(nullptr, FrOpen::kEscapeCancels | FrOpen::kModeless | FrOpen::kKeepZoomOrigin);
}

/// The gift list is asked for once; after that, showing the room again only fills it again.
void SharedPanels::OnGiftRoomShown()
{
    if (m_main.HasGiftList()) {
        // The rooms are told as if the list had just arrived, so one path fills the rows in both
        // cases.
        m_main.TellRooms([](MyRoomPiece& piece) { piece.OnGiftListReceived(); });
        return;
    }
    // Whatever is left of an incomplete list goes before the paging starts again from position 0.
    Game().inventory.gifts.clear();
    CPacketWriter request(ToGame::GiftListPage);
    request.WriteU16(0);
    SendPacket(request);
}
