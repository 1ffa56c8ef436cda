// The list of the game server's channels, with pages of announcements beside it. Picking a channel asks the server to
// enter it; the dialog stays until the answer changes the page. It closes with Ok when a shop icon is clicked.
#pragma once

#include "gamedata/records/server_records.h"
#include "lobby/dialogs/picture_pages.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class FrButton;
class FrListBox;
class FrViewer;
class FrArea;
class VDib;
struct FrListItem;

/// Asks the server to let the user in, and starts the wait for its answer.
void RequestChannelEntry(const LobbyChannelEntry& channel);

class FrChannelDlg : public FrForm {
    DECLARE_CLASS(FrChannelDlg, FrForm);

public:
    FrChannelDlg();

    /// Which channels the next refill lists: LobbyChannelEntry::kOrdinary or kTournament.
    void SetKindMask(uint32_t kindMask) { m_kindMask = kindMask; }
    /// The rows point into `GetLobbyState().channels`, so this has to follow every change of that.
    void RefreshChannels();
    void EnableList(bool on) { m_channelList.Enable(on); }
    /// The one that the server was last asked for.
    const std::optional<LobbyChannelEntry>& GetChosenChannel() const { return m_chosenChannel; }

    /// Call it before opening. The first page shown is left to chance.
    void LoadPages(std::string_view fileName);
    void PrevPage();
    void NextPage();
    /// The thing whose shop icon was clicked.
    ItemTypeId GetChosenItem() const { return m_chosenItem; }

protected:
    void OnOpen() override;

private:
    void DrawChannel(const FrListBox& list, const FrListItem& cell) const;
    void EnterChannel(const FrListBox& list);

    void LayOutPageNumbers();
    void ShowPage(size_t page);
    void GrowToPicture();
    void DrawPageNumber(const FrListItem& cell) const;
    std::span<const PageSpot> GetSpots() const;
    Rect GetIconRect(const PageSpot& spot) const;
    void DrawSpots() const;
    void PickSpot();

    uint32_t m_kindMask = 0;
    WindowRef<FrArea> m_caption;
    WindowRef<FrListBox> m_channelList;
    std::optional<LobbyChannelEntry> m_chosenChannel;

    std::vector<ChannelPage> m_pages;
    size_t m_currentPage = 0;
    WindowRef<FrViewer> m_viewer;
    WindowRef<FrButton> m_prevButton, m_nextButton;
    WindowRef<FrListBox> m_numberList;
    const VDib* m_shopIcon = nullptr;
    ItemTypeId m_chosenItem = 0;
};
