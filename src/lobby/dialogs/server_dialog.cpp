/*
 * Lists the game servers by tab and moves the user to the one that is pressed. Selecting a tab
 * stores it, updates the buttons and the description, and refills the list with pointers to the
 * entries in the lobby state. Drawing and choosing read the server back through those pointers, so
 * the list must be refilled whenever the entries move or change. A choice passes the entry rules,
 * becomes the current server, and ends in a request to the lobby to connect.
 */
#include "lobby/dialogs/server_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/text.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/fonts/grid_font.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/shown_page.h"
#include "lobby/dialogs/choice_cells.h"
#include "lobby/dialogs/connection_progress.h"
#include "lobby/dialogs/entry_rules.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrServerDlg, CGameInfo);

namespace {

constexpr uint32_t kConnectDelayMs = 3000;
// Compared without regard to case. Only privileged users see a server of this name.
constexpr std::string_view kHiddenServerName = "(cloak)";

// Within a row
constexpr Vec2 kIconOffset{7, 1};
constexpr Vec2 kNameOffset{68, 15};
constexpr Vec2 kGaugeOffset{68, 33};
constexpr Vec2 kWingOffset{166, 9};
// Measured from the top of the row, not from the wings: the count is drawn at corner.y + 4.
constexpr float kWingCountTop = 4;
constexpr int kGaugeTicks = 55;

struct TabInfo {
    std::string_view button;
    uint32_t flag; ///< 0 for the servers that have no flag at all
    const char* description;

    // With flag 0 the mask can never match, so only the equality counts and the general tab takes
    // servers whose flags are exactly 0. Other tabs need just their own bit, so a server with both
    // the battle and the special flag is listed in both.
    bool Lists(uint32_t serverFlags) const { return serverFlags == flag || (serverFlags & flag) != 0; }
};

// Indexed by Tab, so the rows have to follow the order of that enum. The button names are those of
// the form's children.
const TabInfo kTabs[FrServerDlg::kTabCount] = {
    {"general", 0, "일반 서버로 이동합니다. 젤보를 처음 하시는 분들께 추천 합니다."_ko},
    {"battle", ServerEntry::kBattle,
     "젤배틀 서버에서는 게임승패에 따라 \\c0xffff0000\\c젤을 얻거나 잃을 수 있습니다.\\c0xff000000\\c"_ko},
    {"special", ServerEntry::kSpecial, "래더서버, 대회전용서버등의 색다른 게임을 할 수 있는 서버로 이동합니다."_ko},
};

const ServerEntry& ServerOf(const FrListItem& row)
{
    // Valid only for rows added by FillList, and only while the lobby state's entries stay where
    // they are.
    return *row.data.AsPointer<const ServerEntry>();
}

bool IsCurrent(const CGameInfo& game, const ServerEntry& server)
{
    // The name decides, not the id, so servers that share a name would all count as current.
    return EqualsNoCase(server.name, game.lobby.currentServer.name);
}

bool IsHidden(const CGameInfo& game, const ServerEntry& server)
{
    return EqualsNoCase(server.name, kHiddenServerName) && !game.user.info.flags.IsPrivileged();
}

void DrawDivider(const FrArea& area)
{
    const Rect& rect = area.GetScreenRect();
    // A vertical line down the left edge of the area; its width plays no part.
    VDrawLine(area.GetRenderer().GetView(), rect.Position(), {rect.x, rect.Bottom()}, 0, kBlack);
}

} // namespace

FrServerDlg::FrServerDlg(CGameInfo& game) : m_game(game), m_digitFont(Resources().CreateFont())
{
    // The page holds digits only, with 0 after 9. That is enough, since the font draws nothing but
    // the wing count.
    m_digitFont->Create({
        .pageNames = {"[font_angel.jpg"},
        .cellWidth = 6,
        .cellHeight = 11,
        .pageWidth = 128,
        .pageHeight = 32,
        .characters = "1234567890",
    });

    auto on = AddEvents(this);
    on.Bind("server", m_serverList, [](FrListBox& list) { list.SetClickSound(kMenuClickSound); });
    on.Draw("server", &FrServerDlg::DrawRow);
    on.Press("server", &FrServerDlg::ChooseServer);
    // On the server page the user has nowhere to go back to, so the button is hidden there.
    on.Created("close", [](FrButton& button) { button.Show(!IsPageShown(Page::kServer)); });
    on.Click("close", [this] { Close(FrResult::None); });
    on.Draw("line", DrawDivider);
    on.Bind("desc", m_descEdit);
    for (const Tab tab : {kGeneral, kBattle, kSpecial}) {
        on.Bind(kTabs[tab].button, m_tabButtons[tab]);
        on.Click(kTabs[tab].button, [this, tab] { SelectTab(tab); });
    }
}

FrServerDlg::~FrServerDlg() = default;

void FrServerDlg::SelectTab(Tab tab)
{
    // Stored before anything else because FillList reads it. The controls are tested one by one,
    // so a call made while some are absent still records the tab.
    m_tab = tab;
    for (const WindowRef<FrButton>& button : m_tabButtons)
        if (button)
            button->SetSelected(button == m_tabButtons[tab]);
    if (m_descEdit) {
        m_descEdit->Clear();
        m_descEdit->InsertText(GetLocalText(kTabs[tab].description));
    }
    if (m_serverList)
        FillList();
}

void FrServerDlg::SelectTabByFlags(uint32_t serverFlags)
{
    // The first match wins: a server with both the battle and the special flag opens the battle
    // tab. General matches only flags of 0.
    for (const Tab tab : {kBattle, kSpecial, kGeneral})
        if (kTabs[tab].Lists(serverFlags))
            return SelectTab(tab);
    // No tab lists these flags, but selecting the same one again still rebuilds the rows.
    SelectTab(m_tab);
}

void FrServerDlg::FillList()
{
    m_serverList->SetWheelTarget();
    m_serverList->Clear();
    // Taken by reference, since each row keeps the address. A copy would leave it pointing at a
    // dead local.
    for (const ServerEntry& server : m_game.lobby.servers)
        if (kTabs[m_tab].Lists(server.flags) && !IsHidden(m_game, server))
            m_serverList->AddItem(&server);
    m_serverList->InsertItems(
        [](const FrListItem& a, const FrListItem& b) { return ServerOf(a).serverId < ServerOf(b).serverId; });
    m_serverList->GetScrollBar().Reset();
}

void FrServerDlg::DrawRow(const FrListBox& list, const FrListItem& row) const
{
    const ServerEntry& server = ServerOf(row);
    if (server.name.Empty())
        return;
    const Vec2 corner = row.Position();
    const LoadGauge load{kGaugeTicks, server.users, GetSoftLimit(server)};
    // Being current comes before being full, so the user's own server keeps its connected icon
    // even when it has no room left.
    const char* icon = IsCurrent(m_game, server) ? "ch_connect" : load.IsFull() ? "ch_full" : "ch_empty";

    GetRenderer().DrawImageAt(GetManager().GetImage("NEW_LOBBY", "server_base"), corner);
    GetRenderer().DrawImageAt(GetManager().GetImage("ICONS", icon), corner + kIconOffset);
    DrawCellName(list, corner + kNameOffset, row.selected, server.name,
                 server.flags & ServerEntry::kLadder ? GetLocalText("(비기너이상)"_ko) : "");
    load.Draw(list, corner + kGaugeOffset);
    if (server.angelWings > 0)
        DrawWings(list, corner, server.angelWings);
}

void FrServerDlg::DrawWings(const FrListBox& list, Vec2 corner, uint32_t count) const
{
    const VDib* wings = list.FindItemLayout("icon_sv_angelwing");
    // Without the picture the count is left out too, as it is centred on the picture's width.
    if (!wings)
        return;
    GetRenderer().DrawImageAt(wings, corner + kWingOffset);

    VRenderView& view = GetRenderer().GetView();
    const std::string number = std::to_string(count);
    // Half of the spare width: wings 30 wide and a number 12 wide give an indent of 9. A number
    // wider than the wings gives a negative indent and sticks out equally on both sides.
    const float indent = (ImageSize(wings).x - m_digitFont->MeasureText(&view, number)) / 2;
    m_digitFont->DrawText(view, corner.x + kWingOffset.x + indent, corner.y + kWingCountTop, number);
}

void FrServerDlg::ChooseServer(FrListBox& list)
{
    FrListItem* row = list.GetCurrentItem();
    // Rows without a name are drawn blank and cannot be chosen either.
    if (!row || ServerOf(*row).name.Empty())
        return;
    const ServerEntry& server = ServerOf(*row);

    // On the server page there is no menu to go back to. A user who has just made a character logs in there again.
    if (IsCurrent(m_game, server) && !IsPageShown(Page::kServer)) {
        Close(FrResult::None);
        return;
    }

    const CGameInfo& game = m_game;
    // Staff skip the level and age rules altogether.
    if (!game.user.info.flags.IsStaff()) {
        const std::string refusal = FindServerRefusal(server, game.user.stats.level, game.account.isAdult);
        if (!refusal.empty()) {
            list.Unselect(row); // or the next press on the row would do only that
            return Notify(refusal);
        }
    }
    MoveTo(server);
}

void FrServerDlg::MoveTo(const ServerEntry& server)
{
    // Copied into the lobby state, so IsCurrent recognises this server from now on.
    m_game.lobby.currentServer = server;
    // Keeps a second press from starting another move while this one is under way.
    m_serverList.Enable(false);
    m_game.server.game = {server.host.Str(), server.port};
    m_game.server.gameServerId = server.serverId;
    // The new address and id are already in place when the old link is dropped and the lobby is
    // told to connect.
    HangUp(Link::Game);
    TellLobby<LM_GS_CONNECT>(kConnectDelayMs);
}
