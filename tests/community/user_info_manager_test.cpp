/*
 * Checks when the manager opens the form, when it asks the game server for a record and which
 * values it puts into the user's own form. A test prepares the cache, the lobby list, the task or
 * the game mode, calls Show, and reads the manager's state and the packets sent. TakeSent hands
 * over what was sent since the last call, so an empty result means that no request was made in
 * between.
 */
#include "user_info_fixture.h"

#include "base/byte_writer.h"
#include "net/packet_writer.h"

namespace {

// The whole expected traffic for one lookup: a single packet whose payload is the user number in
// 32 bits.
Sent Request(UserNumber user)
{
    ByteWriter payload;
    payload.WriteU32(user);
    return {{ToGame::RequestUserInfo, payload.Take()}};
}

} // namespace

using UserInfoManager = UserInfoFixture;

TEST_F(UserInfoManager, AFreshRecordShowsAtOnceAndAnOldOneIsAskedFor)
{
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    // The two ages stand on either side of the limit: at 59999 the record is still taken as it is,
    // at 60000 it is asked for again.
    entry.received = GetAppState().frameStamp - 59999;
    game.social.userCache.Store(entry);
    manager.Show(kRobin);
    ASSERT_TRUE(Form());
    EXPECT_EQ(Form()->GetRecord().info.nickname, "robin");
    EXPECT_FALSE(manager.IsPending());
    EXPECT_EQ(TakeSent(), Sent{});

    entry.received = GetAppState().frameStamp - 60000;
    game.social.userCache.Store(entry);
    manager.Show(kRobin);
    EXPECT_TRUE(manager.IsPending());
    EXPECT_EQ(TakeSent(), Request(kRobin));
    manager.Show(kRobin, /*checkAge=*/false);
    EXPECT_FALSE(manager.IsPending()) << "the score boards take any record";
    EXPECT_EQ(TakeSent(), Sent{});
}

TEST_F(UserInfoManager, TheReplyFillsTheFormOnTheNextFrameWithoutAskingAgain)
{
    manager.Show(kRobin);
    ASSERT_TRUE(Form());
    EXPECT_FALSE(Form()->HasRecord());
    EXPECT_EQ(TakeSent(), Request(kRobin));
    // The first request was taken just above, so the empty TakeSent at the end also covers these
    // waiting frames: a request repeated on each frame would show up there.
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_TRUE(manager.IsPending()) << "no answer: the form waits";
    EXPECT_EQ(Form()->GetPage(), FrUserInfoForm::kNoPage);

    Cache(Entry(kRobin, "robin"));
    Frame();
    EXPECT_FALSE(manager.IsPending());
    EXPECT_EQ(Form()->GetRecord().info.userNumber, kRobin);
    EXPECT_EQ(Form()->GetPage(), FrUserInfoForm::kGeneral);
    EXPECT_EQ(TakeSent(), Sent{});
}

TEST_F(UserInfoManager, AFormThatNeverGetsItsAnswerStillCloses)
{
    manager.Show(kRobin);
    ui.Settle();
    ui.Tap(Key::kEscape);
    ui.Settle();
    EXPECT_FALSE(manager.IsOpen());
    EXPECT_FALSE(manager.IsPending());
    EXPECT_EQ(manager.GetRequestedUser(), kNoUser);
    Cache(Entry(kRobin, "robin"));
    Frame();
    EXPECT_FALSE(manager.IsOpen()) << "a late answer opens nothing";
}

TEST_F(UserInfoManager, ShowsNothingWhereItMayNot)
{
    manager.Show(kNoUser);
    EXPECT_FALSE(manager.IsOpen());

    // Staff whom the lobby lists are hidden from ordinary users.
    Cache(Entry(kRobin, "robin"));
    LobbyUserEntry& listed = game.lobby.users[kRobin];
    listed.userNumber = kRobin;
    for (const uint32_t flag : {UserFlags::kPrivileged, UserFlags::kConcealed}) {
        listed.flags.bits = flag;
        manager.Show(kRobin);
        EXPECT_FALSE(manager.IsOpen()) << flag;
    }
    // The listed user still carries kConcealed from the last turn of the loop.
    game.user.info.flags.bits = UserFlags::kPrivileged;
    manager.Show(kRobin);
    EXPECT_TRUE(manager.IsOpen()) << "a privileged viewer sees them";
    manager.Close();
    game.user.info.flags.bits = 0;
    // With the list empty, the cases below depend on the task, the mode and the play type alone.
    game.lobby.users.clear();

    tasks.SwitchTask("CGolfTask");
    for (const GameMode mode : {GameMode::FirstStart, GameMode::CaddieLessons}) {
        game.SetGameMode(mode);
        manager.Show(kRobin);
        EXPECT_FALSE(manager.IsOpen());
    }
    game.SetGameMode(GameMode::Stroke);
    game.round.playType = PlayType::Practice;
    manager.Show(kRobin);
    EXPECT_FALSE(manager.IsOpen());
    game.round.playType = PlayType::Online;
    manager.Show(kRobin);
    EXPECT_TRUE(manager.IsOpen());
    manager.Close();

    tasks.SwitchTask("CLobbyTask");
    // Practice is the play type that was refused in the golf task just above.
    game.round.playType = PlayType::Practice;
    manager.Show(kRobin);
    EXPECT_TRUE(manager.IsOpen()) << "the lobby always may";
    manager.Close();
    ui.Settle();

    // Comes last, as the link is not restored. The cached record does not help: the form stays
    // closed all the same.
    GetServerLinks().Disconnect(Link::Game);
    manager.Show(kRobin);
    EXPECT_FALSE(manager.IsOpen()) << "without the game server";
}

// The cached record holds 100 Zel and character 0, the live state 5000 and the worn character 1,
// found through serial 44. The form must show the live values.
TEST_F(UserInfoManager, TheOwnFormShowsTheWornCharacterAndTheZelOfNow)
{
    UserInfoCacheEntry own = Entry(kOwnUser, "Alice");
    own.record.stats.zel = 100;
    own.record.character.characterId = CharacterId(0);
    Cache(own);
    game.user.stats.zel = 5000;
    EquipmentRecord worn;
    worn.characterId = CharacterId(1);
    worn.serial = 44;
    game.AddOwnedCharacter(worn);
    game.user.selection.characterSerial = 44;

    manager.Show(kOwnUser);
    ASSERT_TRUE(Form());
    EXPECT_EQ(Form()->GetRecord().stats.zel, 5000u);
    EXPECT_EQ(Form()->GetRecord().character.characterId, CharacterId(1));
    manager.Close();

    tasks.SwitchTask("CGolfTask");
    // The live value changes only after the golf task has begun, so the form must go on showing
    // 5000, neither 7000 nor the cached 100.
    game.user.stats.zel = 7000;
    manager.Show(kOwnUser);
    ASSERT_TRUE(Form());
    EXPECT_EQ(Form()->GetRecord().stats.zel, 5000u) << "a round keeps the Zel it started with";
}
