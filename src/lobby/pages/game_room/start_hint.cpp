/*
 * Drives the bubble and its text as one, through Show. The two reminders only arm a blink, and
 * Update then switches the visibility step by step until the count is reached; Hide cancels a
 * blink under way.
 */
#include "lobby/pages/game_room/start_hint.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"

namespace {

constexpr float kGraceSeconds = 10;
constexpr float kBlinkSeconds = 0.2f;
constexpr int kSwitchesPerBlink = 3;

} // namespace

StartHint::StartHint(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    const auto hide = [](FrWnd& control) { control.Show(false); };
    for (const std::string_view page : Page::kWaitingRooms) {
        auto on = lobby.AddEvents(this, page);
        on.Bind("enforce", m_bubble, hide);
        on.Bind("enforceMsg", m_text, hide);
    }
}

void StartHint::RemindToGetReady()
{
    if (!m_bubble)
        return;
    m_blinking = true;
    // Update adds to this, so the first switch comes after a little more than 10.2 seconds.
    m_seconds = -kGraceSeconds;
    if (m_text) {
        m_text->Clear();
        m_text->InsertText(GetLocalText("준비가 되셨다면 준비완료 버튼을\n누르세요."_ko), true);
    }
}

void StartHint::RemindToStart()
{
    if (!m_bubble)
        return;
    m_blinking = true;
    m_seconds = 0;
}

void StartHint::WriteAllAreReady()
{
    if (!m_text)
        return;
    m_text->Clear();
    m_text->SetLineText(1, GetLocalText("플레이어들이 모두 준비완료 상태입니다."_ko));
    m_text->SetLineText(2, GetLocalText("게임시작을 눌러 게임을 시작하세요."_ko));
}

void StartHint::ShowBlinking()
{
    m_blinking = true;
    Show(true);
}

void StartHint::Hide()
{
    m_blinking = false;
    m_switches = 0;
    Show(false);
}

void StartHint::Show(bool visible)
{
    m_bubble.Show(visible);
    m_text.Show(visible);
}

void StartHint::Update(float dt)
{
    if (!m_blinking)
        return;
    m_seconds += dt;
    if (m_seconds <= kBlinkSeconds)
        return;

    // Subtracting instead of zeroing carries the surplus over, so uneven frames do not stretch the
    // rhythm.
    m_seconds -= kBlinkSeconds;
    Show(!IsVisible());
    // An odd number of switches reverses the starting state: a hidden bubble goes shown, hidden,
    // shown, and stays.
    if (++m_switches == kSwitchesPerBlink) {
        m_blinking = false;
        m_switches = 0;
    }
}
