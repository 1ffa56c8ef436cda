// A running task whose main actor is the round's rule, on a round of two players that the task owns, with the game
// link up and a notice form, for the tests of the rule's steps that talk to the server or open a notice.
#pragma once

#include "gamedata/equip/character_equip.h"
#include "gamedata/game_info.h"
#include "platform/game_lock.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/ui/ui_rig.h"
#include "task/actor_registry.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

/// The rig's round, the task's document as the golf document is the golf task's.
class CRuleRigRound : public CTaskDoc, public TestRound {
    DECLARE_CLASS(CRuleRigRound, CTaskDoc);

public:
    CGameInfo* FindGame() const override { return CTaskDoc::FindGame(); }
};

class CRuleOnlyTask : public CTask {
    DECLARE_CLASS(CRuleOnlyTask, CTask);

    /// The rule plays the task's round.
    void OnCreate() override { SetMain(CreateActor("CGolfRule", "GolfRule")); }
};

inline constexpr std::string_view kRuleRigLayouts = R"(
    <element type="LAYOUT" name="LOADING"><base/></element>
    <element type="FORM" name="TIP" size="300 100"><item type="GAUGEBAR" name="progress" rect="10 10 200 30"/></element>)";
inline constexpr std::string_view kRuleRigNotice =
    R"(<element type="FORM" name="notify" size="300 100"><item type="STATIC" name="message" pos="10 30"/></element>)";

struct RuleRig : testing::Test {
    RuleRig()
    {
        round.AllocPlayers(2);
        round.AllocSides();
        round.AllocHoles();
        round.playerCount = 2;
        round.stateBits = RS_AIM;
        round.slotEquip = [this](uint8_t slot) { return slot < outfits.size() ? &outfits[slot] : nullptr; };
        Rule().context.online = true;
        Sent();
    }
    ~RuleRig() override { manager.ReleaseCurrent(); }

    /// Brings the game link up and starts the task, whose round the rig's tests play.
    TestRound& StartTask()
    {
        servers.Connect(Link::Game);
        manager.SwitchTask("CRuleOnlyTask", "CRuleRigRound");
        while (!manager.GetCurrentTask()->IsLoaded())
            manager.Update(0);
        manager.Update(0);
        return *dynamic_cast<CRuleRigRound*>(manager.GetCurrentTask()->GetDocument());
    }

    CGolfRule& Rule() { return *ObjectCast<CGolfRule>(manager.GetCurrentTask()->FindActor("GolfRule")); }
    /// Frames of the rule, and of the clock, of 0.1 s each.
    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            rig.Time().Advance(100);
            Rule().Update(0.1f);
        }
    }
    std::vector<CPacketReader> Sent()
    {
        servers.Poll();
        return servers.TakeSent();
    }
    std::vector<CPacketReader> SentOf(ToGame id)
    {
        std::vector<CPacketReader> found;
        for (CPacketReader& packet : Sent())
            if (packet.Id() == static_cast<uint8_t>(id)) {
                found.push_back(packet);
                found.back().RewindToId();
                found.back().ReadU8(); // the id
            }
        return found;
    }

    UiRig rig{kRuleRigNotice, {LayoutFile("loading.xml", kRuleRigLayouts), {"tip.txt", "1 Aim left."}}};
    GameDataRig data{SampleTables()};
    PacketTrap servers{rig.Folder()};
    GameLock lock;
    CTaskManager manager{&data.game, rig.TaskServices()};
    TestRound& round = StartTask();
    std::array<CharacterEquip, 4> outfits{}; ///< What the round's slots wear, handed out by its hook.
};
