// An outgoing packet. Its id says where it goes:
//
//     CPacketWriter packet(ToGame::LoadingProgress);
//     packet.WriteU8(step);
//     SendPacket(packet);
#pragma once

#include "base/byte_writer.h"
#include "net/link.h"
#include "net/packet_ids.h"

struct CipherKey;

/// What is written is the payload; the frame is put around it when it is sent.
class CPacketWriter : public ByteWriter {
public:
    CPacketWriter(uint8_t id, Route route) : m_id(id), m_route(route) {}
    CPacketWriter(ToGame id) : CPacketWriter(static_cast<uint8_t>(id), Route::Game) {}
    CPacketWriter(ToLogin id) : CPacketWriter(static_cast<uint8_t>(id), Route::Login) {}
    CPacketWriter(ToRanking id) : CPacketWriter(static_cast<uint8_t>(id), Route::Ranking) {}

    /// The server's side.
    explicit CPacketWriter(FromGame id) : CPacketWriter(static_cast<uint8_t>(id), Route::Game) {}
    explicit CPacketWriter(FromLogin id) : CPacketWriter(static_cast<uint8_t>(id), Route::Login) {}
    explicit CPacketWriter(FromRanking id) : CPacketWriter(static_cast<uint8_t>(id), Route::Ranking) {}

    uint8_t Id() const { return m_id; }
    Route GetRoute() const { return m_route; }

    /// Appends the low byte of the sum of the id and the payload so far.
    void AppendSum();

    /// On the wire, with its frame.
    size_t FrameSize() const;
    /// Writes the whole packet into `frame`, which has `FrameSize` bytes. Without a key it stays plain.
    void Finish(std::span<uint8_t> frame, const CipherKey* key, uint8_t selector, uint8_t sequence) const;

private:
    uint8_t m_id;
    Route m_route;
};

/// Sends at once, from any thread. A packet for a link that is down is dropped.
void SendPacket(const CPacketWriter& packet);

/// Queues a packet for the game server, to leave with the next send or poll.
void QueueGamePacket(const CPacketWriter& packet);
