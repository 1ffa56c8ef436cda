// The own friends, in groups that fold, with the buttons that act on one of them.
#pragma once

#include "gamedata/records/social_records.h"
#include "lobby/core/lobby_piece.h"

class FrListBox;
class FrMemoDlg;
class FrNoteDlg;

enum class FriendGroup { Online, Offline, AskingUs, AskedByUs, Count };

class FriendTab : public LobbyPiece {
public:
    explicit FriendTab(CLobbyMain& lobby);

    /// Either way nobody is selected afterwards. Showing the list also asks the server for it.
    void Show(bool shown);

    void OnMessage(const ActorMessage& message) override;

private:
    static constexpr size_t kGroups = static_cast<size_t>(FriendGroup::Count);

    void SetUp();
    /// A row's data is a FriendGroup for a heading, a FriendRecord*, or nothing in a group without members.
    void RefreshFriendList();
    void RequestList();
    bool& IsFolded(FriendGroup group) { return m_folded[static_cast<size_t>(group)]; }
    void DrawRow(FrListBox& list, const FrListItem& row);

    void OnRowClicked(FrListBox& list);
    void OpenFriend(FrListBox& list);
    void Select(const FriendRecord* record);
    const FriendRecord* FindSelectedFriend() const;

    void Accept() const;
    void AskToRemove();
    void OnRemoveFriendClosed(FrResult result);
    void WriteNote();
    void WriteMemo();

    WindowRef<FrListBox> m_list;
    WindowRef<FrButton> m_acceptButton;
    WindowRef<FrButton> m_removeButton;
    WindowRef<FrButton> m_memoButton;
    WindowRef<FrButton> m_noteButton;
    WindowRef<FrButton> m_updateButton;
    WindowRef<FrNoteDlg> m_noteDlg;
    WindowRef<FrMemoDlg> m_memoDlg;
    WindowRef<FrWnd> m_memoHeader; ///< takes no clicks, so a layout may use any control

    std::array<bool, kGroups> m_folded{};
    UserNumber m_pendingFriendId = kNoUser;
    uint32_t m_friendRefreshTime = 0; ///< the frame stamp of the last request, or 0 before the first
};
