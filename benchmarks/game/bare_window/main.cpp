// The least that any OpenGL program does before its first frame: it opens a window with a context, clears it, shows
// it, and ends.
#include <SDL.h>

#include <cstdlib>

namespace {
constexpr unsigned kColourBufferBit = 0x4000;
using ClearFunction = void (*)(unsigned);
} // namespace

int main()
{
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 800, 600, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        std::_Exit(EXIT_FAILURE);
    const auto clear = reinterpret_cast<ClearFunction>(SDL_GL_GetProcAddress("glClear"));
    clear(kColourBufferBit);
    SDL_GL_SwapWindow(window);
    std::_Exit(EXIT_SUCCESS);
}
