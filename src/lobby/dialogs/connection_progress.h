// What the three dialogs that wait for a server do alike.
#pragma once

#include "net/link.h"

/// How long a success stays on show before the dialog moves on.
constexpr float kSuccessSeconds = 1.8f;

/// The character that turns at the end of a progress line.
class Spinner {
public:
    static bool IsFrame(char character);

    /// The character to show now; the spinner then moves on by `dt`.
    char Turn(float dt);

private:
    float m_phase = 0;
};

/// The link's attempt to connect has ended, and the link is not up.
bool HasLinkFailed(Link link);

/// Disconnects the link if it is up.
void HangUp(Link link);
