// The system's message box, for what must be said when the game's own screens cannot.
#pragma once

#include <string_view>

class Window;

enum class MessageBoxKind { Information, Error };

/// Waits until the user has closed the box. The texts also go to the log, as there may be no display.
void ShowMessageBox(std::string_view text, std::string_view caption, MessageBoxKind kind = MessageBoxKind::Information,
                    const Window* owner = nullptr);
