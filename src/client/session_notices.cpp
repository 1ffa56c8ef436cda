#include "client/session_notices.h"

#include "app/app_state.h"
#include "app/pointer/mouse_cursor.h"
#include "base/encoding.h"
#include "platform/message_box.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/form.h"

#include <algorithm>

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

void OpenNotice(std::string_view text, void (*onAnswer)())
{
    if (CNoticeBoard* board = CNoticeBoard::Find()) {
        board->Show(text, onAnswer);
    } else if (FrForm* form = CreateDialog(GetUIManager(), nullptr, "notify")) {
        form->SetMessage(text);
        form->Open(onAnswer, FrOpen::kKeys);
    } else {
        ShowMessageBox(text, "알림"_ko);
        onAnswer();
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

void SwitchToRoomList()
{
    CMouseCursor::Instance().SetHold(false);
    SwitchToLobby("ROOMLIST");
    Post<LM_AFTER_ROUND>(kLobbyActor);
}

void CNoticeBoard::Show(std::string_view text, void (*onAnswer)())
{
    Notice& notice = m_unanswered.emplace_back(Notice{std::string(text), onAnswer, nullptr});
    if (Open(notice))
        return;
    ShowMessageBox(text, "알림"_ko);
    Answer(&notice);
}

void CNoticeBoard::Restore()
{
    // Still unable to open, a notice waits for the next frame: the loading screen has no notice layout.
    for (Notice& notice : m_unanswered) {
        if (!notice.form || notice.form->IsClosing())
            Open(notice);
    }
}

bool CNoticeBoard::Open(Notice& notice)
{
    FrForm* form = GetUIManager() ? CreateDialog(GetUIManager(), nullptr, "notify") : nullptr;
    if (!form)
        return false;
    notice.form = form;
    form->SetMessage(notice.text);
    // Whatever closes a form without an answer, a new screen or the end of the program, leaves the notice waiting.
    form->Open(
        [place = &notice](FrResult result) {
            if (CNoticeBoard* board = Find(); board && result != FrResult::None)
                board->Answer(place);
        },
        FrOpen::kKeys);
    return true;
}

void CNoticeBoard::Answer(const Notice* notice)
{
    const auto answered = std::ranges::find_if(m_unanswered, [notice](const Notice& each) { return &each == notice; });
    if (answered == m_unanswered.end())
        return;
    void (*const onAnswer)() = answered->onAnswer;
    m_unanswered.erase(answered);
    onAnswer();
}
