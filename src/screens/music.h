// The music of the screens between rounds: one tune for the day and one for the late evening.
#pragma once

#include <string_view>

class CWaveSoundTable;

/// "tea_time_vibra.mp3" at 22 and 23 h, else "tea_time_piano.mp3".
std::string_view ChooseTeaTimeTrack(int hour);

/// The track for the local clock's hour, repeated and faded in, on `sounds` (nothing without). A track that is playing
/// already plays on.
void PlayTeaTimeMusic(CWaveSoundTable* sounds);
