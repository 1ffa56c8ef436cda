// The list of the room's players, and what is done there: selecting, banishing and following one, and changing teams.
#pragma once

#include "lobby/core/lobby_piece.h"
#include "lobby/pages/game_room/player_order.h"

class FrArea;
class FrListBox;
struct PlayerRow;

class PlayerPanel : public LobbyPiece {
public:
    explicit PlayerPanel(CLobbyMain& lobby);

    void OnPageShown();
    /// In a guild battle a team is a guild.
    size_t GetTeamSize(Team team) const { return m_order.GetTeamSize(team); }
    void RefreshRoomPlayerList();
    /// Gives the players the seats of their rows.
    void SeatPlayersAsListed();

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;
    void OnPageChange(std::string_view page) override;

private:
    void BindControls(std::string_view page);
    void BindTeamLabels();
    void SetUpList(FrListBox& list);
    void PlaceList();
    void FollowModeChange();
    void ShowRows();
    void AddPlayer(const UserListEntry& player);
    void RemovePlayer(UserNumber user);

    PlayerRow DescribeRow(const FrListItem& item) const;
    bool MayBanish(const UserListEntry& player) const;
    void DrawRow(const FrListItem& item) const;
    void OnRoomPlayerClick();
    void ShowHoveredPlayer();
    void FollowHoveredPlayer();

    void ShowTeamControls();
    void ShowOwnTeam();
    void DrawTeamSizes(const FrArea& area) const;
    void SwapOwnTeam();
    void OnTeamChanged(UserNumber user, uint8_t team);

    PlayerOrder m_order;
    WindowRef<FrListBox> m_list; ///< a row holds a user number, or nothing
    bool m_listsTeams = false;
    UserNumber m_selectedUser = kNoUser;
    bool m_joinedLargeRoom = false; ///< as opposed to having come back to it from a round

    WindowRef<FrButton> m_teamButton;
    WindowRef<FrArea> m_teamSizes;
    std::array<WindowRef<FrArea>, 3> m_teamLabels;
    std::array<WindowRef<FrArea>, 3> m_guildLabels;
};
