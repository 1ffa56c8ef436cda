/*
 * Picks the tune by the local hour at the moment of the call, so the change at 22 h is heard only
 * after another call.
 */
#include "screens/music.h"

#include "app/sound/wave_sound_table.h"
#include "platform/clock.h"

std::string_view ChooseTeaTimeTrack(int hour)
{
    constexpr int kEveningHour = 22;
    return hour >= kEveningHour ? "tea_time_vibra.mp3" : "tea_time_piano.mp3";
}

void PlayTeaTimeMusic(CWaveSoundTable* sounds)
{
    if (sounds)
        sounds->PlayMusic(ChooseTeaTimeTrack(Clock::Local().hour), /*once=*/false, /*fade=*/true);
}
