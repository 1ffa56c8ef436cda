// The pop-ups that describe an item, a character or a caddie. Only one of each kind is open at a time.
#pragma once

#include "gamedata/basics/item_id.h"
#include "lobby/core/lobby_piece.h"

struct OwnedCaddieRecord;

class InformationPopups : public LobbyPiece {
public:
    using LobbyPiece::LobbyPiece;

    void ShowInformation(ItemTypeId itemId);
    /// A text takes the place of the item's description.
    void ShowInformationLarge(ItemTypeId itemId, std::string_view text = {}, FrCloseCallback onClosed = {});
    /// The caddie's own dialog, with its contract; the re-hire answer reaches it through LM_CADDIE_INFO_MODE.
    void ShowCaddieInfo(const OwnedCaddieRecord& caddie);

    void OnMessage(const ActorMessage& message) override;

private:
    WindowRef<FrForm> m_small;
    WindowRef<FrForm> m_large;
};
