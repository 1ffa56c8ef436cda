// The application's services that the tasks and their actors use. The application hands them to its task manager,
// which hands them to every task that it makes; an actor asks its task. Each is null where a program runs without it,
// as a test may.
#pragma once

class CChatInput;
class CFxManager;
class CInputMap;
class CMouseCursor;
class COptions;
class CWaveSoundTable;

struct AppServices {
    COptions* options = nullptr;
    CInputMap* input = nullptr;
    CMouseCursor* pointer = nullptr;
    CWaveSoundTable* sounds = nullptr;
    CFxManager* effects = nullptr; ///< The effect manager, which runs the particles and the shot effects.
    CChatInput* chat = nullptr;    ///< The chat line, which every screen shares.
};
