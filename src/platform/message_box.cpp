#include "platform/message_box.h"

#include "base/encoding.h"
#include "platform/log.h"
#include "platform/window.h"

#include <SDL.h>

namespace {
constexpr std::string_view kOffscreen = "offscreen";
} // namespace

void ShowMessageBox(std::string_view text, std::string_view caption, MessageBoxKind kind, const Window* owner)
{
    LogLine(text);
    // The box could still find a display, but a run that stays off the screen, because it was told to or because
    // there is no display, has nobody to close it. Trying would only start the helpers that draw boxes elsewhere.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* running = SDL_GetCurrentVideoDriver();
    for (const char* driver : {asked, running})
        if (driver && std::string_view(driver) == kOffscreen)
            return;
    SDL_ShowSimpleMessageBox(kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             GuessToUtf8(caption).c_str(), GuessToUtf8(text).c_str(),
                             owner && owner->IsVisible() ? owner->GetNative() : nullptr);
}
