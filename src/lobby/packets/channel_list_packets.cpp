// The lists that the game server keeps current inside a channel: its rooms, its users and the own guild's members.
#include "lobby/packets/handler_support.h"
#include "net/packet_writer.h"

namespace {

// Rooms

enum class RoomListChange : uint8_t { All, AddOrChange, Remove, Change };

// A known room is overwritten where it stands, because LM_ROOM_ADDED has handed out the address of
// its entry. Only a new room is announced.
void AddOrChangeRoom(CGameInfo& game, const LobbyRoomEntry& room)
{
    if (LobbyRoomEntry* known = game.lobby.FindRoom(room.roomNumber))
        *known = room;
    else
        TellLobby<LM_ROOM_ADDED>(&game.lobby.rooms.emplace_back(room));

    // currentRoom is a copy of its own, so the list's entry and this one have to be updated
    // separately.
    if (room.roomNumber == game.lobby.currentRoom.roomNumber) {
        game.lobby.currentRoom = room;
        TellLobby<LM_ROOM_TITLE>(std::nullopt);
    }
}

// Unlike AddOrChangeRoom, this passes over an unknown room, leaves currentRoom alone and sends no
// message.
void ChangeRoom(CGameInfo& game, const LobbyRoomEntry& room)
{
    if (LobbyRoomEntry* known = game.lobby.FindRoom(room.roomNumber))
        *known = room;
}

void RemoveRoom(CGameInfo& game, const LobbyRoomEntry& room)
{
    if (LobbyRoomEntry* known = game.lobby.FindRoom(room.roomNumber)) {
        // The entry is out of the list when the message goes out, yet `unlinked` keeps it alive
        // until the end of this block, so the pointer in the message can still be read.
        const auto unlinked = Unlink(game.lobby.rooms, *known);
        TellLobby<LM_ROOM_REMOVED>(known);
    }
}

void OnRoomList(CGameInfo& game, ByteReader& in)
{
    const uint8_t count = in.ReadU8();
    const auto change = in.Read<RoomListChange>();
    if (change > RoomListChange::Change)
        return;
    const auto rooms = ReadRecords<LobbyRoomEntry>(in, count);
    if (in.Failed())
        return;

    switch (change) {
    // A full list is a clearing followed by additions. With two different rooms it sends
    // LM_ROOM_LIST_CLEAR once, LM_ROOM_ADDED twice and LM_ROOM_LIST_PAD once.
    case RoomListChange::All: ReplaceAndTell<LM_ROOM_LIST_CLEAR>(game.lobby.rooms, {}); [[fallthrough]];
    case RoomListChange::AddOrChange:
        for (const LobbyRoomEntry& room : rooms)
            AddOrChangeRoom(game, room);
        break;
    case RoomListChange::Change:
        std::ranges::for_each(rooms, [&game](const LobbyRoomEntry& room) { ChangeRoom(game, room); });
        break;
    case RoomListChange::Remove:
        for (const LobbyRoomEntry& room : rooms)
            RemoveRoom(game, room);
        // Removal is the one change that skips the LM_ROOM_LIST_PAD below.
        return;
    }
    TellLobby<LM_ROOM_LIST_PAD>();
}

void OnRoomDetail(CGameInfo& game, ByteReader& in)
{
    const uint8_t count = in.ReadU8();
    // A count of zero ends the packet, with no detail behind it. The check for failure tells a
    // real zero from a count that could not be read.
    if (count == 0) {
        if (!in.Failed())
            TellLobby<LM_ROOM_DETAIL>(true);
        return;
    }
    const RoomDetailInfo detail = RoomDetailInfo::Read(in);
    auto users = ReadRecords<RoomDetailUser, std::list>(in, count);
    if (in.Failed())
        return;
    game.lobby.roomDetail = detail;
    // After the swap the local list holds the earlier users, so they are destroyed only after the
    // message has been sent.
    game.lobby.roomDetailUsers.swap(users);
    TellLobby<LM_ROOM_DETAIL>(false);
}

// Users

enum class UserListChange : uint8_t { AddOrChange = 1, Remove, ChangeOne, All, Add };

/// Takes a packet's users into the channel's map, or out of it. The server sends users as it keeps them, mostly in
/// the order of their numbers, so each is looked for just after the one before, and the map is searched from its root
/// only when that misses.
class UserWalk {
public:
    explicit UserWalk(LobbyState& lobby) : m_lobby(lobby) {}

    void Add(const LobbyUserEntry& user)
    {
        const size_t known = m_users.size();
        // A number that is already in the map keeps its stored entry, and the new data is dropped;
        // AddOrChange is the one that overwrites.
        const auto entry = m_users.emplace_hint(m_next, user.userNumber, user);
        // After the last, the end is known without climbing the tree.
        m_next = entry == std::prev(m_users.end()) ? m_users.end() : std::next(entry);
        // emplace_hint returns just an iterator, so the map's size has to tell whether the user is
        // new. Only a new one is announced.
        if (m_users.size() != known)
            TellLobby<LM_USER_ADDED>(&entry->second);
    }

    void AddOrChange(const LobbyUserEntry& user)
    {
        // The entry is overwritten in place, so pointers to it, such as the user list's rows, stay
        // valid. No message is sent; userEdits counts the change instead.
        if (LobbyUserEntry* known = m_lobby.FindUser(user.userNumber)) {
            *known = user;
            ++m_lobby.userEdits;
        } else {
            Add(user);
        }
    }

    void Remove(const LobbyUserEntry& user)
    {
        // For users 5, 6 and 7 standing side by side, 5 is searched for, as the walk starts at the
        // map's end. After that m_next already points at 6 and then at 7, and no search is needed.
        const bool next = m_next != m_users.end() && m_next->first == user.userNumber;
        const auto found = next ? m_next : m_users.find(user.userNumber);
        if (found == m_users.end())
            return;
        // The successor must be taken while the entry is still part of the map.
        m_next = std::next(found);
        // The extracted node keeps the user alive through the message, which gives receivers time
        // to drop their pointers to it. It is destroyed on return.
        const auto unlinked = m_users.extract(found);
        TellLobby<LM_USER_REMOVED>(&unlinked.mapped());
    }

private:
    using Users = decltype(LobbyState::users);

    // These three must stay in this order: each is initialised from the one before it.
    LobbyState& m_lobby;
    Users& m_users = m_lobby.users;
    Users::iterator m_next = m_users.end();
};

/// A user of the own room shows the change there too.
void ChangeUser(CGameInfo& game, const LobbyUserEntry& user)
{
    LobbyUserEntry* known = game.lobby.FindUser(user.userNumber);
    if (!known)
        return;
    *known = user;
    ++game.lobby.userEdits;

    UserListEntry* player = game.lobby.FindRoomPlayer(user.userNumber);
    // Someone without a room and an own user without a room would have equal room numbers, hence
    // the separate test for kNoRoom.
    if (player && user.roomNumber != kNoRoom && user.roomNumber == game.user.roomNumber) {
        player->flags = user.flags;
        player->titleId = user.titleId;
    }
}

void OnChannelUsers(CGameInfo& game, ByteReader& in)
{
    const auto change = in.Read<UserListChange>();
    const uint8_t count = in.ReadU8();
    // The values start at 1, so 0 is refused as well as anything above Add.
    if (change < UserListChange::AddOrChange || change > UserListChange::Add)
        return;
    // ChangeOne has exactly one record whatever the count says, which is why users.front() can be
    // used below.
    const auto users = ReadRecords<LobbyUserEntry>(in, change == UserListChange::ChangeOne ? 1 : count);
    if (in.Failed())
        return;

    if (change == UserListChange::All)
        ReplaceAndTell<LM_USER_LIST_CLEAR>(game.lobby.users, {});
    // The walk is made after the clearing because it takes its starting position, the map's end,
    // from the map as it is now.
    UserWalk walk(game.lobby);
    switch (change) {
    case UserListChange::All:
    case UserListChange::Add:
        for (const LobbyUserEntry& user : users)
            walk.Add(user);
        // Sent once after the whole batch, on top of the LM_USER_ADDED for each new user.
        TellLobby<LM_USER_LIST_REFILL>();
        break;
    case UserListChange::AddOrChange:
        for (const LobbyUserEntry& user : users)
            walk.AddOrChange(user);
        break;
    case UserListChange::Remove:
        for (const LobbyUserEntry& user : users)
            walk.Remove(user);
        break;
    case UserListChange::ChangeOne: ChangeUser(game, users.front()); break;
    }
}

struct UserRoomNumber {
    UserNumber user = 0;
    uint8_t room = kNoRoom;

    static constexpr void Layout(auto& r, auto& io) { io(r.user, r.room); }
};

void OnUserRoomNumbers(CGameInfo& game, ByteReader& in)
{
    // Only the room number is written, into the existing entry; numbers that the channel's map
    // does not hold are passed over.
    for (const UserRoomNumber& place : ReadRecords<UserRoomNumber>(in, in.ReadU32()))
        if (LobbyUserEntry* user = game.lobby.FindUser(place.user))
            user->roomNumber = place.room;
}

// Guild members, which come in instalments

void OnClubMembers(CGameInfo& game, ByteReader& in)
{
    constexpr uint8_t kFirstInstalment = 4;

    const uint8_t kind = in.ReadU8();
    const auto members = ReadRecords<LobbyClubMemberEntry>(in, in.ReadU8());
    // The number remaining follows only when there are members, so an empty instalment also ends
    // the exchange.
    const uint16_t remaining = members.empty() ? 0 : in.ReadU16();
    if (in.Failed())
        return;

    // The old members go only with the first instalment, and only once it has been read whole;
    // later ones add to the list.
    if (kind == kFirstInstalment)
        ReplaceAndTell<LM_CLUB_LIST_CLEAR>(game.lobby.clubMembers, {});
    for (const LobbyClubMemberEntry& member : members)
        TellLobby<LM_CLUB_MEMBER_ADDED>(&game.lobby.clubMembers.emplace(member.userNumber, member).first->second);

    // Each instalment asks for the next by sending back the number remaining: with 30 to go, the
    // request carries 30. The exchange stops when the number reaches 0.
    if (remaining > 0) {
        CPacketWriter packet(ToGame::RequestClubMembers);
        packet.WriteU16(remaining);
        SendPacket(packet);
    }
}

constexpr PacketRow kRows[] = {
    {FromGame::RoomList, OnRoomList},         {FromGame::RoomDetail, OnRoomDetail},
    {FromGame::ChannelUsers, OnChannelUsers}, {FromGame::UserRoomNumbers, OnUserRoomNumbers},
    {FromGame::ClubMembers, OnClubMembers},
};

} // namespace

const PacketTable kChannelListPackets = kRows;
