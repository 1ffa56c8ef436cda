#include "support/common/headless.h"

#include <cstdlib>

HeadlessEnvironment::HeadlessEnvironment(bool deathTestChild)
{
    if (deathTestChild)
        return;
    m_configuration.emplace();
    setenv("SDL_VIDEODRIVER", "offscreen", true);
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", true);           // Or Ctrl+C would only ask a window to close.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", true); // SDL would look for the desktop's message bus.
    setenv("ALSOFT_DRIVERS", "null", true);
    setenv("XDG_CONFIG_HOME", m_configuration->Path().c_str(), true);
    setenv("XDG_CACHE_HOME", m_configuration->Path("cache").c_str(), true);
    setenv("no_proxy", "127.0.0.1", true);
    // Tests run side by side, so each software renderer keeps to few threads.
    setenv("LP_NUM_THREADS", "2", false);
}
