// Starts the sound as the user's options want it.
#pragma once

#include <memory>

class AudioOutput;
class CSoundManager;
class CWaveSoundTable;
struct OptionValues;

/// Opens the system's sound device. Without one the user is told, and the result is null.
std::unique_ptr<AudioOutput> OpenSoundDevice(const OptionValues& options);

/// Makes the manager for the output and hands it to the table, which must be destroyed first.
/// Without an output the result is null and the game runs silent.
std::unique_ptr<CSoundManager> InitSound(std::unique_ptr<AudioOutput> output, const OptionValues& options,
                                         CWaveSoundTable& table);
