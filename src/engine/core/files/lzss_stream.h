// Decompresses an archive entry as it is read.
#pragma once

#include "engine/core/files/buffered_stream.h"
#include "engine/core/files/pak_format.h"

/// If the stored bytes end early, so does the stream.
class VLzssStream final : public VStream {
public:
    VLzssStream(std::shared_ptr<SharedFile> file, const VArchiveEntry& entry, int bufferSize, const PakKeys& keys);

    int Read(void* buffer, int count) override;
    int Tell() const override { return m_position; }

private:
    static constexpr int kWindowSize = 8192;

    void MoveTo(int position) override;
    /// False if it gave no output.
    bool DecodeGroup();
    bool DecodeLiteral();
    bool DecodeReference(uint16_t key);
    void CopyReference(int distance, int length);

    VBufferedStream m_input;
    PakKeys m_keys;
    int m_position = 0;
    int64_t m_decoded = 0;
    int64_t m_lastGroupStart = 0;
    std::array<uint8_t, kWindowSize> m_window{};
};
