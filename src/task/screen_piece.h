// The base of the pieces that a task's main actor is cut into: its pages, and the panels that several pages share. A
// piece lives as long as the main actor, owns its controls, dialogs and state, and declares its event rows in its
// constructor:
//
//     RoomListPage::RoomListPage(CLobbyMain& lobby) : LobbyPiece(lobby)
//     {
//         auto on = lobby.AddEvents(this, Page::kRoomList);
//         on.Bind("enter", m_enterButton);                      // WindowRef<FrButton> m_enterButton;
//         on.Click("enter", &RoomListPage::JoinSelectedRoom);
//     }
#pragma once

#include "task/actor_message.h"
#include "task/app_services.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;
class CInputMap;

/// Whether the action's key went down in this frame; never without keys.
bool WasActionPressed(const CInputMap* input, std::string_view action);

/// Whether the action's key went down in this frame with a control key held. Read past the chat line, which holds the
/// keyboard in the lobby and types nothing for these.
bool WasControlActionPressed(const CInputMap* input, std::string_view action);

/// ESCAPE went down in this frame and is meant for the page, not for a form.
bool WasEscapePressedOnPage(const CInputMap* input);

/// `Main` is the task's main actor, which receives the events of the dialogs that its pieces open.
template <class Main>
class ScreenPiece {
public:
    explicit ScreenPiece(Main& main) : m_main(main) {}
    ScreenPiece(const ScreenPiece&) = delete;
    ScreenPiece& operator=(const ScreenPiece&) = delete;
    virtual ~ScreenPiece() = default;

    // Every piece gets these, whichever page is shown: first the shared panels, then the pages.

    /// A piece passes over the codes that do not concern it.
    virtual void OnMessage(const ActorMessage&) {}
    virtual void Update(float /*dt*/) {}
    /// The shown page is about to give way to `page`.
    virtual void OnPageChange(std::string_view /*page*/) {}

protected:
    /// The game state of the main actor's task.
    CGameInfo& Game() const { return m_main.Game(); }
    /// The same, or null for a main actor that has none (yet, or any longer).
    CGameInfo* FindGame() const { return m_main.FindGame(); }
    /// The application's services of the main actor's task.
    const AppServices& Services() const { return m_main.Services(); }

    /// The same of the services' keys.
    bool WasActionPressed(std::string_view action) const { return ::WasActionPressed(Services().input, action); }
    bool WasControlActionPressed(std::string_view action) const
    {
        return ::WasControlActionPressed(Services().input, action);
    }
    bool WasEscapePressedOnPage() const { return ::WasEscapePressedOnPage(Services().input); }

    /// Makes a dialog, still to be opened, and keeps it in `slot`. Null while the slot's dialog is open, and when the
    /// layout is missing.
    template <class T, class... Arguments>
    T* CreateOnce(WindowRef<T>& slot, std::string_view layoutName, Arguments&&... arguments)
    {
        if (slot)
            return nullptr;
        slot = CreateDialog<T>(&m_main, layoutName, std::forward<Arguments>(arguments)...);
        return slot;
    }

    /// Opens a plain form with a finished, translated text. Null when the layout is missing.
    FrForm* OpenMessage(std::string_view layoutName, std::string_view text, FrCloseCallback callback, uint32_t flags)
    {
        FrForm* form = CreateDialog(&m_main, layoutName);
        if (form) {
            form->SetMessage(text);
            form->Open(std::move(callback), flags);
        }
        return form;
    }

    Main& m_main;
};

/// Answers a message that asks for a value.
template <class Value>
void Answer(Value* destination, Value value)
{
    if (destination)
        *destination = std::move(value);
}
