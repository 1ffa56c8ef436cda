/*
 * Builds and sends the packets for room settings and for leaving. Changes gather in
 * RoomSettingChanges until Send puts the user and their count before them.
 */
#include "lobby/core/room_requests.h"

#include "gamedata/game_info.h"

void RoomSettingChanges::Add(RoomSetting setting, uint8_t value)
{
    // The setting goes before its value, and nothing else in the pair says whether a byte or a
    // text follows.
    m_pairs.Write(setting);
    m_pairs.WriteU8(value);
    ++m_count;
}

void RoomSettingChanges::Add(RoomSetting setting, std::string_view text)
{
    m_pairs.Write(setting);
    m_pairs.WriteString(text);
    ++m_count;
}

void RoomSettingChanges::Send(UserNumber own) const
{
    CPacketWriter packet(ToGame::ChangeRoomSettings);
    packet.WriteU32(own);
    packet.WriteU8(m_count);
    packet.WriteBytes(m_pairs.Data());
    SendPacket(packet);
}

void SendRoomSetting(UserNumber own, RoomSetting setting, uint8_t value)
{
    // A single change is sent as a collection of one, so the packet has one layout.
    RoomSettingChanges changes;
    changes.Add(setting, value);
    changes.Send(own);
}

void SendLeaveRoom(LeaveFrom where)
{
    CPacketWriter packet(ToGame::LeaveRoom);
    packet.Write(where);
    SendPacket(packet);
}
