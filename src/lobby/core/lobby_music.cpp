/*
 * Picks the music by page: the title theme for the login and server pages, the tea time music for
 * any other, with page names compared regardless of case.
 */
#include "lobby/core/lobby_music.h"

#include "app/sound/wave_sound_table.h"
#include "base/text.h"
#include "gamedata/lobby/page_names.h"
#include "screens/music.h"

namespace {

constexpr std::string_view kTitleTheme = "title_r.mp3";
constexpr float kTitleFadeSeconds = 1; ///< of the track before it
constexpr float kTeaTimeFadeSeconds = 5;

} // namespace

void PlayLobbyMusic(std::string_view page, CWaveSoundTable* sounds)
{
    if (!sounds)
        return;
    if (EqualsNoCase(page, Page::kLogin) || EqualsNoCase(page, Page::kServer)) {
        // Set before the music is started, so that the change of track uses it.
        sounds->SetFadeTime(kTitleFadeSeconds);
        sounds->PlayMusic(kTitleTheme, /*once=*/false, /*fade=*/true);
    } else {
        sounds->SetFadeTime(kTeaTimeFadeSeconds);
        PlayTeaTimeMusic(sounds);
    }
}
