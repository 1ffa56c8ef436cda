/*
 * Reads a sound's file name and range from a script line, and plays it through the sound table if
 * there is one.
 */
#include "particles/script/fx_sound.h"

#include "app/sound/wave_sound_table.h"
#include "particles/particle_world.h"
#include "particles/script/script_text.h"

FxSound FxSound::Parse(ScriptArguments& arguments)
{
    const std::string_view file = arguments.Text();
    // Without ".wav" the whole name is kept. A missing range becomes -1, which Play takes as the
    // same everywhere.
    return {std::string(file.substr(0, file.find(".wav"))), arguments.Real(-1)};
}

void FxSound::Play(const Vec3& position, const IParticleWorld& world) const
{
    CWaveSoundTable* sounds = CWaveSoundTable::Find();
    if (!sounds)
        return;
    const Vec3 fromCamera = position - world.GetCamera().translation;
    if (range >= 0)
        sounds->PlayAt(cue, &fromCamera, kSoundByDistance, {}, {}, 0, range);
    else
        sounds->PlayAt(cue);
}
