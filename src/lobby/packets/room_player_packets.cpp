// The people in the own room: who they are, and what they do while they wait for the round.
#include "lobby/packets/handler_support.h"
#include "lobby/packets/room_roster.h"

#include <cmath>
#include <optional>

namespace {

// Both the room player packet and the gallery packet open with this value, which picks the handler
// for the rest. The gallery leaves its list alone on Change.
enum class RosterChange : uint8_t { All, Add, Remove, Change };

// Players

struct ArrivingPlayer {
    UserListEntry entry;
    // Empty in tournament modes, where the packet brings no equipment with the list entry.
    std::optional<EquipmentRecord> character;
};

/// Only a small room shows its players' figures, and so only there do they bring them.
std::optional<EquipmentRecord> ReadCharacter(CGameInfo& game, ByteReader& in)
{
    // Nothing may be read here in these modes: the bytes that follow already belong to the next
    // player's entry.
    if (IsTournamentMode(game.lobby.currentRoom.mode))
        return std::nullopt;
    return EquipmentRecord::Read(in);
}

// The selection holds the caddie's serial while the message takes its caddieId, so the serial is
// looked up in the inventory first. If no owned caddie has it, 0 is sent.
void ShowOwnEquipment(CGameInfo& game)
{
    const OwnedCaddieRecord* caddie = game.inventory.FindCaddie(game.user.selection.caddieSerial);
    TellLobby<LM_CADDIE_CHANGED>(caddie ? caddie->caddieId : 0);
    TellLobby<LM_CLUBSET_CHANGED>(game.user.selection.clubSetId);
    TellLobby<LM_BALL_CHANGED>(game.user.selection.ballId);
}

// Replaces the whole list. All entries are read into a local vector first, so a packet that breaks
// off leaves the room's players as they were.
void OnAllPlayers(CGameInfo& game, ByteReader& in)
{
    std::vector<ArrivingPlayer> players;
    // The braces matter: they evaluate from left to right, so the entry is read before the
    // character, as the packet has them. Plain call arguments would promise no such order. A
    // failed read ends the loop whatever count is left.
    for (size_t count = in.ReadU8(); count > 0 && !in.Failed(); --count)
        players.push_back({UserListEntry::Read(in), ReadCharacter(game, in)});
    if (in.Failed())
        return;

    // They live until the ready prompt has rebuilt the rows.
    const auto formerPlayers = std::exchange(game.lobby.roomPlayers, {});
    TellLobby<LM_AVATARS_CLEAR>();
    // The message gets addresses inside the local vector, which are gone when this function
    // returns. In tournament modes the list is filled but no player is announced one by one.
    for (ArrivingPlayer& player : players) {
        game.lobby.roomPlayers.push_back(player.entry);
        if (player.character)
            TellLobby<LM_ROOM_PLAYER_SET>(&player.entry, &*player.character);
    }
    ShowOwnEquipment(game);
    TellLobby<LM_READY_PROMPT>();
}

void OnPlayerAdded(CGameInfo& game, ByteReader& in)
{
    const UserListEntry entry = UserListEntry::Read(in);
    // A user who is already listed is not added twice. The character then stays unread, which does
    // not matter because nothing after it is read from this packet.
    if (game.lobby.FindRoomPlayer(entry.userNumber))
        return;
    std::optional<EquipmentRecord> character = ReadCharacter(game, in);
    // The list is a std::list, so the address of the new element holds while other players come
    // and go.
    if (!in.Failed())
        TellLobby<LM_ROOM_PLAYER_ADDED>(&game.lobby.roomPlayers.emplace_back(entry), character ? &*character : nullptr);
}

void OnPlayerRemoved(CGameInfo& game, ByteReader& in)
{
    UserListEntry* player = game.lobby.FindRoomPlayer(in.ReadU32());
    if (in.Failed() || !player)
        return;
    // Seats behind the leaving one move up to close the gap: when seat 2 of 1, 2, 3, 4 goes, 3 and
    // 4 become 2 and 3. This has to come before the removal, because the loop still reads the
    // leaving player's seat.
    for (UserListEntry& other : game.lobby.roomPlayers)
        if (other.seat > player->seat)
            --other.seat;
    RemoveRoomPlayer(game, *player);
}

/// The stored entry stays as it is; the page takes what it shows from the new one.
void OnPlayerChanged(CGameInfo& game, ByteReader& in)
{
    const UserNumber user = in.ReadU32();
    UserListEntry entry = UserListEntry::Read(in);
    // News about a user who is not in the list is dropped.
    if (!in.Failed() && game.lobby.FindRoomPlayer(user))
        TellLobby<LM_ROOM_PLAYER_UPDATED>(&entry);
}

// Brings everything that depends on the list up to date. The count is stored first because the
// title line is formatted from currentRoom; std::nullopt asks for a title without a remaining
// time.
void RecountPlayers(CGameInfo& game)
{
    game.lobby.currentRoom.players = static_cast<uint8_t>(game.lobby.roomPlayers.size());
    TellLobby<LM_TEAM_CONTROLS>();
    TellLobby<LM_MASTER_CHECK>();
    TellLobby<LM_ROOM_TITLE>(std::nullopt);
}

void OnRoomPlayers(CGameInfo& game, ByteReader& in)
{
    // An unknown value matches no case and changes no list, yet the recount below still runs as
    // long as the packet could be read.
    switch (in.Read<RosterChange>()) {
    case RosterChange::All: OnAllPlayers(game, in); break;
    case RosterChange::Add: OnPlayerAdded(game, in); break;
    case RosterChange::Remove: OnPlayerRemoved(game, in); break;
    case RosterChange::Change: OnPlayerChanged(game, in); break;
    }
    if (!in.Failed())
        RecountPlayers(game);
}

/// Privileged users stay too.
void OnRoomEmptied(CGameInfo& game, ByteReader& in)
{
    const UserNumber staying = in.ReadU32();
    if (in.Failed())
        return;
    // A player goes only when both tests hold, so the named user and every privileged one keep
    // their entries.
    RemoveRoomPlayersIf(game, [&](const UserListEntry& player) {
        return player.userNumber != staying && !player.flags.IsPrivileged();
    });
    RecountPlayers(game);
}

// Spectators

void OnAllSpectators(CGameInfo& game, ByteReader& in)
{
    auto spectators = ReadRecords<UserListEntry, std::list>(in, in.ReadU8());
    if (in.Failed())
        return;
    // After the swap the former gallery lives on in the local list until the function ends, so the
    // messages below are sent while its entries still exist.
    game.lobby.gallery.swap(spectators);
    TellLobby<LM_TEAM_CONTROLS>();
    TellLobby<LM_MASTER_CHECK>();
    // For a room with players the ready prompt comes with their list, in OnAllPlayers. Here it is
    // sent for a room that has none.
    if (game.lobby.roomPlayers.empty())
        TellLobby<LM_READY_PROMPT>();
}

void OnSpectatorAdded(CGameInfo& game, ByteReader& in)
{
    const UserListEntry entry = UserListEntry::Read(in);
    // A spectator who is already in the gallery is not entered twice.
    if (!in.Failed() && !FindBy(game.lobby.gallery, &UserListEntry::userNumber, entry.userNumber))
        game.lobby.gallery.push_back(entry);
}

void OnSpectatorRemoved(CGameInfo& game, ByteReader& in)
{
    const UserNumber user = in.ReadU32();
    if (!in.Failed())
        game.lobby.gallery.remove_if([&](const UserListEntry& entry) { return entry.userNumber == user; });
}

void OnGallery(CGameInfo& game, ByteReader& in)
{
    switch (in.Read<RosterChange>()) {
    case RosterChange::All: OnAllSpectators(game, in); break;
    case RosterChange::Add: OnSpectatorAdded(game, in); break;
    case RosterChange::Remove: OnSpectatorRemoved(game, in); break;
    default: break;
    }
    if (!in.Failed())
        TellLobby<LM_ROOM_TITLE>(std::nullopt);
}

// What a player does

void OnMasterChanged(CGameInfo& game, ByteReader& in)
{
    const UserNumber master = in.ReadU32();
    if (in.Failed())
        return;
    // Every entry is rewritten, so the former master loses the mark in the same pass that gives it
    // to the new one. The new master counts as ready at once; the former one keeps whatever ready
    // mark it had.
    for (UserListEntry& player : game.lobby.roomPlayers) {
        player.Set(UserListEntry::kMaster, player.userNumber == master);
        if (player.IsMaster())
            player.Set(UserListEntry::kReady, true);
    }
    TellLobby<LM_MASTER_CHECK>();
    TellLobby<LM_SET_MASTER>(master);
}

void OnTeamChanged(CGameInfo& game, ByteReader& in)
{
    UserListEntry* player = game.lobby.FindRoomPlayer(in.ReadU32());
    const uint8_t team = in.ReadU8();
    if (in.Failed() || !player)
        return;
    // Only the bits under kTeamMask are meant here; the entry is updated before the messages go
    // out, so whoever reads the list on hearing them finds the new team.
    player->SetField(UserListEntry::kTeamMask, team);
    TellLobby<LM_TEAM_CHANGED>(player->userNumber, team);
    TellLobby<LM_MASTER_CHECK>();
}

// Serves packets that consist of a user number and one byte. The message is a template argument so
// that each instance has the plain handler signature that kRows needs. The stored entry is not
// touched here; the value is only passed on.
template <LobbyMessage Message>
void OnPlayerMark(CGameInfo&, ByteReader& in)
{
    const UserNumber user = in.ReadU32();
    const uint8_t value = in.ReadU8();
    if (!in.Failed())
        TellLobby<Message>(user, value);
}

// Does the same for packets that consist of one record. The record is local, so the address in the
// message is good only until this function returns.
template <LobbyMessage Message, class Record>
void PassOnRecord(CGameInfo&, ByteReader& in)
{
    Record record = Record::Read(in);
    if (!in.Failed())
        TellLobby<Message>(&record);
}

void OnBallChosen(CGameInfo&, ByteReader& in)
{
    const ItemTypeId ball = in.ReadU32();
    if (!in.Failed())
        TellLobby<LM_BALL_SELECTED>(ball);
}

void OnCharacterChosen(CGameInfo&, ByteReader& in)
{
    const UserNumber user = in.ReadU32();
    EquipmentRecord character = EquipmentRecord::Read(in);
    if (!in.Failed())
        TellLobby<LM_CHARACTER_CHANGED>(user, &character);
}

void OnRoomEquipment(CGameInfo& game, ByteReader& in)
{
    // Only the character comes with a user number; the caddie, ball and club set packets carry
    // nothing but the item. RoomEquipment::All, which SendRoundEquipment sends, is not handled
    // here and falls to the default.
    switch (in.Read<RoomEquipment>()) {
    case RoomEquipment::Caddie: PassOnRecord<LM_CADDIE_SELECTED, OwnedCaddieRecord>(game, in); break;
    case RoomEquipment::Ball: OnBallChosen(game, in); break;
    case RoomEquipment::ClubSet: PassOnRecord<LM_CLUBSET_SELECTED, ClubSetRecord>(game, in); break;
    case RoomEquipment::Character: OnCharacterChosen(game, in); break;
    default: break;
    }
}

// A float from a packet can be NaN or infinite. Such a value marks the reader as failed, so the
// caller's single check on Failed() rejects it together with a packet that is too short.
float ReadAngle(ByteReader& in)
{
    const float angle = in.ReadFloat();
    if (!std::isfinite(angle))
        in.Fail();
    return angle;
}

void OnAvatarAction(CGameInfo& game, ByteReader& in)
{
    const UserNumber user = in.ReadU32();
    const auto action = in.Read<AvatarAction>();
    // Actions reported for the own user are not played again, and values above Pose are not passed
    // on.
    if (user == game.OwnUserId() || action > AvatarAction::Pose)
        return;
    // The action decides the form of its argument: a turn brings a float, the others a string.
    // Only the chosen branch is evaluated, so exactly one of the two is read.
    const MessageArg argument = action == AvatarAction::Turn ? MessageArg(ReadAngle(in)) : MessageArg(in.ReadString());
    if (!in.Failed())
        TellLobby<LM_AVATAR_ACTION>(user, action, argument);
}

constexpr PacketRow kRows[] = {
    {FromGame::RoomPlayers, OnRoomPlayers},
    {FromGame::RoomEmptied, OnRoomEmptied},
    {FromGame::Gallery, OnGallery},
    {FromGame::MasterChanged, OnMasterChanged},
    {FromGame::TeamChanged, OnTeamChanged},
    {FromGame::ReadyChanged, OnPlayerMark<LM_READY_CHANGED>},
    {FromGame::AwayChanged, OnPlayerMark<LM_PLAYER_AWAY>},
    {FromGame::RoomEquipment, OnRoomEquipment},
    {FromGame::AvatarAction, OnAvatarAction},
};

} // namespace

const PacketTable kRoomPlayerPackets = kRows;
