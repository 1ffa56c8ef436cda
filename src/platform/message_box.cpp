#include "platform/message_box.h"

#include "base/encoding.h"
#include "platform/log.h"
#include "platform/window.h"

#include <SDL.h>

void ShowMessageBox(std::string_view text, std::string_view caption, MessageBoxKind kind, const Window* owner)
{
    LogLine(text);
    // The box could still find a display, but a run that was told to stay off the screen has nobody to close it.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && std::string_view(driver) == "offscreen")
        return;
    SDL_ShowSimpleMessageBox(kind == MessageBoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             GuessToUtf8(caption).c_str(), GuessToUtf8(text).c_str(),
                             owner && owner->IsVisible() ? owner->GetNative() : nullptr);
}
