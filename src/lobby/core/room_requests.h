// Requests about rooms and their players that several pieces send. None of them starts the wait for an answer.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "net/packet_kinds.h"
#include "net/packet_writer.h"

/// A request whose only field is the user or the room that it concerns.
void SendRequestAbout(ToGame request, auto subject)
{
    CPacketWriter packet(request);
    packet.Write(subject);
    SendPacket(packet);
}

/// Collects changes of the room's settings, which leave as one packet.
class RoomSettingChanges {
public:
    void Add(RoomSetting setting, uint8_t value);
    void Add(RoomSetting setting, std::string_view text);
    bool IsEmpty() const { return m_count == 0; }
    /// As the own user's, who must be the room's master.
    void Send(UserNumber own) const;

private:
    ByteWriter m_pairs;
    uint8_t m_count = 0;
};

void SendRoomSetting(UserNumber own, RoomSetting setting, uint8_t value);

enum class LeaveFrom : uint8_t { Room, Round };

void SendLeaveRoom(LeaveFrom where = LeaveFrom::Room);
