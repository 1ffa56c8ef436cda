// The three requests of the round's main form that the screen carries out: declaring the ball unplayable, pausing the
// game and opening the chat function panel. It is the sink of the forms that it opens.
#pragma once

#include "round/hud/chat_func_dialog.h"
#include "round/sim/round_world.h"
#include "ui/events/event_handler.h"
#include "ui/window_ref.h"

#include <cstdint>
#include <string_view>

class CGameInfo;
class CMouseCursor;
struct AppServices;

class CRoundOptionMenu : public FrEventHandler, private HeldRound {
public:
    /// The round states in which the ball may be declared unplayable: aiming, looking around, a preset view.
    static constexpr uint32_t kUnplayableStates = 0x8108;
    static constexpr uint8_t kPausesPerGame = 2;
    static constexpr int kUnplayableRegion = 40;
    static constexpr int kPauseRegion = 41;

    /// The menu of `round`'s screen.
    CRoundOptionMenu(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CRoundOptionMenu() override;

    void DeclareUnplayable();
    void RequestPause();
    void OpenChatPanel();
    /// A new turn: the main form's option regions are off until it enables them.
    void Reset();
    void ForwardChatLine(std::string_view text, uint32_t colour);

    uint8_t PausesLeft() const { return m_pausesLeft; }
    FrForm* NotifyForm() const { return m_notify; }
    FrChatFuncDlg* ChatPanel() const { return m_chatPanel; }

private:
    void EnableRegion(int region, bool enabled) const;

    CGameInfo* m_game;       ///< Null without one.
    CMouseCursor* m_pointer; ///< Null without one.
    WindowRef<FrForm> m_notify;
    WindowRef<FrChatFuncDlg> m_chatPanel;
    uint8_t m_pausesLeft = kPausesPerGame;
};
