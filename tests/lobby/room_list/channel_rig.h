// The room list page, with the packets that fill its lists.
#pragma once

#include "support/lobby/lobby_rig.h"
#include "ui/controls/list_rows.h"

/// An open room of three holes' stroke play, with one of its four seats taken.
inline LobbyRoomEntry OpenRoom(uint8_t number, std::string_view title = "Anybody?")
{
    // Mode and the public flag keep the entry's defaults. Tests that need another kind of room
    // change the returned copy.
    LobbyRoomEntry room;
    room.roomNumber = number;
    room.title = title;
    room.isWaiting = 1;
    room.players = 1;
    room.maxPlayers = 4;
    room.holeCount = 3;
    return room;
}

inline LobbyUserEntry ChannelUser(UserNumber number, std::string_view nickname, uint8_t level = 0)
{
    LobbyUserEntry user;
    user.userNumber = number;
    user.nickname = nickname;
    user.level = level;
    return user;
}

// A LobbyRig that is already in a channel, so a test can begin with the lists. The Receive
// functions build packets as the server would and let the page settle, so the rows can be read as
// soon as they return.
class ChannelRig : public LobbyRig {
public:
    enum RoomChange : uint8_t { kAllRooms = 0, kAddRooms = 1, kRemoveRooms = 2 };
    // kAddUsers and kNewUsers both add to those already known, while kAllUsers replaces them.
    enum UserChange : uint8_t { kAddUsers = 1, kRemoveUsers = 2, kAllUsers = 4, kNewUsers = 5 };

    explicit ChannelRig(uint32_t channelFlags = LobbyChannelEntry::kOrdinary, RigVideo video = VideoForKeptPictures())
        : LobbyRig(video)
    {
        EnterChannel(channelFlags);
    }

    void ReceiveRooms(const std::vector<LobbyRoomEntry>& rooms, RoomChange change = kAllRooms)
    {
        // The count comes before the change here, but after it in the packet of users. It is one
        // byte, so a list may hold at most 255 entries.
        ReceiveList(FromGame::RoomList, Bytes{static_cast<uint8_t>(rooms.size()), change}, rooms);
    }

    void ReceiveUsers(const std::vector<LobbyUserEntry>& users, UserChange change = kAddUsers)
    {
        ReceiveList(FromGame::ChannelUsers, Bytes{change, static_cast<uint8_t>(users.size())}, users);
    }

    // Writes the head, then lets every record write itself. It adds no count, so the caller must
    // put that into the head.
    void ReceiveList(FromGame id, ByteSpan head, const auto& records)
    {
        CPacketWriter packet(id);
        packet.WriteBytes(head);
        for (const auto& record : records)
            record.Write(packet);
        Receive(packet);
        Settle();
    }

    void ReceiveDetails(const RoomDetailInfo& room, const std::vector<RoomDetailUser>& users)
    {
        ByteWriter head;
        // The number of users comes first, then the room, then the users themselves.
        head.WriteU8(static_cast<uint8_t>(users.size()));
        room.Write(head);
        ReceiveList(FromGame::RoomDetail, head.Data(), users);
    }

    // The answer is the reason alone. The empty vector merely satisfies the signature and adds no
    // bytes.
    void RefuseJoin(uint8_t reason) { ReceiveList(FromGame::JoinResult, Bytes{reason}, std::vector<LobbyRoomEntry>()); }

    /// Never the second half of a double click.
    void ClickRow(std::string_view listPath, size_t row, int button = MouseButton::kLeft)
    {
        Frame(0.6f);
        ClickRowAtOnce(listPath, row, button);
    }

    void ClickRowAtOnce(std::string_view listPath, size_t row, int button = MouseButton::kLeft)
    {
        // Clicks the middle of the row. The row must exist, as its item is dereferenced unchecked.
        const auto& list = Find<FrListBox>(listPath);
        const Rect cell = list.GetItemRect(*list.GetItem(row));
        ClickAt({cell.x + cell.width / 2, cell.y + cell.height / 2}, button);
    }

    /// Waits first, as a button ignores a click that comes too soon after its last.
    void Push(std::string_view button)
    {
        Frame(1.3f);
        Click(button);
        Settle();
    }

    /// One field of each row that has an entry.
    template <class Entry, class Field>
    std::vector<int> Column(std::string_view listPath, Field Entry::*field)
    {
        std::vector<int> values;
        // Rows without an entry of this type, such as the blank ones that fill up a short list,
        // are skipped, so the result can be shorter than the list.
        for (const auto& row : Find<FrListBox>(listPath).GetItems())
            if (const auto* entry = EntryOf<Entry>(row))
                values.push_back(static_cast<int>(entry->*field));
        return values;
    }

    bool IsEnabled(std::string_view path) { return Find(path).IsEnabled(); }
    bool IsInSight(std::string_view path) { return Manager().FindVisibleControl(path) != nullptr; }

    /// What was sent, without the polls.
    Sent TakeRequests()
    {
        Sent sent = TakeSent();
        // The page polls as time passes, and the waits in Push() and ClickRow() let time pass, so
        // polls would turn up between the requests at moments of no interest to a test.
        std::erase(sent, SentPacket(ToGame::PollChannel));
        return sent;
    }
};
