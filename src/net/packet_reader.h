// A received packet. A handler reads all its fields, checks `Failed`, and only then changes anything.
#pragma once

#include "base/byte_reader.h"
#include "net/link.h"
#include "net/packet_ids.h"

struct CipherKey;
class CPacketWriter;

/// Owns its bytes. It stands on the packet id when it is handed over, and a copy starts there again.
class CPacketReader : public ByteReader {
public:
    CPacketReader() = default;
    CPacketReader(Link link, uint8_t id, ByteSpan payload);
    /// The packet as its receiver would get it.
    explicit CPacketReader(const CPacketWriter& packet);

    CPacketReader(const CPacketReader& other) : ByteReader() { *this = other; }
    CPacketReader& operator=(const CPacketReader& other);

    /// Takes a body as it came over the wire; without a key it is plain. False if it is too short to hold an id or its
    /// check byte is wrong.
    bool Decipher(ByteSpan body, const CipherKey* key, uint8_t selector);

    /// Also forgets a failed read.
    void RewindToId();

    /// The id, wherever the reader stands.
    uint8_t Id() const;

    /// The link on which it came.
    Link GetLink() const { return m_link; }
    void SetLink(Link link) { m_link = link; }

private:
    Bytes m_body;
    Link m_link = Link::Game;
};
