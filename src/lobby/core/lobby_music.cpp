#include "lobby/core/lobby_music.h"

#include "app/sound/wave_sound_table.h"
#include "base/text.h"
#include "lobby/core/page_names.h"
#include "platform/clock.h"

namespace {

struct Track {
    std::string_view file;
    float fadeSeconds; ///< of the track before it
};

constexpr Track kTitleTheme{"title_r.mp3", 1};
constexpr Track kDayTheme{"tea_time_piano.mp3", 5};
constexpr Track kEveningTheme{"tea_time_vibra.mp3", 5};
constexpr int kEveningHour = 22;

const Track& ChooseTrack(std::string_view page)
{
    if (EqualsNoCase(page, Page::kLogin) || EqualsNoCase(page, Page::kServer))
        return kTitleTheme;
    return Clock::Local().hour >= kEveningHour ? kEveningTheme : kDayTheme;
}

} // namespace

void PlayLobbyMusic(std::string_view page)
{
    CWaveSoundTable* sounds = CWaveSoundTable::Find();
    if (!sounds)
        return;
    const Track& track = ChooseTrack(page);
    sounds->SetFadeTime(track.fadeSeconds);
    sounds->PlayMusic(track.file, /*once=*/false, /*fade=*/true);
}
