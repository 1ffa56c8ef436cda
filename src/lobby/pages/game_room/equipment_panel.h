// What the viewed player takes into the round: character, caddie, club set and ball, each with a picture, a name and a
// stepper, and the button that opens the item slots.
#pragma once

#include "gamedata/loadout.h"
#include "lobby/core/lobby_piece.h"
#include "lobby/pages/game_room/equipment_choices.h"

class FrArea;
struct ClubSetRecord;
struct OwnedCaddieRecord;

class EquipmentPanel : public LobbyPiece {
public:
    explicit EquipmentPanel(CLobbyMain& lobby);

    void UpdateControls(bool isMaster);

    void OnMessage(const ActorMessage& message) override;

private:
    struct Row {
        RoomEquipment kind;
        WindowRef<FrButton> picture{};
        WindowRef<FrButton> previous{};
        WindowRef<FrButton> next{};
        WindowRef<FrArea> limit{}; ///< marks a caddie or club set that will stay at home
    };

    void BindControls(std::string_view page);
    void BindRow(std::string_view page, Row& row, const std::string& name);

    // Steppers
    void Step(Row& row, int step);
    void RefreshRows();
    void RefreshRow(Row& row);
    void RefreshOwnRow(Row& row);
    void RefreshObservedPlayer();

    // Pictures
    void ShowViewed(Row& row);
    void ShowCharacter(ItemTypeId characterId);
    void ShowCaddie(ItemTypeId caddieId);
    void ShowClubSet(ItemTypeId clubSetId);
    void ShowBall(ItemTypeId ballId);
    void DrawBallCount(const FrArea& area) const;

    // The observed player's changes
    void ObserveCaddie(const OwnedCaddieRecord& caddie);
    void ObserveClubSet(const ClubSetRecord& clubSet);
    void ObserveBall(ItemTypeId ballId);

    // Dialogs
    void ShowInformation(const Row& row);
    void OpenItemSlots();
    void OnEquipClosed(FrResult result, FrForm& form);

    Row m_character{RoomEquipment::Character};
    Row m_caddie{RoomEquipment::Caddie};
    Row m_clubSet{RoomEquipment::ClubSet};
    Row m_ball{RoomEquipment::Ball};
    WindowRef<FrButton> m_itemsButton;
    int m_ballCount = 0;
    ItemSlots m_requestedItems{}; ///< become the own once the server agrees
};
