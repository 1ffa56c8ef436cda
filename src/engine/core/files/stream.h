// What every reader of content gets, whether the bytes lie in an archive, on the disk or in memory.
#pragma once

#include "base/bytes.h"

/// Buffer sizes for opening a file.
constexpr int kWholeFile = -1; ///< Reads all of it into memory at once.
constexpr int kProbeFile = 0;  ///< Only asks whether it exists; a miss is not counted as missing content.
constexpr int kDefaultFileBuffer = 65535;

enum class SeekOrigin { Start, Current, End };

/// A read-only run of bytes. One thread at a time may use it.
class VStream {
public:
    static constexpr int kEnd = -1;

    VStream(const VStream&) = delete;
    VStream& operator=(const VStream&) = delete;
    virtual ~VStream() = default;

    /// Copies up to `count` bytes and tells how many it copied.
    virtual int Read(void* buffer, int count) = 0;
    /// The next byte, or kEnd.
    virtual int ReadByte();
    virtual int Tell() const = 0;
    /// Moves the position, which never leaves 0..Size().
    void Seek(int offset, SeekOrigin origin = SeekOrigin::Start);

    int Size() const { return m_size; }
    /// Everything from the position to the end.
    Bytes ReadAll();

protected:
    explicit VStream(int size) : m_size(size) {}

    virtual void MoveTo(int position) = 0;
    /// `count`, cut to what is left.
    int Available(int count) const;

private:
    int m_size;
};

/// A stream over bytes that it owns.
class VMemoryStream final : public VStream {
public:
    explicit VMemoryStream(Bytes bytes);

    int Read(void* buffer, int count) override;
    int Tell() const override { return m_position; }

private:
    void MoveTo(int position) override { m_position = position; }

    Bytes m_bytes;
    int m_position = 0;
};
