// The server's end of a client's link, and a short way to put a packet together.
#pragma once

#include "gamedata/basics/wire.h"
#include "net/client_socket.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"

namespace stand_in {

/// A text goes as a counted string, a vector as its elements alone, anything else as wide as its type.
template <class Field>
void WriteField(ByteWriter& out, const Field& field)
{
    if constexpr (std::is_convertible_v<Field, std::string_view>) {
        out.WriteString(field);
    } else if constexpr (requires { field.capacity(); }) {
        for (const auto& element : field)
            WriteFields(out, element);
    } else {
        WriteFields(out, field);
    }
}

/// `Packet(FromGame::TeamChat, nickname, text)`
CPacketWriter Packet(auto id, const auto&... fields)
{
    CPacketWriter packet(id);
    (WriteField(packet, fields), ...);
    return packet;
}

/// The length of a list, as wide as the packet wants it.
template <class Number = uint8_t>
Number Count(const auto& list)
{
    return static_cast<Number>(list.size());
}

class Connection {
public:
    /// The greeting goes out plain, and all that follows is enciphered with the key that it names.
    Connection(CSocket socket, const CPacketWriter& greeting, const CipherKey& key);

    /// Takes in what has arrived.
    void Receive();
    /// The next request, standing on its id. Those that came before the link ended are still given.
    std::optional<CPacketReader> NextRequest();

    /// Queues the packet. A client that lets too many pile up loses its link.
    void Send(const CPacketWriter& packet);
    void Flush();
    /// Sends what is queued, and ends the link once the session has seen it end.
    void Close();

    bool IsOpen() const { return m_open; }
    uint32_t MsSinceLastSend() const;

private:
    CClientSocket m_socket;
    uint8_t m_sequence = 0;
    uint32_t m_lastSendMs = 0;
    bool m_open = true;
};

} // namespace stand_in
