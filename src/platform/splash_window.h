// The borderless picture in the middle of the screen while the program starts. Nothing is said if it cannot be shown.
#pragma once

#include <cstdint>
#include <string_view>

struct SDL_Surface;
struct SDL_Window;

class CSplashWindow {
public:
    /// Without the bitmap the window is plain grey. Pixels of the key colour, 0xRRGGBB, are see-through; 0 is none.
    CSplashWindow(std::string_view bitmapFile, uint32_t keyColour);
    CSplashWindow(const CSplashWindow&) = delete;
    CSplashWindow& operator=(const CSplashWindow&) = delete;
    ~CSplashWindow();

    void Show();
    /// False if it was not shown.
    bool Hide();

private:
    SDL_Window* Create() const;
    void Paint() const;

    SDL_Surface* m_bitmap;
    uint32_t m_keyColour;
    SDL_Window* m_window = nullptr;
};
