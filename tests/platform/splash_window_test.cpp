/*
 * Shows a splash window without a picture file, blacks out its surface and sends the event that
 * follows uncovering, then compares one pixel before and after.
 */
#include "platform/splash_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// SDL numbers its windows from 1 upwards. The first one found is taken, so no other window may be
// open during the test.
SDL_Window* OnlyWindow()
{
    for (uint32_t id = 1; id < 16; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            return window;
    return nullptr;
}

uint32_t Centre(SDL_Window& window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(&window);
    // Rows are pitch bytes apart, which can be more than the width times the pixel size.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + surface->h / 2 * surface->pitch;
    uint32_t pixel = 0;
    std::memcpy(&pixel, row + surface->w / 2 * surface->format->BytesPerPixel, sizeof pixel);
    // The top byte carries no colour and may differ between fills, so it is dropped.
    return pixel & 0xFFFFFF;
}

TEST(SplashWindow, PaintsItselfAgainWhenUncovered)
{
    CSplashWindow splash("no such picture.bmp", 0);
    splash.Show();
    SDL_Window* window = OnlyWindow();
    ASSERT_NE(window, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    const uint32_t grey = Centre(*window);
    EXPECT_NE(grey, 0u) << "the plain window is light grey";

    // Another window covered it; when it goes, the system asks for the picture again.
    SDL_FillRect(surface, nullptr, 0);
    ASSERT_EQ(Centre(*window), 0u);
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window);
    // Nothing is called on the splash from here to the check: the repaint has to come from SDL's
    // event handling.
    SDL_PushEvent(&exposed);
    SDL_PumpEvents();
    EXPECT_EQ(Centre(*window), grey);

    EXPECT_TRUE(splash.Hide());
    EXPECT_FALSE(splash.Hide());
}

} // namespace
