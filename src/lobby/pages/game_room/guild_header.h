// What a guild battle's room adds above its long list: the two guilds with their emblems, members and, after the round,
// their scores; and the master's invitation to a guild that has enough free members to play against.
#pragma once

#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_piece.h"

#include <map>
#include <vector>

class FrArea;
class PlayerPanel;

/// The users to invite: every user of a guild other than the own one that has at least as many members as the room
/// has players who are in no room and not away. In the map's order.
std::vector<UserNumber> ChooseGuildInvitees(const std::map<UserNumber, LobbyUserEntry>& users, uint32_t ownGuild,
                                            size_t roomPlayers);

class GuildHeader : public LobbyPiece {
public:
    GuildHeader(CLobbyMain& lobby, const PlayerPanel& players);

    /// The master may invite while one guild has no member here and the other more than two.
    void Update(float dt) override;

private:
    void DrawHeader(const FrArea& area, bool withScores) const;
    void InviteAGuild();

    const PlayerPanel& m_players;
    WindowRef<FrArea> m_header;
    WindowRef<FrButton> m_inviteButton;
};
