// What the client sent, as a value that tests compare: its link, id and payload.
#pragma once

#include "net/packet_ids.h"
#include "net/packet_reader.h"

#include <iosfwd>
#include <vector>

struct SentPacket {
    SentPacket(Link link, uint8_t id, Bytes payload) : link(link), id(id), payload(std::move(payload)) {}
    SentPacket(ToGame id, Bytes payload = {}) : SentPacket(Link::Game, static_cast<uint8_t>(id), std::move(payload)) {}
    SentPacket(ToLogin id, Bytes payload = {}) : SentPacket(Link::Login, static_cast<uint8_t>(id), std::move(payload))
    {
    }

    Link link;
    uint8_t id;
    Bytes payload;

    bool operator==(const SentPacket&) const = default;
};

using Sent = std::vector<SentPacket>;

void PrintTo(const SentPacket& packet, std::ostream* out);

/// The packets as values, each read from its payload to its end.
Sent ToSent(std::vector<CPacketReader> packets);
