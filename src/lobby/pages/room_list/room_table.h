// The list of the channel's rooms, and which of them the user has selected. Its rows point into the lobby state's
// `rooms`.
#pragma once

#include "lobby/core/lobby_piece.h"
#include "lobby/pages/room_list/column_headers.h"

class RoomTable : public LobbyPiece {
public:
    explicit RoomTable(CLobbyMain& lobby);

    /// Null when there is none.
    const LobbyRoomEntry* GetSelectedRoom() const;
    /// Where the pointer is on no room, none is selected.
    void SelectHoveredRoom();

    /// Concerns the list and its "enter" button.
    void Enable(bool enabled);
    bool IsEnabled() const { return m_list && m_list->IsEnabled(); }

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    void SetUp();
    void Select(FrListItem* row);
    void Add(const LobbyRoomEntry* room);
    void Remove(const LobbyRoomEntry* room);
    void Clear();
    void AddFillers();
    void PadAndSort();
    void SortBy(RoomColumn column);
    void DrawRow(const FrListItem& row) const;

    WindowRef<FrListBox> m_list;
    WindowRef<FrButton> m_enterButton;
    WindowRef<FrButton> m_roomInfoButton;
    ColumnHeaders<LobbyRoomEntry, RoomColumn> m_headers;
    std::optional<uint8_t> m_selectedRoom; ///< its number; outlasts the page
};
