/*
 * Encodes samples through libsndfile into a growing buffer instead of a file on disk. EncodeSound
 * passes the buffer as the user pointer, and libsndfile hands it back to each callback, which
 * works on the shared bytes and position.
 */
#include "devkit/formats/sound_writer.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

namespace {

/// The file operations through which libsndfile writes into memory.
struct GrowingFile {
    Bytes bytes;
    sf_count_t position = 0;

    static GrowingFile& From(void* self) { return *static_cast<GrowingFile*>(self); }
    static sf_count_t Length(void* self) { return std::ssize(From(self).bytes); }
    static sf_count_t Tell(void* self) { return From(self).position; }

    static sf_count_t Seek(sf_count_t offset, int origin, void* self)
    {
        return From(self).position = offset + (origin == SEEK_CUR ? Tell(self) : origin == SEEK_END ? Length(self) : 0);
    }

    static sf_count_t Write(const void* data, sf_count_t count, void* self)
    {
        GrowingFile& file = From(self);
        // The buffer may grow but must not shrink, because libsndfile goes back to rewrite the
        // header: 44 bytes written at 0 into 1000 leave 1000.
        file.bytes.resize(std::max(Length(self), file.position + count));
        std::copy_n(static_cast<const uint8_t*>(data), count, file.bytes.begin() + file.position);
        file.position += count;
        return count;
    }
};

int FormatOf(SoundEncoding encoding)
{
    switch (encoding) {
    case SoundEncoding::AdpcmWav: return SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM;
    case SoundEncoding::Mp3: return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    default: return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    }
}

} // namespace

Bytes EncodeSound(std::span<const float> samples, int channels, int framesPerSecond, SoundEncoding encoding)
{
    // The read operation can stay null because the sound is opened for writing only.
    SF_VIRTUAL_IO operations{&GrowingFile::Length, &GrowingFile::Seek, nullptr, &GrowingFile::Write,
                             &GrowingFile::Tell};
    SF_INFO info{};
    info.samplerate = framesPerSecond;
    info.channels = channels;
    info.format = FormatOf(encoding);

    GrowingFile file;
    SNDFILE* sound = sf_open_virtual(&operations, SFM_WRITE, &info, &file);
    if (!sound)
        return {};
    const bool whole = sf_write_float(sound, samples.data(), std::ssize(samples)) == std::ssize(samples);
    // Closing comes first in the condition, so the handle is released even after a short write. It
    // also completes the file, so the bytes may be taken only afterwards.
    return sf_close(sound) == 0 && whole ? std::move(file.bytes) : Bytes{};
}
