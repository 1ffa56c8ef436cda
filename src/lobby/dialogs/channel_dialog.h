// The list of the game server's channels, with pages of announcements beside it. Picking a channel asks the server to
// enter it; the dialog stays until the answer changes the page. It closes with Ok when a shop icon is clicked.
#pragma once

#include "gamedata/records/server_records.h"
#include "lobby/dialogs/picture_book.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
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
    explicit FrChannelDlg(CGameInfo& game);

    /// Which channels the next refill lists: LobbyChannelEntry::kOrdinary or kTournament.
    void SetKindMask(uint32_t kindMask) { m_kindMask = kindMask; }
    /// The rows point into the lobby state's `channels`, so this has to follow every change of that.
    void RefreshChannels();
    void EnableList(bool on) { m_channelList.Enable(on); }
    /// The one that the server was last asked for.
    const std::optional<LobbyChannelEntry>& GetChosenChannel() const { return m_chosenChannel; }

    /// Call it before opening. The first page shown is left to chance.
    void LoadPages(std::string_view fileName) { m_book.Load(fileName); }
    void PrevPage() { m_book.Prev(); }
    void NextPage() { m_book.Next(); }
    /// The thing whose shop icon was clicked.
    ItemTypeId GetChosenItem() const { return m_chosenItem; }

protected:
    void OnOpen() override;

private:
    void DrawChannel(const FrListBox& list, const FrListItem& cell) const;
    void EnterChannel(const FrListBox& list);

    void PickSpot();

    CGameInfo& m_game;
    uint32_t m_kindMask = 0;
    WindowRef<FrArea> m_caption;
    WindowRef<FrListBox> m_channelList;
    std::optional<LobbyChannelEntry> m_chosenChannel;

    PictureBook m_book;
    ItemTypeId m_chosenItem = 0;
};
