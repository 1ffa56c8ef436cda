// The least that any OpenGL program does: it opens a window with a context, and ends.
#include <SDL.h>

#include <cstdlib>

int main()
{
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 800, 600, SDL_WINDOW_OPENGL);
    std::_Exit(window && SDL_GL_CreateContext(window) ? EXIT_SUCCESS : EXIT_FAILURE);
}
