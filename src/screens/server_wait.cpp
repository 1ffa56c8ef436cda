/*
 * One optional count of seconds drives the wait: Begin starts it, Update advances it and opens the
 * box, and End or the give-up limit clears it.
 */
#include "screens/server_wait.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"

namespace {

constexpr float kGiveUpSeconds = 15;

} // namespace

ServerWait::ServerWait(FrEventHandler& owner, float lateSeconds, std::function<void()> giveUp)
    : m_owner(owner), m_lateSeconds(lateSeconds), m_giveUp(std::move(giveUp))
{
}

void ServerWait::End()
{
    m_seconds.reset();
    m_box.Close(FrResult::Ok);
}

void ServerWait::Update(float dt)
{
    if (!m_seconds)
        return;
    *m_seconds += dt;
    // If the box could not be created, the next Update tries again while the count runs.
    if (*m_seconds > m_lateSeconds && !m_box)
        OpenBox();
    // The count stops here, but the box stays open with its cancel button enabled.
    if (*m_seconds > kGiveUpSeconds) {
        AllowCancel(true);
        m_seconds.reset();
    }
}

void ServerWait::OpenBox()
{
    // End closes the box with Ok, so an answer does not run `m_giveUp`.
    const auto onClosed = [this](FrResult result) {
        if (result == FrResult::Cancel && m_giveUp)
            m_giveUp();
    };
    m_box = CreateDialog(&m_owner, "wait");
    if (!m_box)
        return;
    m_box->SetMessage(GetLocalText("서버의 응답을 기다리고 있습니다."_ko));
    m_box->Open(onClosed, FrOpen::kNone);
    AllowCancel(false);
}

void ServerWait::AllowCancel(bool allowed) const
{
    if (FrWnd* cancel = m_box ? m_box->FindChild("cancel") : nullptr)
        cancel->Enable(allowed);
}
