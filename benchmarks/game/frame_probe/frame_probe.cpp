// Loaded ahead of a program's own libraries (LD_PRELOAD), it stands in for SDL's buffer swap. After the first swap it
// writes the monotonic clock, in nanoseconds, to the descriptor named by FRAME_PROBE_FD. Then, as FRAME_PROBE says:
//   first   the program ends at once;
//   type    after every swap it types FRAME_PROBE_TEXT and presses Enter, as a player who does not wait for the screen.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>
#include <utility>

namespace {

using SwapFunction = void (*)(SDL_Window*);

int64_t NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void Report(int64_t ns)
{
    if (const char* fd = std::getenv("FRAME_PROBE_FD"))
        (void)!write(std::atoi(fd), &ns, sizeof ns);
}

void PushKey(Uint32 type, SDL_Scancode scancode)
{
    SDL_Event event{};
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&event);
}

void Type(const char* text)
{
    SDL_Event event{};
    event.text.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, text, sizeof event.text.text - 1);
    SDL_PushEvent(&event);
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
}

} // namespace

extern "C" __attribute__((visibility("default"))) void SDL_GL_SwapWindow(SDL_Window* window)
{
    static const auto swap = reinterpret_cast<SwapFunction>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bool first = true;
    swap(window);
    if (std::exchange(first, false)) {
        Report(NowNs());
        const char* mode = std::getenv("FRAME_PROBE");
        if (!mode || mode == std::string_view("first"))
            _exit(EXIT_SUCCESS);
    }
    if (const char* text = std::getenv("FRAME_PROBE_TEXT"))
        Type(text);
}
