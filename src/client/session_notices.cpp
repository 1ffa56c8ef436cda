#include "client/session_notices.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "gamedata/lobby/lobby_messages.h"
#include "platform/message_box.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/form.h"

namespace {

void SwitchToLobby(std::string_view page)
{
    // A notice is also closed when the program ends, after the tasks have gone.
    if (CTaskManager* tasks = CTaskManager::Find()) {
        tasks->RequestSwitch(kLobbyTask);
        tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(page));
    }
}

void ReturnToLogin()
{
    GetAppHost().ResetInputState();
    SwitchToLobby("LOGIN");
}

void QuitOnClose()
{
    GetAppState().quitRequested = true;
}

void OpenNotice(std::string_view text, void (*onClose)())
{
    if (FrForm* form = CreateDialog(GetUIManager(), nullptr, "notify")) {
        form->SetMessage(text);
        form->Open(onClose, FrOpen::kKeys);
    } else {
        ShowMessageBox(text, "알림"_ko);
        onClose();
    }
}

} // namespace

void ShowNotice(std::string_view text)
{
    OpenNotice(text, ReturnToLogin);
}

void ShowQuitNotice(std::string_view text)
{
    OpenNotice(text, QuitOnClose);
}

void ReturnToRoomList()
{
    CMouseCursor::Instance().SetHold(false);
    SwitchToLobby("ROOMLIST");
    Post<LM_AFTER_ROUND>(kLobbyActor);
}
