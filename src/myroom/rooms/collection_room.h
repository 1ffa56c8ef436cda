// The collection, "COLLECTION": the caddies of the game with those owned marked, the choice of the current caddie and
// the re-hire of one on vacation; the medals and special trophies; and the quests with their collected drops, of which
// a finished one is turned into its reward. The stat bars show the whole team of character, club set and caddie.
#pragma once

#include "myroom/rooms/collection_rules.h"
#include "myroom/rooms/room_rows.h"
#include "screens/item_cell.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/text_button.h"

class CollectionRoom : public MyRoomPiece {
public:
    explicit CollectionRoom(CMyRoomMain& main);

    std::string_view RoomName() const override { return Room::kCollection; }
    void FillStats(const StatPanel& panel) override;
    void OnOwnedRemoved(ItemType type, uint32_t serial, ItemTypeId id) override;
    void OnOwnedAdded(ItemType type, uint32_t serial, ItemTypeId id) override;
    void OnCaddieRehired() override;
    void OnRefillCollection() override;

    void FillCollection();
    void FillTrophyList();

private:
    void Prepare();
    void LoadImages(const FrManager& manager);
    void ShowChosenCaddie(bool preview);
    void ShowRehire(bool shown);
    void DrawRow(const FrListBox& list, const FrListItem& row);
    void DrawCaddieCell(const FrListBox& list, const FrListItem& row, const CaddieData& caddie);
    void DrawMedalRow(const FrListBox& list, const FrListItem& row, size_t matchClass);
    void DrawSpecialRow(const FrListBox& list, const FrListItem& row, const SpecialTrophyEntry& trophy);
    void DrawQuestRow(const FrListBox& list, const FrListItem& row, const OwnedQuest& quest);
    void Press(FrListBox& list, FrListItem& row);
    void PressCaddie(FrListBox& list, FrListItem& row, const CaddieData& caddie);
    void PressQuest(FrListBox& list, FrListItem& row, OwnedQuest& quest);
    void OpenCaddieInfo();
    void DrawEquipment(const FrWnd& area);
    void DrawBubble();
    void ShowStatControls(bool shown);

    WindowRef<FrListBox> m_list;
    WindowRef<FrTextButton> m_category;
    WindowRef<FrTextButton> m_subCategory;
    WindowRef<FrArea> m_type;
    WindowRef<FrArea> m_caption;
    WindowRef<FrButton> m_rehire;
    WindowRef<FrEdit> m_rehireText;
    WindowRef<FrWnd> m_equipment;
    WindowRef<FrWnd> m_bar01;
    WindowRef<FrWnd> m_bar02;
    WindowRef<FrWnd> m_npc;
    WindowRef<FrForm> m_caddieInfo;
    BubblePicture m_bubble;
    const VDib* m_vacation = nullptr;
    const VDib* m_indicator = nullptr;

    CollectionCategory m_shown = CollectionCategory::Characters;
    TrophyKind m_trophyKind = TrophyKind::Medals;
    ItemTypeId m_chosenCaddie = 0; ///< a costume, or the caddie who wears none
    ItemTypeId m_chosenTrophy = 0;
    ItemTypeId m_clubSetId = 0;
};
