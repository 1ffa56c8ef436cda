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

REGISTER_CLASS(FrChannelDlg);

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

constexpr ListLook kOrdinaryLook{"cap_03", "channel_base", 38, {8, 6}, {70, 22}, 40};
constexpr ListLook kTournamentLook{"30in_ch_select", "channel_base2", 57, {10, 12}, {8, 35}, 65};

constexpr Vec2 kLargestPicture{600, 400};
constexpr float kPageNumberWidth = 15;
constexpr float kPrevButtonGap = 20;

const ListLook& LookOf(uint32_t kindMask)
{
    return kindMask & LobbyChannelEntry::kOrdinary ? kOrdinaryLook : kTournamentLook;
}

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

/// The whole pixels that a viewer of that extent lacks for a picture.
float Shortfall(float picture, float largest, float viewer)
{
    return picture > 0 ? std::trunc(std::min(picture, largest) - viewer) : 0;
}

} // namespace

void RequestChannelEntry(const LobbyChannelEntry& channel)
{
    CPacketWriter packet(ToGame::EnterChannel);
    packet.WriteU8(channel.channelId);
    SendPacket(packet);
    BeginWait();
}

FrChannelDlg::FrChannelDlg()
{
    auto on = AddEvents(this);
    on.Bind("caption", m_caption);
    on.Bind("channel", m_channelList, SetUpChannelList);
    on.Draw("channel", &FrChannelDlg::DrawChannel);
    on.Press("channel", &FrChannelDlg::EnterChannel);
    on.Click("close", [this] { Close(FrResult::None); });

    on.Bind("view", m_viewer, [](FrViewer& viewer) { viewer.SetHandPointer(true); });
    on.Click("view", &FrChannelDlg::PickSpot);
    on.Draw("view", &FrChannelDlg::DrawSpots);
    on.Bind("num", m_numberList, [](FrListBox& list) { list.SetDataItemsOnly(true); });
    on.Click("num", [this](const FrListBox& list) { ShowPage(list.GetHoveredItem()->data.AsUint()); });
    on.Draw("num", &FrChannelDlg::DrawPageNumber);
    on.Bind("prev", m_prevButton, AcceptEveryClick);
    on.Click("prev", &FrChannelDlg::PrevPage);
    on.Bind("next", m_nextButton, AcceptEveryClick);
    on.Click("next", &FrChannelDlg::NextPage);
}

void FrChannelDlg::OnOpen()
{
    if (m_viewer) {
        ShowPage(m_currentPage);
        GrowToPicture();
        m_shopIcon = GetManager().GetImage("NEW_ICON", "goto_shop");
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
    for (LobbyChannelEntry& channel : GetLobbyState().channels) {
        if (!(channel.flags & m_kindMask))
            continue;
        if (ServerHas(ServerEntry::kLadder))
            channel.flags |= LobbyChannelEntry::kLadder;
        m_channelList->AddItem(&channel);
    }
    m_channelList->SetItemSize(kCellWidth, look.cellHeight);
}

void FrChannelDlg::DrawChannel(const FrListBox& list, const FrListItem& cell) const
{
    const ListLook& look = LookOf(m_kindMask);
    const LobbyChannelEntry& channel = ChannelOf(cell);
    const bool marked = (channel.flags & LobbyChannelEntry::kLadder) && !ServerHas(ServerEntry::kLadder);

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

    const UserProfile& user = GetGameInfo().user;
    if (!user.info.flags.IsStaff()) {
        const auto refusal = FindChannelRefusal(channel.flags, user.stats.level, ServerHas(ServerEntry::kBattle));
        if (!refusal.empty())
            return Notify(refusal);
    }
    m_chosenChannel = channel;
    EnableList(false);
    RequestChannelEntry(channel);
}

// The announcements

void FrChannelDlg::LoadPages(std::string_view fileName)
{
    const std::optional<Bytes> file = Resources().ReadFile(fileName);
    if (!file)
        return;
    m_pages = ParsePicturePages(AsText(*file));
    if (m_pages.empty()) {
        m_prevButton.Show(false);
        m_nextButton.Show(false);
        return;
    }
    m_currentPage = static_cast<size_t>(Random()) % m_pages.size();
    LayOutPageNumbers();
}

// The numbers stand at the right end of their list, and "prev" moves out of their way.
void FrChannelDlg::LayOutPageNumbers()
{
    if (m_prevButton) {
        const float shift = static_cast<float>(m_pages.size()) * kPageNumberWidth + kPrevButtonGap;
        m_prevButton->SetPosition(m_prevButton->GetPosition() - Vec2{shift, 0});
    }
    if (!m_numberList)
        return;
    m_numberList->Clear();
    for (size_t blank = m_pages.size(); blank < kMaxPicturePages; ++blank)
        m_numberList->AddItem({});
    for (size_t page = 0; page < m_pages.size(); ++page)
        m_numberList->AddItem(page);
}

void FrChannelDlg::PrevPage()
{
    if (m_currentPage > 0)
        ShowPage(m_currentPage - 1);
}

void FrChannelDlg::NextPage()
{
    if (m_currentPage + 1 < m_pages.size())
        ShowPage(m_currentPage + 1);
}

void FrChannelDlg::ShowPage(size_t page)
{
    m_currentPage = page;
    m_prevButton.Enable(page > 0);
    m_nextButton.Enable(page + 1 < m_pages.size());
    if (!m_viewer)
        return;

    // Without its picture a page is blank. The channels matter more than the announcements.
    const bool named = page < m_pages.size() && !m_pages[page].imageName.empty();
    m_viewer->Show(named && m_viewer->SetImage(m_pages[page].imageName));
    if (m_viewer->IsVisible()) {
        m_viewer->SetFocus();
        m_viewer->SetWheelTarget();
    }
}

void FrChannelDlg::GrowToPicture()
{
    const Rect view = m_viewer->GetScreenRect();
    const FrScrollBar* bar = m_viewer->GetScrollBar();
    const Vec2 picture = m_viewer->GetImageSize();
    const Vec2 growth{Shortfall(picture.x, kLargestPicture.x, view.width - (bar ? bar->GetScreenRect().width : 0)),
                      Shortfall(picture.y, kLargestPicture.y, view.height)};

    m_viewer->SetRect({view.x, view.y, view.width + growth.x, view.height + growth.y});
    SetFormRect({m_rect.x - std::floor(growth.x / 2), m_rect.y - std::floor(growth.y / 2), m_rect.width + growth.x,
                 m_rect.height + growth.y});
}

void FrChannelDlg::DrawPageNumber(const FrListItem& cell) const
{
    if (cell.data.IsEmpty())
        return;
    const size_t page = cell.data.AsUint();
    const bool current = page == m_currentPage;
    GetRenderer().SetColors(current ? kRemarkColour : kBlack, kWhite);
    GetRenderer().SetStyle(current ? FrTextStyle::Embossed : FrTextStyle::Plain);
    GetRenderer().DrawText(cell.Position(), FrAlign::Left, std::to_string(page + 1));
}

std::span<const PageSpot> FrChannelDlg::GetSpots() const
{
    if (!m_shopIcon || m_currentPage >= m_pages.size())
        return {};
    return m_pages[m_currentPage].spots;
}

Rect FrChannelDlg::GetIconRect(const PageSpot& spot) const
{
    const Vec2 size = ImageSize(m_shopIcon);
    return Rect{spot.position.x, spot.position.y, size.x, size.y}.Moved(m_viewer->GetPosition());
}

void FrChannelDlg::DrawSpots() const
{
    for (const PageSpot& spot : GetSpots())
        GetRenderer().DrawImage(m_shopIcon, GetIconRect(spot));
}

void FrChannelDlg::PickSpot()
{
    const Vec2 pointer = GetManager().GetPointer();
    for (const PageSpot& spot : GetSpots()) {
        const Rect icon = GetIconRect(spot);
        if (pointer.x > icon.x && pointer.x < icon.Right() && pointer.y > icon.y && pointer.y < icon.Bottom()) {
            m_chosenItem = spot.itemId;
            Close(FrResult::Ok);
            return;
        }
    }
}
