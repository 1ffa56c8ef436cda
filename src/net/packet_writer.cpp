/*
 * Lays a packet out as header, check byte, id and payload, then enciphers all but the header in
 * place.
 */
#include "net/packet_writer.h"

#include "base/crypto/xor_chain.h"
#include "net/packet_frame.h"

#include <algorithm>
#include <cassert>
#include <numeric>

void CPacketWriter::AppendSum()
{
    // The sum has the type of `m_id` and so wraps at 256: id 250 with payload 4, 5 appends 3.
    WriteU8(std::accumulate(Data().begin(), Data().end(), m_id));
}

size_t CPacketWriter::FrameSize() const
{
    return FrameHeader::kSize + kBodyHeadSize + Size();
}

void CPacketWriter::Finish(std::span<uint8_t> frame, const CipherKey* key, uint8_t selector, uint8_t sequence) const
{
    const std::span<uint8_t> body = frame.subspan(FrameHeader::kSize);
    assert(frame.size() == FrameSize() && body.size() <= UINT16_MAX);

    const auto header = FrameHeader{selector, static_cast<uint16_t>(body.size()), sequence}.ToBytes();
    auto out = std::copy(header.begin(), header.end(), frame.begin());
    *out++ = key ? key->checks[selector] : 0;
    *out++ = m_id;
    std::copy(Data().begin(), Data().end(), out);
    // Comes last, since it works on the finished body, check byte included.
    if (key)
        XorChainEncode(body, key->seeds[selector]);
}
