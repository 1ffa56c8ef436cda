/*
 * Pins down which event frames fall due in a step of time, at 30 frames a second, for players,
 * model actors and NPCs. The three differ at the edges, and events tied to those frames depend on
 * the differences, so the roundings must not be merged into one.
 */
#include "avatar/events/event_frames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(EventFrames, EachOwnerRoundsTheTimesItsOwnWay)
{
    VMotion motion;
    motion.start = 0;
    motion.end = 2;
    const float justPastOne = std::nextafter(1.0f, 2.0f); // 30 frames and a few millionths

    // A range includes both ends, and a step ending exactly on a frame leaves that frame to the
    // next step: 0.5 to 1 gives 15 to 29. At -0.25, or -7.5 frames, the model actor starts at -7,
    // the others at -8. NPC ranges know no motion, so 5 seconds gives 149 where the others stop at
    // 59.
    const struct {
        const char* what;
        float from, to;
        EventFrameRange player, modelActor, npc;
    } cases[] = {
        {"a plain step", 0.5f, 1.0f, {15, 29}, {15, 29}, {15, 29}},
        {"the start frame fired at PlayMotion", 0, 0.5f, {1, 14}, {0, 14}, {0, 14}},
        {"half a frame before zero", -0.25f, 0.25f, {-8, 7}, {-7, 7}, {-8, 7}},
        {"a hair past a whole frame", 0.5f, justPastOne, {15, 29}, {15, 30}, {15, 30}},
        {"cut to the motion's end", 1.5f, 5.0f, {45, 59}, {45, 59}, {45, 149}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PlayerEventFrames(motion, c.from, c.to), c.player) << c.what;
        EXPECT_EQ(ModelActorEventFrames(motion, c.from, c.to), c.modelActor) << c.what;
        EXPECT_EQ(NpcEventFrames(c.from, c.to), c.npc) << c.what;
    }

    EXPECT_TRUE(PlayerEventFrames(motion, 2.5f, 3).Empty()) << "past the end";
    EXPECT_TRUE(ModelActorEventFrames(motion, 1, 1).Empty()) << "a step of nothing";
    EXPECT_EQ(PlayerEventFrame(0.5f), 15);
    EXPECT_EQ(PlayerEventFrame(-0.25f), -8);
    EXPECT_EQ(NpcFirstEventFrame(10.01f), 10) << "a hundredth past frame 10 still counts as frame 10";
    EXPECT_EQ(NpcFirstEventFrame(10.5f), 11);
    EXPECT_EQ(NpcLastEventFrame(12), 11);
}

} // namespace
