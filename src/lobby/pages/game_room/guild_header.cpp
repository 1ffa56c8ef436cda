/*
 * Shows the two guilds of a guild battle above a large room and lets the master invite opponents.
 * The constructor hooks the header and the button to their pages, and Update keeps deciding
 * whether the button can be pressed. A click gathers users through ChooseGuildInvitees and sends
 * each of them an invitation. Room data supplies names and emblems, the player panel the team
 * sizes, and the battle state the scores.
 */
#include "lobby/pages/game_room/guild_header.h"

#include "base/encoding.h"
#include "community/emblem_cache.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/pages/game_room/player_panel.h"
#include "net/packet_writer.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/render/renderer.h"

namespace {

constexpr uint32_t kFirstGuildColour = 0xFFFF0000;
constexpr uint32_t kSecondGuildColour = 0xFF0060FF;

struct GuildPlaces {
    Vec2 emblem, name, score;
    uint32_t colour;
};
// Indexed by Team, so the entries must stay in the order of its values. The positions are offsets
// from the header's corner, not page coordinates.
constexpr GuildPlaces kPlaces[kTeams] = {
    {{30, 1}, {55, 5}, {160, 5}, kFirstGuildColour},
    {{380, 1}, {405, 5}, {330, 5}, kSecondGuildColour},
};

bool IsGuildBattleRoom(const CGameInfo& game)
{
    return game.lobby.currentRoom.mode == GameMode::GuildBattle;
}

} // namespace

// Counts the free members of each other guild, then takes users from the guilds that have at least
// `roomPlayers` of them. With 3 players in the room, a guild with 3 free members qualifies and one
// with 2 does not. Several guilds can qualify at once.
std::vector<UserNumber> ChooseGuildInvitees(const std::map<UserNumber, LobbyUserEntry>& users, uint32_t ownGuild,
                                            size_t roomPlayers)
{
    std::map<uint32_t, size_t> freeMembers;
    for (const auto& [number, user] : users)
        if (user.guild.id != 0 && user.guild.id != ownGuild && user.roomNumber == kNoRoom && !user.look.IsAway())
            ++freeMembers[user.guild.id];

    std::vector<UserNumber> invitees;
    for (const auto& [number, user] : users) {
        // Users without a guild and those of the own guild were never counted, so the lookup fails
        // for them and they are passed over.
        const auto members = freeMembers.find(user.guild.id);
        if (members != freeMembers.end() && members->second >= roomPlayers)
            invitees.push_back(number);
    }
    return invitees;
}

GuildHeader::GuildHeader(CLobbyMain& lobby, const PlayerPanel& players) : LobbyPiece(lobby), m_players(players)
{
    const auto showInGuildBattles = [this](FrWnd& control) { control.Show(IsGuildBattleRoom(Game())); };
    for (const std::string_view page : Page::kLargeRooms) {
        auto on = lobby.AddEvents(this, page);
        // Copied into the draw handler, because one handler serves each page and only the results
        // page shows scores.
        const bool withScores = page == Page::kLargeRoomResults;
        on.Bind("30_guild_num", m_header, showInGuildBattles);
        on.Draw("30_guild_num", [this, withScores](const FrArea& area) { DrawHeader(area, withScores); });
    }
    auto on = lobby.AddEvents(this, Page::kLargeRoom);
    on.Bind("guild_invite", m_inviteButton, [this](FrButton& button) {
        button.Show(IsGuildBattleRoom(Game()));
        // Starts disabled, and Update turns it on once the teams allow it.
        button.Enable(false);
    });
    on.Click("guild_invite", &GuildHeader::InviteAGuild);
}

void GuildHeader::Update(float)
{
    if (!m_inviteButton || !IsPageShown(Page::kLargeRoom))
        return;
    const UserListEntry* own = Game().lobby.FindRoomPlayer(Game().OwnUserId());
    const size_t red = m_players.GetTeamSize(kRedTeam), blue = m_players.GetTeamSize(kBlueTeam);
    // One team must be empty and the other have at least three players: 0 against 3 enables the
    // button, 0 against 2 or 1 against 3 does not. The user must also be the room's master.
    m_inviteButton->Enable(own && own->IsMaster() && ((red == 0 && blue > 2) || (blue == 0 && red > 2)));
}

void GuildHeader::DrawHeader(const FrArea& area, bool withScores) const
{
    const LobbyRoomEntry& room = Game().lobby.currentRoom;
    const GuildBattleState& battle = Game().room.guildBattle;
    FrRenderer& renderer = area.GetRenderer();
    renderer.SetStyle(FrTextStyle::Embossed);
    for (const Team guild : {kRedTeam, kBlueTeam}) {
        const GuildPlaces& places = kPlaces[guild];
        const Vec2 corner = area.GetPosition();
        // An id of 0 means there is no guild on that side yet. Only the emblem is left out then,
        // while the name and player count are still drawn.
        if (room.guildIds[guild] != 0)
            renderer.DrawImageAt(GetIconImage(static_cast<int>(room.guildIds[guild]), room.emblemVersions[guild]),
                                 corner + places.emblem);
        renderer.SetColors(places.colour, kWhite);
        renderer.Printf(corner + places.name, FrAlign::Left, "%s(%d)", room.guildNames[guild].View(),
                        m_players.GetTeamSize(guild));
        if (withScores)
            renderer.Printf(corner + places.score, FrAlign::Left, "%d", battle.scores[guild]);
    }
}

void GuildHeader::InviteAGuild()
{
    const std::vector<UserNumber> invitees =
        ChooseGuildInvitees(Game().lobby.users, Game().user.info.guild.id, Game().lobby.currentRoom.players);
    // The invitations go out before the notice is created, so they do not depend on the dialog.
    // With nobody to invite the loop sends nothing and the notice says so.
    for (const UserNumber user : invitees) {
        CPacketWriter packet(ToGame::InviteUser);
        packet.WriteU32(user);
        SendPacket(packet);
    }
    FrForm* notice = CreateDialog(&m_main, "notify");
    if (!notice)
        return;
    notice->SetMessage(
        GetLocalText(invitees.empty() ? "초대할 상대 길드가 없습니다."_ko : "초대 메시지를 보냈습니다"_ko));
    notice->Open({}, FrOpen::kNone);
    // The notice only informs and is opened without a result handler, so it needs no button to
    // cancel.
    if (auto* cancel = notice->FindChild<FrButton>("cancel"))
        cancel->Show(false);
}
