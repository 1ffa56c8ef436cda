/*
 * Lists the channels of one kind and asks the server to enter the one that is pressed, while a
 * picture book beside the list offers spots that lead to items. The list's cells hold pointers
 * into the lobby state, which both drawing and entering read back. The kind mask therefore has to
 * be set before a refill, and a refill has to follow each change of the channels.
 */
#include "lobby/dialogs/channel_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "base/random.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/lobby_piece.h"
#include "lobby/dialogs/choice_cells.h"
#include "lobby/dialogs/entry_rules.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/viewer.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <cmath>

REGISTER_CLASS_WITH(FrChannelDlg, CGameInfo);

namespace {

constexpr int kCellWidth = 170;

struct ListLook {
    std::string_view caption;
    std::string_view cellImage;
    int cellHeight;
    Vec2 nameOffset;
    Vec2 gaugeOffset;
    int gaugeTicks;
};

// The gauge has to fit into the cell's 170 pixels: it starts at 70 and takes 40 ticks of 2 pixels
// plus two borders of 1, which ends it at 152.
constexpr ListLook kOrdinaryLook{"cap_03", "channel_base", 38, {8, 6}, {70, 22}, 40};
constexpr ListLook kTournamentLook{"30in_ch_select", "channel_base2", 57, {10, 12}, {8, 35}, 65};

// The ordinary bit decides alone: a mask with both bits gets the ordinary look, and a mask of 0
// the tournament one.
const ListLook& LookOf(uint32_t kindMask)
{
    return kindMask & LobbyChannelEntry::kOrdinary ? kOrdinaryLook : kTournamentLook;
}

// Valid only for cells that RefreshChannels has filled, and only while the lobby's channels stay
// where they are.
const LobbyChannelEntry& ChannelOf(const FrListItem& cell)
{
    return *cell.data.AsPointer<const LobbyChannelEntry>();
}

void SetUpChannelList(FrListBox& list)
{
    list.SetClickSound(kMenuClickSound);
    list.SetWheelTarget();
    list.GetScrollBar().SetAlwaysShow(true);
}

} // namespace

void RequestChannelEntry(const LobbyChannelEntry& channel)
{
    CPacketWriter packet(ToGame::EnterChannel);
    packet.WriteU8(channel.channelId);
    SendPacket(packet);
    BeginWait();
}

FrChannelDlg::FrChannelDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("caption", m_caption);
    on.Bind("channel", m_channelList, SetUpChannelList);
    on.Draw("channel", &FrChannelDlg::DrawChannel);
    on.Press("channel", &FrChannelDlg::EnterChannel);
    on.Click("close", [this] { Close(FrResult::None); });

    m_book.Bind(on);
    on.Click("view", &FrChannelDlg::PickSpot);
}

void FrChannelDlg::OnOpen()
{
    // Without its picture a page is blank. The channels matter more than the announcements.
    if (m_book.GetViewer()) {
        m_book.ShowCurrentPage();
        m_book.GrowToPicture(*this);
        m_book.LookUpShopIcon();
    }
    FrForm::OnOpen();
}

// The channels

void FrChannelDlg::RefreshChannels()
{
    const ListLook& look = LookOf(m_kindMask);
    if (m_caption)
        m_caption->SetImage(look.caption);
    if (!m_channelList)
        return;

    m_channelList->Clear();
    for (LobbyChannelEntry& channel : m_game.lobby.channels) {
        if (!(channel.flags & m_kindMask))
            continue;
        // On a ladder server each listed channel becomes a ladder channel. The flag is written
        // into the lobby state itself, so the level rules in EnterChannel see it too.
        if (m_game.lobby.ServerHas(ServerEntry::kLadder))
            channel.flags |= LobbyChannelEntry::kLadder;
        m_channelList->AddItem(&channel);
    }
    m_channelList->SetItemSize(kCellWidth, look.cellHeight);
}

void FrChannelDlg::DrawChannel(const FrListBox& list, const FrListItem& cell) const
{
    const ListLook& look = LookOf(m_kindMask);
    const LobbyChannelEntry& channel = ChannelOf(cell);
    // The remark singles out ladder channels among others. On a ladder server it would stand on
    // every cell, so it is left out there.
    const bool marked = (channel.flags & LobbyChannelEntry::kLadder) && !m_game.lobby.ServerHas(ServerEntry::kLadder);

    GetRenderer().DrawImageAt(GetManager().GetImage("NEW_LOBBY", look.cellImage), cell.Position());
    DrawCellName(list, cell.Position() + look.nameOffset, cell.hovered, channel.name,
                 marked ? GetLocalText("(래더전용)"_ko) : "");
    LoadGauge{look.gaugeTicks, channel.users, channel.maxUsers}.Draw(list, cell.Position() + look.gaugeOffset);
}

void FrChannelDlg::EnterChannel(const FrListBox& list)
{
    const FrListItem* cell = list.GetHoveredItem();
    if (!cell)
        return;
    const LobbyChannelEntry& channel = ChannelOf(*cell);

    const UserProfile& user = m_game.user;
    // Staff skip the level rules. For others a refusal leaves the list enabled, so that another
    // channel can be picked at once.
    if (!user.info.flags.IsStaff()) {
        const auto refusal =
            FindChannelRefusal(channel.flags, user.stats.level, m_game.lobby.ServerHas(ServerEntry::kBattle));
        if (!refusal.empty())
            return Notify(refusal);
    }
    // This is a copy, because the cell's pointer may not outlive the next change of the channels.
    m_chosenChannel = channel;
    // The list is switched off before the request, so that a second press cannot ask for another
    // channel while the answer is awaited.
    EnableList(false);
    RequestChannelEntry(channel);
}

// The announcements

void FrChannelDlg::PickSpot()
{
    if (const PageSpot* spot = m_book.FindPointedSpot()) {
        // The item is stored before closing, so that whoever receives Ok can already read it. A
        // click beside the spots does nothing.
        m_chosenItem = spot->itemId;
        Close(FrResult::Ok);
    }
}
