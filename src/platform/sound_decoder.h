// Turns a sound file held in memory into 16-bit samples, a block at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class SoundDecoder {
public:
    /// The image must outlive the decoder.
    SoundDecoder(std::span<const uint8_t> fileImage, bool mixToMono);
    ~SoundDecoder();

    /// False when the image is not a mono or stereo sound file with something in it.
    bool IsOpen() const;
    int GetChannels() const;
    int GetRate() const;
    /// As the file's header states it, which a damaged file may not live up to.
    int64_t GetFrameCount() const;

    /// Up to `frames` further frames; empty at the end.
    std::vector<int16_t> Read(size_t frames);
    void Rewind();

private:
    struct File;
    std::unique_ptr<File> m_file;
    bool m_mixToMono;
};
