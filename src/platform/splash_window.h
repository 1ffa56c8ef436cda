// The borderless picture in the middle of the screen while the program starts, under the wait cursor. Nothing is said
// if it cannot be shown.
#pragma once

#include <cstdint>
#include <string_view>

struct SDL_Cursor;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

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
    /// Paints the window again whenever it is uncovered, whoever pumps the events meanwhile.
    static int OnEvent(void* splash, SDL_Event* event);

    SDL_Surface* m_bitmap;
    uint32_t m_keyColour;
    SDL_Window* m_window = nullptr;
    SDL_Cursor* m_waitCursor = nullptr; ///< Over the window while the program starts.
};
