// Starts the sound as the user's options want it.
#pragma once

#include <future>
#include <memory>
#include <string>

class AudioOutput;
class CSoundManager;
class CWaveSoundTable;
struct OptionValues;

/// The system's sound device, or why there is none.
struct OpenedSound {
    std::unique_ptr<AudioOutput> output;
    std::string error;
};

/// Opens the system's sound device on a thread of its own: it takes a while, and needs nothing that the start makes.
std::future<OpenedSound> StartOpeningSoundDevice(const OptionValues& options);
/// Waits for the device. Without one the user is told, and the result is null.
std::unique_ptr<AudioOutput> OpenSoundDevice(std::future<OpenedSound> opening);
std::unique_ptr<AudioOutput> OpenSoundDevice(const OptionValues& options);

/// Makes the manager for the output and hands it to the table, which must be destroyed first.
/// Without an output the result is null and the game runs silent.
std::unique_ptr<CSoundManager> InitSound(std::unique_ptr<AudioOutput> output, const OptionValues& options,
                                         CWaveSoundTable& table);
