// Writes sound files in the encodings that the game plays.
#pragma once

#include "base/bytes.h"

enum class SoundEncoding { PcmWav, AdpcmWav, Mp3 };

/// The samples lie in -1..1, the channels of a frame side by side. Empty on failure.
Bytes EncodeSound(std::span<const float> samples, int channels, int framesPerSecond,
                  SoundEncoding encoding = SoundEncoding::PcmWav);
