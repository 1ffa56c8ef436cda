/*
 * Times the wait for an answer: after 3 seconds a box opens with its cancel button locked, and
 * after 15 the button is unlocked. Only a cancel leads to the log-in page.
 */
#include "lobby/panels/answer_wait.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"

namespace {

constexpr float kLateSeconds = 3;
constexpr float kGiveUpSeconds = 15;

} // namespace

void AnswerWait::OnMessage(const ActorMessage& message)
{
    if (message.code == LM_WAIT_BEGIN) {
        m_seconds = 0.0f;
    } else if (message.code == LM_WAIT_END) {
        m_seconds.reset();
        m_box.Close(FrResult::Ok);
    }
}

void AnswerWait::Update(float dt)
{
    if (!m_seconds)
        return;
    *m_seconds += dt;
    if (*m_seconds > kLateSeconds && !m_box)
        OpenBox();
    if (*m_seconds > kGiveUpSeconds) {
        AllowCancel(true);
        // The count stops but the box stays, so a late LM_WAIT_END can still close it.
        m_seconds.reset();
    }
}

void AnswerWait::OpenBox()
{
    const auto onClosed = [this](FrResult result) {
        if (result == FrResult::Cancel)
            m_lobby.ShowPage(Page::kLogin);
    };
    m_box = OpenMessage("wait", GetLocalText("서버의 응답을 기다리고 있습니다."_ko), onClosed, FrOpen::kNone);
    // Must follow OpenMessage, since the button is looked up in the new box.
    AllowCancel(false);
}

void AnswerWait::AllowCancel(bool allowed) const
{
    if (FrWnd* cancel = m_box ? m_box->FindChild("cancel") : nullptr)
        cancel->Enable(allowed);
}
