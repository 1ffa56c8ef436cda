#include "lobby/core/lobby_piece.h"

#include "app/input/input_map.h"
#include "ui/manager.h"

FrForm* LobbyPiece::OpenMessage(std::string_view layoutName, std::string_view text, FrCloseCallback callback,
                                uint32_t flags)
{
    FrForm* form = CreateDialog(&m_lobby, layoutName);
    if (form) {
        form->SetMessage(text);
        form->Open(std::move(callback), flags);
    }
    return form;
}

bool WasActionPressed(std::string_view action)
{
    return CInputMap::Instance().IsPressed(action) != kNotPressed;
}

bool WasEscapePressedOnPage()
{
    // A form that this very press has closed is gone by now, but it has marked the press as handled.
    const FrManager* manager = GetUIManager();
    return manager && CInputMap::Instance().IsPressed("ESCAPE") == kFreshPress && !manager->HasCancellableForm();
}
