// The pop-ups that describe an item or a character. Only one of each size is open at a time.
#pragma once

#include "gamedata/basics/item_id.h"
#include "lobby/core/lobby_piece.h"

class InformationPopups : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void ShowInformation(ItemTypeId itemId);
    /// A text takes the place of the item's description.
    void ShowInformationLarge(ItemTypeId itemId, std::string_view text = {}, FrCloseCallback onClosed = {});

    void OnMessage(const ActorMessage& message) override;

private:
    WindowRef<FrForm> m_small;
    WindowRef<FrForm> m_large;
};
