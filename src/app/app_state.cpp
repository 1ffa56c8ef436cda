/*
 * Keeps one process-wide state, built on first use; its sizes and host fall back to lobby values
 * and a do-nothing host while those pointers are null.
 */
#include "app/app_state.h"

#include "engine/core/render/render_view.h"

float AppState::GetScreenWidth() const
{
    return mainView ? mainView->Width() : kLobbyScreenWidth;
}

float AppState::GetScreenHeight() const
{
    return mainView ? mainView->Height() : kLobbyScreenHeight;
}

AppState& GetAppState()
{
    static AppState state;
    return state;
}

IAppHost& GetAppHost()
{
    static IAppHost neutral;
    return GetAppState().host ? *GetAppState().host : neutral;
}
