// The players' 3D figures: one in each seat of a small room, and the own one in a large room and while it is created.
// The stage keeps the "pet" areas of those pages, and follows the players' messages by itself. The figures are those of
// the lobby state's `avatars`.
#pragma once

#include "gamedata/lobby/lobby_state.h"
#include "gamedata/state/room_state.h"
#include "lobby/core/lobby_piece.h"

#include <array>

class FrArea;

class AvatarStage : public LobbyPiece {
public:
    explicit AvatarStage(CLobbyMain& lobby);
    ~AvatarStage() override;

    /// Builds the user's figure anew from their entry, if they have one. Outside the game rooms it goes into the area
    /// that the entry names.
    void RefreshRoomPlayer(UserNumber user);
    /// Makes the own entry afresh from the selected character and builds its figure, as a large room needs it.
    void RefreshOwnPlayer();
    /// Draws the user's figure, if they have one.
    void Draw(UserNumber user) const;
    /// Forgets all figures and their entries.
    void Clear();

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;
    void OnPageChange(std::string_view page) override;

private:
    /// Null for somebody who has no seat on the shown page.
    FrArea* FindRoomArea(UserNumber user) const;
    void IgnoreMouse() const;
    void Seat(const UserListEntry& player, const EquipmentRecord* character);
    void Unseat(UserNumber leaver);
    void ChangeCharacter(UserNumber user, const EquipmentRecord& character);

    std::array<WindowRef<FrArea>, kRoomSlots> m_areas;
};
