// The gift room, "GIFTROOM": the received gifts, equal ones of a sender in one row, with the note that came with them.
// The player answers a note, moves gifts into what they own, turns a gift of something owned already into cookies or
// drops it, and takes a gift of Zel through its own dialog. The task fills the list and applies the moves' answers.
#pragma once

#include "dialogs/note_dialog.h"
#include "myroom/rooms/gift_rules.h"
#include "myroom/rooms/room_rows.h"
#include "screens/item_cell.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/text_button.h"

class GiftRoom : public MyRoomPiece {
public:
    explicit GiftRoom(CMyRoomMain& main);

    std::string_view RoomName() const override { return Room::kGift; }
    void Update(float dt) override;
    void OnGiftRemoved(uint32_t giftSerial) override;
    void OnGiftListReceived() override;

    /// Lists the gifts of the category that the button shows.
    void FillGiftList();

private:
    void LoadImages(FrListBox& list);
    void DrawRow(const FrListBox& list, const FrListItem& row);
    void Press(FrListBox& list, FrListItem& row);
    void RightPress(FrListBox& list, FrListItem& row);
    void MoveGroup(FrListBox& list, FrListItem& row);
    void AskToReturn(const GiftRecord& gift);
    void ShowNote(const GiftGroup* group);
    void ClearNote();
    void Answer();
    void DrawBubble();
    void AllowMoves(bool allowed);
    GiftGroup* GroupOf(const FrListItem* row);
    void Regroup();
    /// The gift list has not been emptied or filled anew behind the groups' back, so that they still point into it.
    bool IsGroupingCurrent() const;

    WindowRef<FrListBox> m_list;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrButton> m_reply;
    WindowRef<FrEdit> m_note;
    WindowRef<FrNoteDlg> m_noteDialog;
    ItemCellImages m_cells;
    BubblePicture m_bubble;
    std::vector<GiftGroup> m_groups; ///< a row's data is its index here
    /// What the list held when it was grouped: its size and its first and last gifts.
    size_t m_groupedSize = 0;
    const GiftRecord* m_groupedFront = nullptr;
    const GiftRecord* m_groupedBack = nullptr;
};
