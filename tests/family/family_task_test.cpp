/*
 * Feeds packets to a CFamilyTask and watches the account it was given through TakeGame. A report
 * cut short is still taken as handled, but leaves the account untouched.
 */
#include "family/family_task.h"

#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "support/gamedata/game_data_rig.h"

#include <gtest/gtest.h>

namespace {

CPacketWriter Report(std::initializer_list<uint8_t> payload)
{
    CPacketWriter packet(FromGame::FamilyExperience);
    for (const uint8_t byte : payload)
        packet.WriteU8(byte);
    return packet;
}

} // namespace

TEST(FamilyTask, TakesTheExperienceReportWholeOrNotAtAll)
{
    GameDataRig rig;
    RoundStatsRecord& account = rig.game.user.stats;
    account.level = 5, account.experience = 100;
    CFamilyTask task;
    task.TakeGame(&rig.game);

    // The cases share one account, so their order counts: 100 stays through three short reports,
    // becomes 120 with the first whole one, and falls to 0 with the rise. The last packet is of
    // another kind, so the task declines it and the account keeps level 50.
    const struct {
        CPacketWriter packet;
        bool taken;
        uint8_t level;
        uint32_t experience;
    } cases[] = {
        {Report({}), true, 5, 100},
        {Report({5}), true, 5, 100},
        {Report({5, 1, 0, 0}), true, 5, 100},
        {Report({5, 20, 0, 0, 0}), true, 5, 120},
        {Report({255, 0, 0, 0, 0}), true, 50, 0}, // a rise takes off level 5's 168, which is more than there is
        {CPacketWriter(FromGame::ItemCounts), false, 50, 0},
    };
    for (const auto& c : cases) {
        CPacketReader packet(c.packet);
        EXPECT_EQ(task.OnPacket(packet), c.taken);
        EXPECT_EQ(account.level, c.level);
        EXPECT_EQ(account.experience, c.experience);
    }
}
