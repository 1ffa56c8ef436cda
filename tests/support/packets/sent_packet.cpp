/*
 * Turns captured packets into plain values for tests to compare, and prints them when GoogleTest
 * reports a mismatch.
 */
#include "support/packets/sent_packet.h"

#include "base/format.h"

#include <ostream>

void PrintTo(const SentPacket& packet, std::ostream* out)
{
    *out << FormatText("packet %d on link %d:", packet.id, static_cast<int>(packet.link));
    for (const uint8_t byte : packet.payload)
        *out << ' ' << int{byte};
}

Sent ToSent(std::vector<CPacketReader> packets)
{
    Sent sent;
    sent.reserve(packets.size());
    for (CPacketReader& packet : packets) {
        // Reads from where the packet stands, so the id byte must have been stepped over before.
        const ByteSpan payload = packet.ReadBytes(packet.Remaining());
        sent.emplace_back(packet.GetLink(), packet.Id(), Bytes(payload.begin(), payload.end()));
    }
    return sent;
}
