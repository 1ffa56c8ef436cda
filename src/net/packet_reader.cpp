/*
 * Keeps a packet's body in a buffer of its own, which the base reader views. Each method that
 * fills the buffer ends with `RewindToId`, which renews that view.
 */
#include "net/packet_reader.h"

#include "base/crypto/xor_chain.h"
#include "net/packet_frame.h"
#include "net/packet_writer.h"

#include <algorithm>

namespace {

constexpr size_t kCheckPosition = 0;
constexpr size_t kIdPosition = 1;

} // namespace

CPacketReader::CPacketReader(Link link, uint8_t id, ByteSpan payload)
    : m_body(kBodyHeadSize + payload.size()), m_link(link)
{
    m_body[kIdPosition] = id;
    std::copy(payload.begin(), payload.end(), m_body.begin() + kBodyHeadSize);
    RewindToId();
}

CPacketReader::CPacketReader(const CPacketWriter& packet)
    : CPacketReader(LinkOf(packet.GetRoute()).value_or(Link::Game), packet.Id(), packet.Data())
{
}

CPacketReader& CPacketReader::operator=(const CPacketReader& other)
{
    // The base reader's state is not copied, because it belongs to the other packet's bytes.
    m_body = other.m_body;
    m_link = other.m_link;
    RewindToId();
    return *this;
}

bool CPacketReader::Decipher(ByteSpan body, const CipherKey* key, uint8_t selector)
{
    m_body.assign(body.begin(), body.end());
    if (key)
        XorChainDecode(m_body, key->seeds[selector]);
    RewindToId();
    // The size is tested first, so that an empty body is never indexed.
    return m_body.size() >= kBodyHeadSize && (!key || m_body[kCheckPosition] == key->checks[selector]);
}

void CPacketReader::RewindToId()
{
    ByteReader::operator=(ByteReader(m_body));
    Seek(kIdPosition);
}

uint8_t CPacketReader::Id() const
{
    // A body without an id gives 0.
    return m_body.size() > kIdPosition ? m_body[kIdPosition] : 0;
}
