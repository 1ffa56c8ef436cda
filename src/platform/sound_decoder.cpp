/*
 * Decodes a sound file image with libsndfile, which reaches the memory through callbacks that
 * imitate a file. The constructor opens the image, and `IsOpen` decides whether the result can be
 * used; reading and rewinding do nothing otherwise. Samples arrive as floats, are averaged to one
 * channel if asked, and are then clipped to 16 bits. Successive reads go on from where the last
 * one stopped.
 */
#include "platform/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMaxChannels = 2;

/// The file operations through which libsndfile reads an image in memory.
struct MemoryFile {
    std::span<const uint8_t> image;
    sf_count_t position = 0;

    static MemoryFile& From(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(From(self).image.size()); }
    static sf_count_t Tell(void* self) { return From(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self)
    {
        const sf_count_t base = origin == SEEK_CUR ? Tell(self) : origin == SEEK_END ? Length(self) : 0;
        // Keeps the position within the image: at 90 of 100 bytes, a relative offset of 20 is cut
        // to 10 and gives 100.
        return From(self).position = base + std::clamp(offset, -base, Length(self) - base);
    }

    static sf_count_t Read(void* buffer, sf_count_t count, void* self)
    {
        MemoryFile& file = From(self);
        // Near the end fewer bytes are handed over, and at the end none, which libsndfile takes as
        // the end of the file.
        count = std::clamp<sf_count_t>(count, 0, Length(self) - file.position);
        std::copy_n(file.image.begin() + file.position, count, static_cast<uint8_t*>(buffer));
        file.position += count;
        return count;
    }
};

/// Lossy files overshoot full scale, so the conversion has to clip.
int16_t ToSample(float value)
{
    // `std::clamp` lets NaN through, and converting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    // The scale is 32768: 0.5 gives 16384 and -1.0 gives -32768, but 1.0 would give 32768 and is
    // cut to 32767.
    return static_cast<int16_t>(std::clamp<float>(value * -INT16_MIN, INT16_MIN, INT16_MAX));
}

} // namespace

// Lives on the heap because libsndfile keeps the address of `memory`. The handle is declared last
// so that it is closed first, while the memory behind it still exists.
struct SoundDecoder::File {
    MemoryFile memory;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> handle{nullptr, &sf_close};
};

SoundDecoder::SoundDecoder(std::span<const uint8_t> fileImage, bool mixToMono)
    : m_file(std::make_unique<File>()), m_mixToMono(mixToMono)
{
    SF_VIRTUAL_IO operations{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
    // Has to be set before opening, which already reads the header through the callbacks.
    m_file->memory.image = fileImage;
    m_file->handle.reset(sf_open_virtual(&operations, SFM_READ, &m_file->info, &m_file->memory));
}

// Defined here because `unique_ptr` needs the complete `File` to delete it.
SoundDecoder::~SoundDecoder() = default;

bool SoundDecoder::IsOpen() const
{
    const SF_INFO& info = m_file->info;
    // Mixing in `Read` takes exactly two channels for granted, and this limit ensures it.
    return m_file->handle && info.frames > 0 && info.samplerate > 0 && info.channels <= kMaxChannels;
}

int SoundDecoder::GetChannels() const
{
    return m_mixToMono ? 1 : m_file->info.channels;
}

int SoundDecoder::GetRate() const
{
    return m_file->info.samplerate;
}

int64_t SoundDecoder::GetFrameCount() const
{
    return m_file->info.frames;
}

std::vector<int16_t> SoundDecoder::Read(size_t frames)
{
    if (!IsOpen())
        return {};

    std::vector<float> decoded(frames * m_file->info.channels);
    const sf_count_t read = sf_readf_float(m_file->handle.get(), decoded.data(), static_cast<sf_count_t>(frames));

    const bool mixing = GetChannels() != m_file->info.channels;
    // Sized by what was really decoded, so a short read leaves no padding and an error gives an
    // empty block.
    std::vector<int16_t> samples(std::max<sf_count_t>(read, 0) * GetChannels());
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = ToSample(mixing ? (decoded[2 * i] + decoded[2 * i + 1]) / 2 : decoded[i]);
    return samples;
}

void SoundDecoder::Rewind()
{
    if (IsOpen())
        sf_seek(m_file->handle.get(), 0, SEEK_SET);
}
