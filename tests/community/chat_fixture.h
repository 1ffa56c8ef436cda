// The chat with a game server to talk to, and a lobby or a round whose actors only note what they are told.
#pragma once

#include "base/encoding.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/chat/chat_round.h"
#include "gamedata/game_info.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "task/session_query.h"
#include "task/task.h"
#include "task/task_manager.h"

#include <gmock/gmock.h>

#include <optional>

using Lines = std::vector<std::string>;

/// The test's round, the document of its golf task.
struct FakeRound final : CTaskDoc, IChatRound {
    DECLARE_CLASS(FakeRound, CTaskDoc);

public:
    const CGameInfo* game = nullptr;
    uint8_t currentSlot = 0;
    uint8_t hudAlpha = 200;
    bool chatWindowShown = true;
    uint8_t banMark = 0;

    uint8_t GetOwnSlot() const override { return game->GetLocalPlayerSlot(currentSlot, IsOnlineSession(*game)); }
    uint8_t GetTurnSlot() const override { return currentSlot; }
    uint8_t GetHudAlpha() const override { return hudAlpha; }
    void SetHudAlpha(uint8_t alpha) override { hudAlpha = alpha; }
    bool IsChatWindowShown() const override { return chatWindowShown; }
    uint8_t* FindChatBanMark(uint8_t slot) override { return slot == 0 ? &banMark : nullptr; }
};

/// What the actors of the test tasks ("Lobby"; "GolfRule" and "Screen" in a round) have been told since the last call,
/// as "actor code p1 p2", with p2 in hexadecimal.
Lines TakeActorMessages();

/// The own user is "Alice", in the lobby. "darn" and "heck" are forbidden in chat, "admin" in a nickname, and "Zelvo"
/// as a whole one.
class ChatFixture : public testing::Test {
protected:
    ChatFixture();

    void EnterRound();
    /// The round that `EnterRound` began.
    FakeRound& Round() const;
    /// Lets time pass, and then sends a line to everybody from the screen that is shown.
    void Say(std::string_view line, uint32_t afterMs = 1000);

    /// As "actor code p1 p2", with p2 in hexadecimal.
    Lines TakeMessages();
    /// As "id:payload", with each byte below 32 or above 126 as its number in brackets.
    Lines TakePackets();
    /// What TakeMessages gives for a notice in the lobby.
    static std::string Notice(std::string_view text);

    AppRig app;
    GameDataRig data{SampleTables()};
    CGameInfo& game = data.game;
    PacketTrap server{app.Folder()};
    CChatInput input{game, &app.Options(), &app.Input()};
    CTaskManager tasks{&data.game, WithChat(app.TaskServices(), input)};
    CChatFilter* filter = nullptr;
};
