// The notes that other users left for the player while away, each of which can be answered once. Closing the box,
// after a question, throws them all away.
#pragma once

#include "dialogs/note_dialog.h"
#include "gamedata/records/social_records.h"

class CGameInfo;
class FrListBox;
struct FrListItem;

/// Packet 100 with a note for a user, which the server charges for.
void SendNote(std::string_view loginName, std::string_view text);

class FrMailBoxDlg : public FrForm {
    DECLARE_CLASS(FrMailBoxDlg, FrForm);

public:
    explicit FrMailBoxDlg(CGameInfo& game);
    ~FrMailBoxDlg() override;

    /// The box that is open now, or null.
    static FrMailBoxDlg* FindOpen();

    const MailEntry* GetSelectedNote() const { return m_selected; }
    /// Before the game state's mail list is replaced: the rows, the choice and an open reply point into it.
    void DropNotes();
    /// After: the new notes, in list order.
    void ListNotes();

private:
    void SetUpList(FrListBox& list);
    void DrawNote(const FrListBox& list, const FrListItem& row) const;
    void SelectHovered(const FrListBox& list);
    void Reply(const FrListBox& list);
    void AskToClose();
    void OnCloseAnswered(FrResult answer);

    CGameInfo& m_game;
    WindowRef<FrListBox> m_list;
    MailEntry* m_selected = nullptr;
    WindowRef<FrNoteDlg> m_reply;
};
