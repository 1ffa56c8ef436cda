// What the shared panels do in a game room: figures, gauges, absence and the automatic start.
#include "avatar/avatar_view.h"
#include "base/text.h"
#include "lobby/panels/ability_gauges.h"
#include "support/lobby/lobby_rig.h"
#include "task/task_manager.h"

#include <gtest/gtest.h>

namespace {

// Drives the lobby's shared panels through a LobbyRig that is new in each test, so no state passes
// from one to the next. A test enters a room, puts the game state where it wants it, then sends
// lobby messages, moves the mouse or lets time pass, and reads the result from figures, control
// texts, chat lines or sent packets. TakeSent() hands over what has gathered since it was last
// called, so the order of those calls decides which packets a check sees.
constexpr UserNumber kOwn = LobbyRig::kOwnUser;

/// Long stretches pass in steps of a second.
void Idle(LobbyRig& rig, int seconds)
{
    // The panels get an Update() for every second, so a limit is met within a second of its time
    // instead of in one long jump.
    for (int second = 0; second < seconds; ++second)
        rig.Lobby().Update(rig.Step(1000));
}

TEST(AvatarStage, FiguresFollowTheirSeatsAndAWildSeatHasNone)
{
    LobbyRig rig;
    rig.EnterRoom(3);
    auto& figures = rig.Game().lobby.avatars;
    EXPECT_EQ(figures.at(kOwn + 2).view->GetScreenPosition(), rig.Find("pet2").GetScreenRect().Centre());

    std::list<UserListEntry> leaver;
    // Splicing moves the list node itself, so the entry keeps its address and stays alive in
    // leaver while the message points at it, although the room no longer lists it.
    leaver.splice(leaver.end(), rig.Game().lobby.roomPlayers, std::next(rig.Game().lobby.roomPlayers.begin()));
    // The last entry is now kOwn + 2. Seats count from 1 and the controls from 0, so seat 2 stands
    // at pet1.
    rig.Game().lobby.roomPlayers.back().seat = 2;
    TellLobby<LM_ROOM_PLAYER_REMOVED>(&leaver.front());
    EXPECT_FALSE(figures.contains(kOwn + 1));
    EXPECT_EQ(figures.at(kOwn + 2).view->GetScreenPosition(), rig.Find("pet1").GetScreenRect().Centre());

    // A copy, because the message takes a pointer and its handling changes the figures from which
    // the record comes.
    EquipmentRecord character = figures.at(kOwn).character;
    // 0 and 5 lie just outside the seats 1 to 4, and 255 is the largest value that the byte can
    // hold.
    for (const uint8_t seat : {0, 5, 255}) {
        rig.Game().lobby.roomPlayers.back().seat = seat;
        TellLobby<LM_ROOM_PLAYER_SET>(&rig.Game().lobby.roomPlayers.back(), &character);
        EXPECT_EQ(figures.at(kOwn + 2).view, nullptr) << int{seat};
        // A frame must also pass without harm while this figure has no view.
        rig.Frame();
    }
}

TEST(AvatarStage, TurningTheOwnFigureIsReportedOnce)
{
    LobbyRig rig;
    rig.EnterRoom(2);
    const Vec2 other = rig.Find("pet1").GetScreenRect().Centre();
    // Another player's figure is dragged just as far as the own one below, and nothing may be sent
    // for it.
    rig.Drag(other, other + Vec2{40, 0});
    rig.Wait(2);
    EXPECT_EQ(rig.TakeSent(), Sent{});

    const Vec2 own = rig.Find("pet0").GetScreenRect().Centre();
    rig.Drag(own, own + Vec2{40, 0});
    // Long enough for a second report to show up, since the comparison below accepts exactly one
    // packet.
    rig.Wait(3);
    ByteWriter turn;
    turn.WriteU8(0);
    // The yaw is read back from the figure after the drag, so the test holds for any ratio of
    // pixels to angle.
    turn.WriteFloat(rig.Game().lobby.avatars.at(kOwn).view->GetYaw());
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::AvatarAction, turn.Take()}}));
}

TEST(AvatarStage, AnObserverSeesEachPlayerAsThemselves)
{
    LobbyRig rig;
    rig.LogIn();
    rig.Game().user.info.flags.bits = UserFlags::kObserver;
    rig.Game().user.info.observedUserNumber = kOwn + 2;
    // Character 1 in one slot makes a mix-up visible: kOwn + 1 must wear it, while the observed
    // kOwn + 2 keeps character 0. This is set before the room is entered, as the figures are
    // examined right after.
    rig.Game().room.slots[0].character = *rig.Game().inventory.FindCharacter(1);
    rig.EnterRoom(3);
    EXPECT_EQ(rig.Game().lobby.avatars.at(kOwn + 1).equip.characterId, CharacterId(1));
    EXPECT_EQ(rig.Game().lobby.avatars.at(kOwn + 2).equip.characterId, CharacterId(0));
}

TEST(AbilityGauges, PowerAboveTwentyCostsControlForAsLongAsItLasts)
{
    LobbyRig rig;
    rig.EnterRoom();
    const int power = LeadingInt(rig.TextOf("epower"));
    const int control = LeadingInt(rig.TextOf("econtrol"));
    // The sums below need a start without any penalty, and enough control that losing 2 still
    // differs from losing all of it.
    ASSERT_LE(power, 20);
    ASSERT_GT(control, 2);
    EXPECT_EQ(rig.Manager().FindVisibleControl("unbalance"), nullptr);

    int16_t& upgrade = rig.Game().inventory.FindItem(kDefaultClubSetId)->values[kStatPower];
    // Every point of power above 20 takes one of control: a total of 22 leaves control - 2. A
    // total of 60 would take 40, and what is left stops at 0.
    for (const auto& [total, left] : {std::pair{22, control - 2}, {60, 0}}) {
        // The item gives the difference, so the player's own power and the upgrade together make
        // the wanted total.
        upgrade = static_cast<int16_t>(total - power);
        rig.Lobby().Abilities().RefreshStatGauges();
        EXPECT_EQ(rig.TextOf("econtrol"), FormatText("%d/%d", left, control));
    }
    EXPECT_NE(rig.Manager().FindVisibleControl("unbalance"), nullptr);
    // The upgrade still stands at a total of 60 here, so the sign goes because its time is over
    // and not because the power fell.
    rig.Wait(3.1f);
    EXPECT_EQ(rig.Manager().FindVisibleControl("unbalance"), nullptr);
}

TEST(AwayWatch, AnIdleMasterIsReportedAwayAndBackAndInTheEndLeaves)
{
    LobbyRig rig;
    rig.EnterRoom();
    const auto report = [](uint8_t away) {
        // A change of absence sends two packets in this order, both ending in the same away byte.
        return Sent{{ToGame::ChangeRoomSettings, {kOwn, 0, 0, 0, 1, 9, away}}, {ToGame::SetAway, {away}}};
    };
    Idle(rig, 58);
    EXPECT_EQ(rig.TakeSent(), Sent{});
    // 58 seconds were too few and 61 are enough, so the limit for being away lies between them.
    Idle(rig, 3);
    EXPECT_EQ(rig.TakeSent(), report(1));
    // Moving the mouse ends the absence at once and starts the idle time again from nothing.
    rig.MoveTo({100, 100});
    EXPECT_EQ(rig.TakeSent(), report(0));

    Idle(rig, 299);
    // The exact match shows that absence is reported a single time in 299 seconds, and that the
    // room is not left before 300.
    EXPECT_EQ(rig.TakeSent(), report(1));
    Idle(rig, 3);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::LeaveRoom, {0}}}));
}

TEST(AutoStart, ANearlyFullLargeRoomCountsDownAndItsMasterStartsIt)
{
    LobbyRig rig;
    rig.EnterRoom(21, GameMode::Tournament);
    TellLobby<LM_AUTO_START_ARM>();
    rig.Lobby().Room().canStart = true;
    // 21 players are one too few: even 16 seconds, longer than the whole countdown, bring no line
    // in the chat.
    rig.Wait(16);
    EXPECT_EQ(rig.TextOf("chatview"), "");

    rig.Game().lobby.currentRoom.players = 22;
    // Half a second short of fifteen: the last line has been announced but the start has not been
    // sent. The second that follows carries the count past its end.
    rig.Wait(14.5f);
    EXPECT_EQ(rig.Game().chat.history.size(), 6u);
    EXPECT_TRUE(rig.TextOf("chatview").ends_with("1 second to go.")) << rig.TextOf("chatview");
    EXPECT_EQ(rig.TakeSent(), Sent{});
    rig.Wait(1);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::StartRound, {kOwn, 0, 0, 0}}}));
}

TEST(RoundHandover, AHoleOfTheOwnPairIsAnnouncedOnceBothHavePlayedIt)
{
    constexpr UserNumber kOpponent = kOwn + 1;
    LobbyRig rig;
    rig.EnterRoom(3, GameMode::GuildBattle);
    RoomState& room = rig.Game().room;
    room.guildBattle.ownPair.first = kOwn;
    room.guildBattle.ownPair.second = kOpponent;
    room.slotOfUser = {{kOwn, 0}, {kOpponent, 1}};
    room.players.resize(2);
    room.players[0].userNumber = kOwn;
    room.players[0].nickname = "Alice";
    room.players[1].userNumber = kOpponent;
    // Fewer strokes win: 3 against 4 wins hole 1, 5 against 4 loses hole 2, and 4 against 4 halves
    // hole 3. The second player has no count for hole 4, so that hole yields no line yet.
    room.players[0].holeStrokeCount = {3, 5, 4, 4};
    room.players[1].holeStrokeCount = {4, 4, 4};

    const struct {
        // Either of the pair may be the one who finishes last. A finisher outside the pair, and
        // the holes 0 and 255, must leave the chat empty.
        UserNumber finisher;
        int hole;
        std::string line;
    } cases[] = {
        {kOwn, 1, "Alice has won hole 1."},
        {kOpponent, 2, "Alice has lost hole 2."},
        {kOwn, 3, "Hole 3 is halved."},
        {kOwn, 4, ""},
        {kOwn + 2, 1, ""},
        {kOwn, 0, ""},
        {kOwn, 255, ""},
    };
    auto& lines = rig.Game().chat.history;
    for (const auto& c : cases) {
        lines.clear();
        TellLobby<LM_MATCH_HOLE_RESULT>(c.finisher, c.hole);
        EXPECT_EQ(lines.empty() ? "" : lines.back().text, c.line) << "case " << &c - cases;
    }
}

TEST(RoundHandover, TheFirstLessonIsOneHoleOfTheTutorialCourse)
{
    LobbyRig rig;
    rig.LogIn();
    CGameInfo& game = rig.Game();
    game.account.tutorialPending = true;
    // The order of holes and the time limit start with other values, so the checks below prove
    // that the lesson overwrites them, down to the holes after the first.
    game.round.holeOrder.fill(7);
    game.SetTimeLimit(40'000);
    TellLobby<LM_START_TUTORIAL>();
    EXPECT_EQ(game.round.course, kTutorialCourse);
    EXPECT_EQ(game.round.mode, GameMode::FirstStart);
    EXPECT_EQ(game.round.holeCount, 1);
    EXPECT_EQ(game.round.holeOrder[0], 1);
    EXPECT_EQ(game.round.holeOrder[1], 0);
    EXPECT_EQ(game.round.shotTimeMs, 0u);
    EXPECT_FALSE(game.account.tutorialPending);
    const CTaskManager* tasks = CTaskManager::Find();
    EXPECT_TRUE(tasks && tasks->IsSwitchPending()) << "the round's task is asked for";
}

TEST(RoundResults, EndAfterTwentySecondsOrOnEscape)
{
    LobbyRig rig;
    rig.EnterRoom(2, GameMode::Tournament);
    // A reference to the live flag, so each check reads what the lobby has made of it since.
    bool& shown = rig.Game().aftermath.showResults;
    shown = true;
    TellLobby<LM_SHOW_RESULTS>();
    Idle(rig, 19);
    EXPECT_TRUE(shown);
    Idle(rig, 2);
    EXPECT_FALSE(shown);

    shown = true;
    TellLobby<LM_SHOW_RESULTS>();
    rig.Tap(Key::kEscape);
    EXPECT_FALSE(shown);
}

TEST(LobbyMusic, ChangesAtTenInTheEvening)
{
    constexpr uint32_t kMinuteMs = 60'000;
    LobbyRig rig;
    // 599 minutes, one short of the ten hours after which the other tune is due.
    rig.Time().Advance((10 * 60 - 1) * kMinuteMs);
    rig.EnterRoom();
    EXPECT_TRUE(rig.Sounds().IsPlaying("tea_time_piano.mp3"));
    rig.Time().Advance(kMinuteMs);
    // The room is entered again because the test expects the new tune on entry, not at the moment
    // the minute passes.
    rig.EnterRoom();
    EXPECT_TRUE(rig.Sounds().IsPlaying("tea_time_vibra.mp3"));
}

} // namespace
