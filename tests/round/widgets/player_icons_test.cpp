// The players' emoticons: whose slot an emoticon takes, what the game server hears, how long it stays, and where its
// bubble is drawn over the golfer.
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/widgets/player_icons.h"
#include "support/app/app_rig.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/round_score/emblem_pictures.h"
#include "support/ui/ui_rig.h"
#include "tests/round/widgets/widget_pictures.h"
#include "tests/support/round_sim/test_round.h"
#include "ui/render/renderer.h"

#include <gtest/gtest.h>

namespace {

constexpr UserNumber kOwnUser = 100, kGuest = 200, kStranger = 300, kFifthPlayer = 400;

/// Each picture of the 4 x 4 sheet in a blue that tells its number.
NamedBytes NumberedSheet()
{
    // The blues run from 40 to 220 in steps of 12, and PNG keeps them exact. Picture 5 starts at
    // 64, 64 and has the blue 100.
    VDib image = SolidImage(256, 256, 0xFF000000, 32);
    for (int cell = 0; cell < 16; ++cell)
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                image.SetPixel32(cell % 4 * 64 + x, cell / 4 * 64 + y,
                                 {static_cast<uint8_t>(40 + cell * 12), 200, 40, 0xFF});
    return {"data/[emoti_object.png", EncodePng(image)};
}

class PlayerIconsRoom : public testing::Test {
protected:
    PlayerIconsRoom()
    {
        data.game.user.info.userNumber = kOwnUser;
        // The stranger is left out on purpose, and the fifth player has slot 4, one past the last
        // slot that can show an emoticon.
        data.game.room.slotOfUser = {{kOwnUser, 0}, {kGuest, 1}, {kFifthPlayer, 4}};
        round.AllocPlayers(2);
        // The panel marks are hidden while the ball flies, so the round starts in a state that
        // shows them.
        round.stateBits = RS_AIM;
        trap.Connect(Link::Game);
    }

    // Taking the packets also empties the trap, so a call returns just the emoticons sent since
    // the call before, in the order they were sent.
    std::vector<uint16_t> SentEmoticons()
    {
        std::vector<uint16_t> ids;
        for (CPacketReader& packet : trap.TakeSent())
            if (packet.Id() == static_cast<int>(ToGame::Emoticon))
                ids.push_back(packet.ReadU16());
        return ids;
    }

    // Members are built in this order: the trap needs the rig's folder, and the icons need the
    // round and the game data. The constructor's body fills in the users afterwards, which works
    // because the icons hold a pointer to the game data.
    AppRig rig{{NumberedSheet()}};
    GameDataRig data;
    PacketTrap trap{rig.Folder()};
    TestRound round;
    // The round owns the icons; this reference is a shortcut that lasts as long as the round keeps
    // them.
    CPlayerIcons& icons = *(round.playerIcons = MakeSlot<CPlayerIcons>(round, &data.game));
};

TEST_F(PlayerIconsRoom, OwnEmoticonsAreSentAndShownAndOnlyKnownUsersTakeASlot)
{
    // One call does both halves: it sends the id to the game server and puts the emoticon on the
    // own user's slot.
    EXPECT_TRUE(icons.SendEmoticon(5));
    EXPECT_EQ(icons.GetSlot(0).emoticon, 5);
    EXPECT_EQ(SentEmoticons(), std::vector<uint16_t>{5});

    // Indexing a standard map with an unknown key would insert it with slot 0, and the stranger's
    // emoticon would then replace the own player's.
    EXPECT_FALSE(icons.ShowEmoticon(kStranger, 3));
    EXPECT_FALSE(data.game.room.slotOfUser.contains(kStranger)) << "an unknown user is only looked up";
    EXPECT_EQ(icons.GetSlot(0).emoticon, 5) << "and does not land on slot 0";
    EXPECT_FALSE(icons.ShowEmoticon(kFifthPlayer, 3)) << "only four slots";

    EXPECT_TRUE(icons.ShowEmoticon(kGuest, CPlayerIcons::kLastingEmoticon));
    // The two updates add up to 3.1 seconds, just past the limit of three. The guest's emoticon
    // ages through both of them too, so it stays because of its id and not because it is newer.
    icons.Update(2.9f);
    EXPECT_EQ(icons.GetSlot(0).emoticon, 5);
    icons.Update(0.2f);
    EXPECT_EQ(icons.GetSlot(0).emoticon, CPlayerIcons::kNoEmoticon) << "gone after three seconds";
    EXPECT_EQ(icons.GetSlot(1).emoticon, CPlayerIcons::kLastingEmoticon) << "but this one lasts";

    EXPECT_TRUE(icons.SendEmoticon(7));
    EXPECT_TRUE(icons.SendEmoticon(CPlayerIcons::kClearEmoticon));
    EXPECT_EQ(icons.GetSlot(0).emoticon, CPlayerIcons::kNoEmoticon);
    // The 5 sent earlier was already taken from the trap. Clearing is sent like an ordinary
    // emoticon, with 0xFFFF as its id.
    EXPECT_EQ(SentEmoticons(), (std::vector<uint16_t>{7, 0xFFFF}));
}

TEST_F(PlayerIconsRoom, AnotherPlayersClearingIdEndsTheEmoticonAndAWildOneStaysOnTheSheet)
{
    ASSERT_TRUE(icons.ShowEmoticon(kGuest, 6));
    EXPECT_TRUE(icons.ShowEmoticon(kGuest, CPlayerIcons::kClearEmoticon));
    EXPECT_EQ(icons.GetSlot(1).emoticon, CPlayerIcons::kNoEmoticon) << "0xFFFF clears it";

    // An id beyond the sixteen pictures still names a cell of the sheet.
    ASSERT_TRUE(icons.ShowEmoticon(kGuest, 41));
    for (const int id : {41, 16, 255, 0x7FFF}) {
        // The sheet is four pictures wide and high, so a cell starts at a multiple of 0.25 and the
        // last one at 0.75. A larger start would read beyond the sheet.
        const auto [u, v] = CPlayerIcons::EmoticonCell(id);
        EXPECT_GE(u, 0.0f) << id;
        EXPECT_LE(u, 0.75f) << id;
        EXPECT_GE(v, 0.0f) << id;
        EXPECT_LE(v, 0.75f) << id;
    }
    // Ids wrap at sixteen: 41 is 2 * 16 + 9, and picture 9 is column 1 of row 2, at 0.25, 0.5.
    EXPECT_EQ(CPlayerIcons::EmoticonCell(41), CPlayerIcons::EmoticonCell(9));
}

TEST(PlayerIconsRules, TheThirtyPlayerModesFrameTheRankByModeAndOwnTeam)
{
    // The second argument is the own team. In the team tournament 0 picks the red frame and 1 the
    // blue one, and an empty name means that no frame is drawn.
    EXPECT_EQ(CPlayerIcons::RankFrameOf(GameMode::Tournament, 1), "30in_rank");
    EXPECT_EQ(CPlayerIcons::RankFrameOf(GameMode::TeamTournament, 0), "30in_team_redteam_rank");
    EXPECT_EQ(CPlayerIcons::RankFrameOf(GameMode::TeamTournament, 1), "30in_team_blueteam_rank");
    EXPECT_EQ(CPlayerIcons::RankFrameOf(GameMode::GuildBattle, 0), "30in_rank_02");
    EXPECT_EQ(CPlayerIcons::RankFrameOf(GameMode::Stroke, 0), "") << "the other modes have none";
}

TEST_F(PlayerIconsRoom, TheBubbleShowsItsSheetPictureOverANearGolferOnly)
{
    EXPECT_EQ(CPlayerIcons::EmoticonCell(5), std::pair(0.25f, 0.25f));
    EXPECT_EQ(CPlayerIcons::EmoticonCell(14), std::pair(0.5f, 0.75f));

    ASSERT_TRUE(icons.ShowEmoticon(kOwnUser, 5));
    // The heads are 100 in front of the camera, 700 in front, which is too far, and 100 behind it.
    // The last matters because a point behind the camera can still be projected onto the screen.
    const struct {
        Vec3 head;
        bool drawn;
    } cases[] = {{{0, 0, 100}, true}, {{0, 0, 700}, false}, {{0, 0, -100}, false}};
    for (const auto& c : cases) {
        rig.NextFrame();
        // The position has to be set before drawing: it stores the head's screen point and its
        // offset from the camera, which the tags are then placed and sized by.
        icons.SetPlayerScreenPos(0, c.head, rig.View());
        icons.DrawNameTags(rig.View());
        const VDib screen = rig.Capture();
        if (c.drawn)
            KeepPicture(rig, "emoticon_bubble");
        const CPlayerIcons::Slot& slot = icons.GetSlot(0);
        const float d = slot.fromCamera.Length();
        // The picture's corner moves away from the head as the golfer comes nearer. At a distance
        // of 100 it lies 62 left of and 60 above the screen point, and 32 more each way reaches
        // the middle of the picture.
        const int x = static_cast<int>(slot.screenX - 60 - 200 / d + 32);
        const int y = static_cast<int>(slot.screenY - 52 - 800 / d + 32);
        if (c.drawn) {
            EXPECT_NEAR(static_cast<int>(RgbAt(screen, x, y) & 0xFF), 40 + 5 * 12, 3) << "picture 5";
        } else {
            // A step of 8 pixels cannot miss a bubble of about 64 pixels, wherever it might land.
            for (int row = 0; row < screen.Height(); row += 8)
                for (int col = 0; col < screen.Width(); col += 8)
                    ASSERT_EQ(RgbAt(screen, col, row), 0u) << c.head.z;
        }
    }
}

TEST_F(PlayerIconsRoom, ThePanelShowsTheOthersEmoticonsAndTheChatBansByTheirBoxes)
{
    ASSERT_TRUE(icons.ShowEmoticon(kGuest, 5));
    // The own player has an emoticon too, so the empty first box below shows that it is skipped
    // and not merely absent.
    ASSERT_TRUE(icons.ShowEmoticon(kOwnUser, 6));
    // Draws the panel on a fresh frame and turns the blue at a pixel back into a picture number.
    // Picture 5 has blue 100, which the 0xCC fade makes 80; 80 * 255 / 204 is 100 again, and (100
    // - 40 + 6) / 12 gives 5, the 6 rounding to the nearest picture. Black is answered first,
    // because the unsigned subtraction would wrap around.
    const auto cellAt = [&](int x, int y) {
        rig.NextFrame();
        icons.DrawPanelMarks(rig.View(), 0, 680);
        const uint32_t blue = RgbAt(rig.Capture(), x, y) & 0xFF;
        return blue == 0 ? -1 : static_cast<int>((blue * 255 / 0xCC - 40 + 6) / 12);
    };
    // The marks are 71 pixels apart, the first at 10 and the second at 81, and 32 more reaches a
    // picture's middle.
    EXPECT_EQ(cellAt(32, 81 + 32), 5) << "the guest's emoticon by the second box, faded";
    EXPECT_EQ(cellAt(32, 10 + 32), -1) << "not the current player's own";
    round.GetPlayer(0)->chatBlocked = 1;
    EXPECT_EQ(cellAt(32, 10 + 32), 3) << "a chat ban shows its mark instead";
    // The guest's emoticon is still set; only the round's state has changed.
    round.stateBits = RS_BALL_FLIGHT;
    EXPECT_EQ(cellAt(32, 81 + 32), -1) << "nothing while the ball flies";
}

TEST(PlayerIconsTags, ANameTagShowsTheGuildsEmblemButNotForStaff)
{
    UiRig rig("");
    const EmblemPictures emblems(rig.Folder());
    GameDataRig data;
    TestRound round;
    round.AllocPlayers(1);
    round.stateBits = RS_AIM;
    data.game.room.slots[0].info.guild = {7, 2};
    CPlayerIcons& icons = *(round.playerIcons = MakeSlot<CPlayerIcons>(round, &data.game));
    // The emblem must load here, or the last check, that staff have none, would pass for the wrong
    // reason.
    ASSERT_NE(GetIconImage(7, 2), nullptr);

    data.game.room.slots[0].info.nickname = "Wilhelmina";
    const auto drawn = [&] {
        // On a grey ground both the white letters and their black outline can be told from the
        // background.
        rig.NextFrame(0xFF808080);
        icons.SetPlayerScreenPos(0, {0, 0, 100}, rig.View());
        icons.DrawNameTags(rig.View());
        return rig.Capture();
    };
    // Without a level icon the tag is the name's width and 5 wide; the emblem stands 6 above its top.
    const CPlayerIcons::Slot& slot = icons.GetSlot(0);
    const float width = rig.Manager().GetRenderer().GetTextWidth("Wilhelmina");
    // Call this after drawn(), which moves the slot's screen point that the corner is worked out
    // from. At a distance of 100 the tag's top is 30 + 12 = 42 pixels above that point, and floor
    // puts the corner on whole pixels.
    const auto tag = [&] {
        return Vec2{std::floor(slot.screenX - (width + 5) * 0.5f) + 5, std::floor(slot.screenY - 30 - 1200 / 100.0f)};
    };
    VDib screen = drawn();
    Vec2 at = tag();
    EXPECT_EQ(RgbAt(screen, static_cast<int>(at.x) + 10, static_cast<int>(at.y) - 6 + 9), 0xFF0000u)
        << "the guild's emblem after the icon";
    // Pixels are counted over the name's whole area because the exact shape of the letters depends
    // on the font.
    int white = 0, black = 0;
    for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y) + 16; ++y)
        for (int x = static_cast<int>(at.x) + 27; x < static_cast<int>(at.x + 27 + width); ++x) {
            white += RgbAt(screen, x, y) == 0xFFFFFFu;
            black += RgbAt(screen, x, y) == 0u;
        }
    EXPECT_GT(white, 20) << "the name in white, 27 further right";
    EXPECT_GT(black, 20) << "with its black outline";
    KeepPicture(rig, "name_tag");

    // The guild battle's tag shows the own group before it.
    data.game.round.mode = GameMode::GuildBattle;
    data.game.room.guildBattle.ownPair.number = 3;
    screen = drawn();
    at = tag();
    int group = 0;
    for (int y = static_cast<int>(at.y); y < static_cast<int>(at.y) + 16; ++y)
        for (int x = static_cast<int>(at.x) - 20; x < static_cast<int>(at.x) - 5; ++x)
            group += RgbAt(screen, x, y) == 0xFFFFFFu;
    EXPECT_GT(group, 5) << "the group's number left of the tag";
    // Back to the first mode, so that the staff flag is what differs from the first picture.
    data.game.round.mode = GameMode::Stroke;

    data.game.room.slots[0].info.flags.bits = UserFlags::kConcealed;
    screen = drawn();
    at = tag();
    EXPECT_NE(RgbAt(screen, static_cast<int>(at.x) + 10, static_cast<int>(at.y) - 6 + 9), 0xFF0000u)
        << "no emblem for staff";
}

} // namespace
