// The skin room, "SKINROOM": the owned skins by kind, one of each kind worn. The current character stands in the
// worn background, frame and sticker, the name card shows the worn card and portrait frame, the player steps through
// the owned characters, and deletes skins whose period is over. The worn skins are saved when the player leaves.
#pragma once

#include "avatar/view/skin_backdrop.h"
#include "myroom/rooms/room_rows.h"
#include "myroom/rooms/skin_rules.h"
#include "screens/item_cell.h"
#include "ui/controls/button.h"
#include "ui/controls/text_button.h"

class SkinRoom : public MyRoomPiece {
public:
    explicit SkinRoom(CMyRoomMain& main);

    std::string_view RoomName() const override { return Room::kSkin; }
    void Update(float dt) override;
    void OnOwnedRemoved(ItemType type, uint32_t serial, ItemTypeId id) override;
    void OnItemsDeleted(ItemTypeId id, uint32_t count) override;
    void OnOwnedAdded(ItemType type, uint32_t serial, ItemTypeId id) override;

    /// Lists the skins of the category that the button shows.
    void FillSkinList();

private:
    void LoadImages(const FrManager& manager);
    void ShowCurrentCharacter();
    void DrawRow(const FrListBox& list, const FrListItem& row);
    void Press(FrListBox& list, FrListItem& row);
    void RightPress(FrListBox& list, FrListItem& row);
    void Wear(FrListBox& list, FrListItem& row, const OwnedItemRecord& skin);
    void SetBackground(ItemTypeId skin);
    void ResetSkins();
    void DrawBoxes(const FrWnd& area);
    void DrawPreview(const FrWnd& area);
    void DrawCard(const FrWnd& area);
    void Step(bool forward);
    void EnableSteps();
    void DrawMark(FrRenderer& renderer, const OwnedItemRecord& skin, Vec2 at) const;

    WindowRef<FrListBox> m_list;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrButton> m_prev;
    WindowRef<FrButton> m_next;
    ItemCellImages m_cells;
    const VDib* m_box = nullptr;
    SkinBackdrop m_backdrop;
};
