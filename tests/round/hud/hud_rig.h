// A running task of listeners named as the round's actors, on a round of two players, with the application's services,
// a game state and the game link's server: the HUD's actors are made by the test and talk to the listeners.
#pragma once

#include "platform/game_lock.h"
#include "round/data/round_document.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/ui/ui_rig.h"
#include "task/task_manager.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// What a listener heard.
struct HeardMessage {
    std::string actor;
    int code = 0;
    int64_t word = 0; ///< p1 as an integer, when it is one.
    std::string text; ///< p1 or p2 as a text, when one is.
};

struct HudRig : testing::Test {
    /// Pictures of the given names, each a solid PNG of its size; see SolidPicture.
    /// `elements` are the layout's forms, as UiRig takes them.
    explicit HudRig(const std::vector<NamedBytes>& files = {}, std::string_view elements = {});
    ~HudRig() override;

    /// Every message heard since the last call.
    std::vector<HeardMessage> Heard();
    /// The messages heard since the last call that went to the actor with the code.
    std::vector<HeardMessage> HeardBy(std::string_view actor, int code);
    std::vector<CPacketReader> SentOf(ToGame id);
    /// Turns the round online with the game link up.
    void GoOnline();

    UiRig rig;
    GameDataRig data{SampleTables()};
    PacketTrap servers{rig.Folder()};
    GameLock lock;
    CTaskManager manager{&data.game, rig.TaskServices()};
    TestRound round{data.game};
};

/// A picture file "data/NAME" of one colour; ".jpg" names are given as their ".png" twin.
NamedBytes SolidPicture(std::string_view name, int width, int height, uint32_t argb = 0xFFFFFFFF);
