/*
 * Opens the audio output on a background thread, then builds the voice manager from it and
 * connects that to the sound table. A failed opening travels on as a null output:
 * `OpenSoundDevice` shows the reason, and `InitSound` prints a line to the console, if there is
 * one, and leaves the table as it was.
 */
#include "app/sound/sound_setup.h"

#include "app/debug/console.h"
#include "app/options/option_values.h"
#include "app/sound/sound_manager.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "platform/audio.h"
#include "platform/message_box.h"

namespace {

/// In world units: a placed sound has its full volume up to the first, and gets no quieter beyond the second.
constexpr float kNearDistance = 128.0f;
// Equal to the range within which the sound table starts a waiting one-shot sound.
constexpr float kFarDistance = 960.0f;

} // namespace

std::future<OpenedSound> StartOpeningSoundDevice(const OptionValues& options)
{
    // Only the rate is copied into the task, so the thread never touches the options, which may
    // change or go away meanwhile.
    return std::async(std::launch::async, [rate = options.outputRate] {
        OpenedSound opened;
        opened.output = AudioOutput::Open(rate, opened.error);
        return opened;
    });
}

std::unique_ptr<AudioOutput> OpenSoundDevice(std::future<OpenedSound> opening)
{
    OpenedSound opened = opening.get();
    if (!opened.output)
        ShowMessageBox(FormatText(GetLocalText("사운드 드라이버를 열 수 없습니다: %s"_ko), opened.error), "OpenAL");
    return std::move(opened.output);
}

std::unique_ptr<AudioOutput> OpenSoundDevice(const OptionValues& options)
{
    return OpenSoundDevice(StartOpeningSoundDevice(options));
}

std::unique_ptr<CSoundManager> InitSound(std::unique_ptr<AudioOutput> output, const OptionValues& options,
                                         CWaveSoundTable& table)
{
    if (!output) {
        if (CConsole* console = CConsole::Find())
            console->Print(GetLocalText("사운드 드라이버를 초기화 할 수 없습니다."_ko));
        return nullptr;
    }

    auto manager = std::make_unique<CSoundManager>(std::move(output));
    manager->SetSpeakerType(options.speakerType);
    manager->SetBalance(options.balance);
    // Voices copy these distances when they are loaded, so they are set before the table can load
    // any.
    manager->SetDefaultDistances(kNearDistance, kFarDistance);

    table.SetSoundManager(manager.get());
    // `SetVolumeAll` is for the cues and `SetVolume` for the music. Switching the sound off only
    // makes both volumes 0.
    table.SetVolumeAll(options.soundOn ? options.effectsVolume : 0);
    table.SetVolume(options.soundOn ? options.musicVolume : 0);
    return manager;
}
