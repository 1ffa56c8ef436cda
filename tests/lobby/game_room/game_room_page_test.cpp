/*
 * Plays the waiting room of a game the way its user and the server do: clicks and keys go in on
 * one side, server packets on the other, and the tests compare the controls, the game state and
 * the packets sent. Many tests change the shared game state directly and then send a lobby message
 * or packet that makes the page look at it again. Taking the sent packets also empties their list,
 * so each check covers what has happened since the last one. Clicks on buttons go through a helper
 * that first lets time pass, because a button needs a rest between two clicks.
 */
#include "gamedata/records/round_rules.h"
#include "gamedata/records/shop_records.h"
#include "lobby/dialogs/make_room_dialog.h"
#include "support/lobby/lobby_rig.h"
#include "task/task_manager.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

namespace {

// The numbers follow one another, as the rig seats its players in this order: Alice, who is the
// own user, then Bruno, then Carmen.
constexpr uint8_t kAlice = LobbyRig::kOwnUser, kBruno = kAlice + 1, kCarmen = kAlice + 2;
// In the packets 0 means ready and 1 means not ready, the reverse of what a flag would suggest.
constexpr uint8_t kReady = 0, kNotReady = 1;

// Writes the fields as a packet would, so an expected payload can be given as typed values. The
// type of each argument decides how many bytes it takes.
Bytes Payload(const auto&... fields)
{
    ByteWriter out;
    WriteFields(out, fields...);
    return out.Take();
}

class GameRoom : public testing::Test, protected LobbyRig {
protected:
    // Each field is written in the width of its own type, hence the explicit UserNumber and
    // uint8_t at the calls. A failed assertion leaves only this helper, and the test goes on.
    void Hear(FromGame id, const auto&... fields)
    {
        CPacketWriter packet(id);
        WriteFields(packet, fields...);
        ASSERT_TRUE(Receive(packet));
        Frame();
    }

    /// Clicks a button that has had its rest, plays the server's part in ending the wait, and tells what was sent.
    Sent Press(std::string_view button)
    {
        Frame(2.1f);
        Click(button);
        EndWait();
        Settle();
        // Returns everything sent since the last TakeSent, so packets left over from earlier steps
        // turn up here too.
        return TakeSent();
    }

    Vec2 CornerOf(std::string_view list, size_t cell) { return Find<FrListBox>(list).GetItem(cell)->Position(); }
    // The default offset lands inside the cell. Tests that aim at one part of it, such as the
    // cross, give their own.
    void ClickCell(std::string_view list, size_t cell, Vec2 offset = {20, 20})
    {
        ClickAt(CornerOf(list, cell) + offset);
    }
    bool IsShown(std::string_view control) { return Manager().FindVisibleControl(control) != nullptr; }
    bool IsEnabled(std::string_view control) { return Find(control).IsEnabled(); }

    /// 0 for a free place.
    std::vector<uint32_t> Cells(std::string_view list)
    {
        std::vector<uint32_t> cells;
        for (const auto& cell : Find<FrListBox>(list).GetItems())
            cells.push_back(cell->data.AsUint());
        return cells;
    }

    void OwnItem(ItemTypeId id, int copies)
    {
        // The copies are equal records with only the item id set, which is enough where items are
        // counted by kind.
        OwnedItemRecord record;
        record.itemId = id;
        Game().inventory.items.insert(Game().inventory.items.end(), copies, record);
    }
};

} // namespace

TEST_F(GameRoom, TheMasterStartsOnceEverybodyIsReadyAndTheRoomIsThenSettled)
{
    EnterRoom(2);
    EXPECT_EQ(TextOf("title"), "[3]  A friendly nine    Stroke    9 holes  (2/4)  40 sec");
    // Bruno is not ready yet, so the master's Start sends nothing.
    EXPECT_EQ(Press("start"), Sent{});
    Press("quickcourse");

    // The other player's readiness is enough; the master does not have to report ready too.
    Hear(FromGame::ReadyChanged, UserNumber{kBruno}, kReady);
    Wait(1);
    EXPECT_FALSE(IsShown("select"));
    EXPECT_FALSE(IsShown("mapnext"));
    EXPECT_FALSE(IsEnabled("roomoption"));
    EXPECT_EQ(TextOf("enforceMsg"), "Everybody is ready. Press Start to tee off!");
    EXPECT_EQ(Press("start"), (Sent{{ToGame::StartRound, {kAlice, 0, 0, 0}}}));
    // Start stays off after the request, so it cannot be sent twice while the server prepares the
    // round.
    EXPECT_FALSE(IsEnabled("start"));

    // The lock must hold back leaving the room as well as the steppers; once it is lifted, the
    // same button works again.
    TellLobby<LM_ROOM_LOCK>(true);
    EXPECT_EQ(Press("close"), Sent{});
    EXPECT_EQ(Press("ballnext"), Sent{});
    TellLobby<LM_ROOM_LOCK>(false);
    EXPECT_EQ(Press("close"), (Sent{{ToGame::LeaveRoom, {0}}}));
    EXPECT_EQ(MissingContent(), std::vector<std::string>{});
}

// The chat line holds the keyboard in the lobby, and the control keys type nothing into it.
TEST_F(GameRoom, ControlKeysReachTheRoomWhileTheChatLineHasTheKeyboard)
{
    EnterRoom(2);
    Press("quickcourse");
    Hear(FromGame::ReadyChanged, UserNumber{kBruno}, kReady);
    Wait(2.1f);
    Click("chatinput");
    ASSERT_TRUE(Input().IsChatMode());
    const auto controlTap = [this](int control, int key) {
        // Control has to be down for a frame before the letter comes and is let go only after it,
        // so that the room sees the two together.
        PressKey(control);
        Frame();
        Tap(key);
        ReleaseKey(control);
        Settle();
    };

    controlTap(Key::kLeftControl, 'E');
    EXPECT_TRUE(IsShown("emoticon.list"));
    Tap(Key::kEscape);
    Settle();
    ASSERT_FALSE(IsShown("emoticon.list"));

    Tap('R');
    EXPECT_EQ(TakeSent(), Sent{}) << "R alone is a letter of the chat";
    // The emoticons were opened with the left Control key and the start uses the right one, so
    // both keys are covered.
    controlTap(Key::kRightControl, 'R');
    EndWait();
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::StartRound, {kAlice, 0, 0, 0}}}));
    EXPECT_EQ(TextOf("chatinput"), "");
}

TEST_F(GameRoom, ARookieChannelRefusesAHardCourseEvenAsAVariant)
{
    // The value is 0x85. A check that compared the whole byte with 5 would let the variant
    // through, so the high bit must not count.
    constexpr uint8_t kFrostPeakVariant = 5 | 0x80;
    Game().lobby.currentChannel.flags = LobbyChannelEntry::kOrdinary | LobbyChannelEntry::kRookie;
    EnterRoom(2);
    EXPECT_FALSE(IsShown("maplock"));
    // The course is changed behind the page's back; the packet that follows makes the page look at
    // the room again.
    Game().lobby.currentRoom.course = kFrostPeakVariant;
    Hear(FromGame::ReadyChanged, UserNumber{kBruno}, kReady);

    EXPECT_TRUE(IsShown("maplock"));
    EXPECT_EQ(Press("start"), Sent{});
    EXPECT_EQ(TakeNotice(), "This course is too hard for a rookie channel.");
    // The refusal is made on this side without asking the server, so the button stays usable for
    // another course.
    EXPECT_TRUE(IsEnabled("start"));
}

TEST_F(GameRoom, AGuestAsksOnceToBeReadyAndCanThenChangeNothing)
{
    EnterRoom(2, GameMode::Match);
    // Alice enters as the master. Handing the room to Bruno is what makes her a guest.
    Hear(FromGame::MasterChanged, UserNumber{kBruno});
    TellLobby<LM_TEAM_CONTROLS>();
    EXPECT_EQ(Press("map"), Sent{});
    EXPECT_FALSE(IsShown("select"));
    EXPECT_EQ(Press("change_team"), (Sent{{ToGame::ChangeTeam, {kBlueTeam}}}));

    EXPECT_EQ(Press("start"), (Sent{{ToGame::SetReady, {kReady}}}));
    // The first request has no answer yet, and until the server confirms it a second press must
    // not send another.
    EXPECT_EQ(Press("start"), Sent{});
    Hear(FromGame::ReadyChanged, UserNumber{kAlice}, kReady);
    EXPECT_FALSE(IsShown("clubnext"));
    // A ready player is bound to the room and its settings. Only Start still works, and it now
    // takes the readiness back.
    for (const char* button : {"change_team", "close", "equip"})
        EXPECT_EQ(Press(button), Sent{}) << button;
    EXPECT_EQ(Press("start"), (Sent{{ToGame::SetReady, {kNotReady}}}));
}

TEST_F(GameRoom, RowsFollowThePlayersAndOnlyTheCrossOfAnotherPlayerBanishes)
{
    // The last column that still counts as the cross: one pixel further right, at 123, the click
    // misses.
    constexpr Vec2 kCrossCorner{122, 24};
    constexpr uint8_t kOneLess = 2;
    EnterRoom(3);
    // Four clicks may send one packet only. Row 0 is the own player, row 3 is empty and the click
    // in row 2 is a pixel off, which leaves Bruno in row 1.
    ClickCell("user", 0, kCrossCorner);
    ClickCell("user", 3, kCrossCorner);
    ClickCell("user", 2, kCrossCorner + Vec2{1, 0});
    ClickCell("user", 1, kCrossCorner);
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::Banish, {kBruno, 0, 0, 0}}}));

    Hear(FromGame::RoomPlayers, kOneLess, UserNumber{kBruno});
    // Carmen moves up into Bruno's row, and the free places gather at the end.
    EXPECT_EQ(Cells("user"), (std::vector<uint32_t>{kAlice, kCarmen, 0, 0}));

    // On a ladder server nobody can be banished, not even by a click right on the cross.
    Game().lobby.currentServer.flags = ServerEntry::kLadder;
    ClickCell("user", 1, kCrossCorner);
    EXPECT_EQ(TakeSent(), Sent{});
}

TEST_F(GameRoom, ALongTitleGivesWayInTheHeadingAndTheRestOfTheLineStays)
{
    EnterRoom();
    const auto& heading = Find<FrEdit>("title");
    const std::string whole = heading.GetLineText();
    // The short title has to fit whole, or the line kept for comparison would already be a
    // shortened one.
    ASSERT_LE(Manager().GetTextWidth(whole), heading.GetScreenRect().width);

    Game().lobby.currentRoom.title = std::string(32, 'W');
    TellLobby<LM_ROOM_TITLE>(std::nullopt);
    Frame();
    const std::string fitted = heading.GetLineText();
    EXPECT_LE(Manager().GetTextWidth(fitted), heading.GetScreenRect().width);
    // Four blanks part the title from the rest of the line. Everything from the first such gap on
    // must be the same as before, so only the title may give way.
    EXPECT_EQ(fitted.substr(fitted.find("    ")), whole.substr(whole.find("    "))) << fitted;
    // The title is cut, not dropped: some of its 32 letters must still be there.
    EXPECT_NE(fitted.find("WWW"), std::string::npos);
}

TEST_F(GameRoom, ALargeRoomRegroupsItsListWhenItChangesToTeams)
{
    EnterRoom(3, GameMode::Tournament);
    Game().lobby.currentRoom.mode = GameMode::TeamTournament;
    TellLobby<LM_TEAM_CONTROLS>();
    Hear(FromGame::TeamChanged, UserNumber{kBruno}, kBlueTeam);

    std::vector<uint32_t> rows = {kAlice, kBruno, kCarmen};
    // The 21 added zeros are the free places: the list has 24 cells once the room plays in teams.
    rows.resize(24);
    EXPECT_EQ(Cells("user"), rows);
}

TEST_F(GameRoom, ResultsEndAfterTwentySecondsAndSeatThePlayersAsListed)
{
    EnterRoom(3, GameMode::TeamTournament);
    Game().aftermath.showResults = true;
    TellLobby<LM_SHOW_RESULTS>();
    // Half a second before the twenty are over the result must still stand; the further second
    // brings the time to 20.5 and past the end.
    Wait(19.5f);
    EXPECT_TRUE(Game().aftermath.showResults);
    EXPECT_TRUE(Manager().FindVisibleControl("award"));
    Wait(1);
    EXPECT_FALSE(Game().aftermath.showResults);
    EXPECT_FALSE(Manager().FindVisibleControl("award")) << "the award window goes with the result";
    EXPECT_FALSE(Manager().FindVisibleControl("result_team"));
    // The free places of the blue side count too.
    EXPECT_EQ(Game().lobby.roomPlayers.back().seat, 5);
}

TEST_F(GameRoom, ARoundOfUpToFourOpensNoneOfTheThirtyPlayerResultWindows)
{
    // Each pass enters a room afresh and asks for the results just as the large rooms do, so only
    // the mode can keep the windows away.
    for (const GameMode mode : {GameMode::Stroke, GameMode::Match, GameMode::Ladder, GameMode::ZelBattle}) {
        SCOPED_TRACE(static_cast<int>(mode));
        EnterRoom(2, mode);
        Game().aftermath.showResults = true;
        TellLobby<LM_SHOW_RESULTS>();
        Wait(1);
        for (const std::string_view window : {"result", "result_team", "award"})
            EXPECT_FALSE(Manager().FindVisibleControl(window)) << window;
    }
}

TEST_F(GameRoom, ANewCourseRecordShowsOnceWhenTheWaitingRoomIsShown)
{
    EnterRoom(3, GameMode::Tournament);
    ShowPage(Page::kLargeRoomResults); // the waiting room is built already, and out of sight
    Settle();
    // Set while the page is hidden, so the record has to be noticed when the page is shown, not
    // when it is built.
    Game().aftermath.newRecord = 2;
    ShowPage(Page::kLargeRoom);
    Settle();
    ASSERT_TRUE(IsShown("new_record"));
    EXPECT_EQ(Game().aftermath.newRecord, RoundAftermath::kNoNewRecord) << "shown once";
    // Gives the button its rest before the click.
    Frame(2.1f);
    Click("new_record.ok");
    Settle();
    EXPECT_FALSE(IsShown("new_record"));
}

TEST_F(GameRoom, AnObserverSeesTheFollowedPlayerAndNeverTakesOverTheirItems)
{
    LogIn();
    Game().user.info.flags.bits = UserFlags::kObserver | UserFlags::kPrivileged | UserFlags::kBroadcast;
    EnterRoom(3);
    EXPECT_FALSE(IsShown("clubinfo"));

    // The player the observer follows, with a character, a club set and an item of his own that
    // the page has to show without making them the observer's.
    UserInfoRecord bruno;
    bruno.info.userNumber = kBruno;
    bruno.character.characterId = CharacterId(1);
    bruno.selection.clubSetId = kDefaultClubSetId + 1; // above his level
    bruno.selection.items = {MakeItemId(ItemType::Item, 1)};
    Hear(FromGame::FollowedPlayer, bruno);
    TellLobby<LM_MASTER_CHECK>();
    EXPECT_TRUE(IsShown("club_limit"));
    EXPECT_FALSE(IsShown("clubnext"));

    const EquipmentRecord& other = *Game().inventory.FindCharacter(1);
    Hear(FromGame::RoomEquipment, uint8_t{4}, UserNumber{kBruno}, other);
    // The followed record gave Bruno character 1. After this packet both his avatar and the first
    // slot of the room have to hold character 0.
    EXPECT_EQ(Game().lobby.avatars.at(kBruno).equip.characterId, CharacterId(0));
    EXPECT_EQ(Game().room.slots[0].character.characterId, CharacterId(0));

    // Bruno is followed already, so the clicks on his row ask for nothing. Of the two on Carmen
    // only the first sends a request.
    for (const size_t row : {1, 1, 2, 2})
        ClickCell("user", row);
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::FollowPlayer, {kCarmen, 0, 0, 0}}}));

    Press("equip");
    ASSERT_TRUE(IsShown("itemslot"));
    // Confirming the dialog must not send the items shown in it, since they are not the observer's
    // to change.
    Tap(Key::kEnter);
    Settle();
    EXPECT_FALSE(IsShown("itemslot"));
    EXPECT_EQ(TakeSent(), Sent{});
}

TEST_F(GameRoom, SteppersSendTheNeighbourAndMendAChoiceThatIsNotOwned)
{
    // The first byte tells what is changed: 1 for the caddie, 2 for the ball, 3 for the club set
    // and 4 for the character. The choice follows in four bytes.
    const auto request = [](uint8_t kind, uint32_t choice) {
        return Sent{{ToGame::ChangeRoomEquipment, Payload(kind, choice)}};
    };
    LogIn();
    // A ball the player does not own. Entering the room must replace it with the default ball,
    // from which the stepper then counts.
    Game().user.selection.ballId = kDefaultBallId + 99;
    EnterRoom();
    EXPECT_EQ(Game().user.selection.ballId, kDefaultBallId);

    EXPECT_EQ(Press("ballnext"), request(2, kDefaultBallId + 1));
    // Every club set of the sample is owned: the last one is the end.
    EXPECT_EQ(Press("clubnext"), request(3, kDefaultClubSetId + 1));
    // The stepper goes by the list of club sets and not by adding one: after +1 comes +3.
    EXPECT_EQ(Press("clubnext"), request(3, kDefaultClubSetId + 3));
    EXPECT_FALSE(IsEnabled("clubnext"));
    // One step before the first caddie stands 0, no caddie at all, and that is the end on this
    // side.
    EXPECT_EQ(Press("caddieprev"), request(1, 0));
    EXPECT_FALSE(IsEnabled("caddieprev"));
    EXPECT_EQ(Press("caddienext"), request(1, 101));
    // The caddie is taken over at once, without waiting for an answer from the server.
    EXPECT_EQ(Game().user.selection.caddieSerial, 101u);

    // The character waits for the server.
    EXPECT_EQ(Press("charnext"), request(4, 2));
    // Both directions stay off until the answer comes, so a second request cannot overtake the
    // first.
    EXPECT_FALSE(IsEnabled("charprev") || IsEnabled("charnext"));
    Hear(FromGame::RoomEquipment, uint8_t{4}, UserNumber{kAlice}, *Game().inventory.FindCharacter(2));
    EXPECT_TRUE(IsEnabled("charprev"));
}

TEST_F(GameRoom, TheMasterAsksForCoursesAndHoles)
{
    // Own user number in four bytes, then the number of changes, here one, then its key and value.
    const auto request = [](uint8_t key, uint8_t value) {
        return Sent{{ToGame::ChangeRoomSettings, {kAlice, 0, 0, 0, 1, key, value}}};
    };
    EnterRoom();
    EXPECT_EQ(Press("mapprev"), request(3, 10));
    // The front holes are already set, so choosing them again sends nothing.
    EXPECT_EQ(Press("mapfront"), Sent{});
    EXPECT_EQ(Press("mapback"), request(5, 2));

    // Course 10 comes first, and after course 9 and course 11 a blank cell follows.
    Press("map");
    const FrListBox& courses = Find<FrListBox>("select");
    // Course 10 takes cell 0, which moves the current course to cell 1.
    EXPECT_EQ(courses.GetCurrentItem(), courses.GetItem(1));
    ClickCell("select", 12);
    // With course 10 in front the others stand one cell later, so cell 9 gives course 8. The click
    // on cell 12 must not add a request of its own.
    ClickCell("select", 9);
    Settle();
    EXPECT_EQ(TakeSent(), request(3, 8));
    EXPECT_FALSE(IsShown("select"));
}

TEST_F(GameRoom, TheSettingsDialogSendsOnlyWhatHasChanged)
{
    Game().lobby.currentChannel.flags = LobbyChannelEntry::kTournament;
    EnterRoom(1, GameMode::Tournament);
    Press("roomoption");
    // Nothing was touched, so confirming the dialog sends no packet at all.
    EXPECT_EQ(Press("ok"), Sent{});

    Press("roomoption");
    // A title of blanks alone counts as none. The refusal leaves the dialog open for the next
    // steps.
    Find<FrEdit>("makeroom.title").SetLineText(1, "   ");
    EXPECT_EQ(Press("ok"), Sent{});
    EXPECT_EQ(TakeNotice(), "Please give the room a title.");

    Find<FrEdit>("makeroom.title").SetLineText(1, "a;");
    // The click on the password comes last, because it gives that field the keyboard for the
    // letter typed next.
    for (const char* control : {"typenext", "userlimitprev", "holenext", "password"})
        Click(control);
    Type("p");
    Tap(Key::kEnter);
    // After the user number comes 7, the number of changes. Key 0 has the title with its length 2,
    // 0, key 1 the password with 1, 0, and five pairs of key and value follow: 4 and 18, 8 and 40,
    // 7 and 20, 2 and 4, 5 and 0.
    const Bytes changes = {kAlice, 0, 0, 0, 7, 0, 2, 0, 'a', ';', 1, 1, 0, 'p', 4, 18, 8, 40, 7, 20, 2, 4, 5, 0};
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::ChangeRoomSettings, changes}}));
    EXPECT_EQ(MissingContent(), std::vector<std::string>{});
}

TEST_F(GameRoom, AGameTimeBeyondAByteIsSentAsTheLongest)
{
    LogIn();
    Game().user.info.flags.bits = UserFlags::kPrivileged;
    EnterRoom(1, GameMode::Tournament);
    // The time is already the most that one byte can hold in minutes. A step further has to stop
    // at 255, where a plain cast would turn 256 into 0.
    Game().lobby.currentRoom.gameTimeMs = 255 * kMinuteMs;
    Press("roomoption");
    Click("timelimitnext");
    EXPECT_EQ(Press("ok"), (Sent{{ToGame::ChangeRoomSettings, {kAlice, 0, 0, 0, 1, 8, 255}}}));
}

TEST_F(GameRoom, ANewRoomIsAskedForWithItsTitleEscapedAndOneClock)
{
    Game().lobby.currentChannel.flags = LobbyChannelEntry::kOrdinary;
    EnterRoom();
    auto* dialog = CreateDialog<FrMakeRoomDlg>(&Lobby(), "makeroom", Game());
    dialog->Open(nullptr, FrOpen::kKeys);
    Settle();

    Game().lobby.users[kAlice].look.bits = 4; // quits often
    // The step would lead to Match, which this player may not play, so the notice comes at the
    // choice and not only when the room is asked for.
    Click("typenext");
    EXPECT_EQ(TakeNotice(), "Players who often leave their games cannot play Match.");

    Click("holenext");
    Find<FrEdit>("makeroom.title").SetLineText(1, "a;");
    EXPECT_TRUE(dialog->Submit());
    // The first four bytes are 0x9C40, or 40000, and the next four are zero, so only one of the
    // two clocks is set. In the title the semicolon has become 0x11; its length stays 2.
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::CreateRoom, {0x40, 0x9C, 0, 0, 0, 0, 0, 0, 4, 0, 6, 2, 0, 'a', 0x11, 0, 0}}}));
}

TEST_F(GameRoom, ItemsMoveBetweenBagAndSlotsAndBecomeTheOwnWithTheAnswer)
{
    constexpr ItemTypeId kDrink = MakeItemId(ItemType::Item, 0), kTea = kDrink + 1, kCounted = 0x1A000003;
    EnterRoom();
    OwnItem(kDrink, 2);
    OwnItem(kTea, 8);
    OwnItem(kCounted, 1);
    // One drink and six teas are in the slots and slot 2 is free. Of the two drinks and eight teas
    // owned, one drink and two teas remain in the bag beside the counted item.
    const ItemSlots before = {kTea, kDrink, 0, kTea, kTea, kTea, kTea, kTea};
    Game().user.selection.items = before;
    Press("equip");

    // The drink goes into the free slot 2. It was the last one in the bag, so its cell disappears
    // and the tea moves up to cell 0.
    ClickCell("warehouse", 0);
    Press("equip.equip");
    EXPECT_EQ(Cells("warehouse"), (std::vector{kTea, kCounted}));
    ClickCell("warehouse", 1);
    Press("equip.equip");
    EXPECT_EQ(TakeNotice(), "This item works without being taken along.");
    // Two clicks on the same cell try to take the item along without the button. The slots are
    // full by now, so it stays in the bag.
    ClickCell("warehouse", 0);
    ClickCell("warehouse", 0);
    EXPECT_EQ(TakeNotice(), "All eight slots are full.");

    // The selection moves on by itself.
    ClickCell("itemslot", 0);
    Press("unequip");
    // The first press empties slot 0 of its tea, the second slot 1 of its drink, and the drink
    // gets a new cell at the end of the bag.
    Press("unequip");
    EXPECT_EQ(Cells("warehouse"), (std::vector{kTea, kCounted, kDrink}));

    const ItemSlots after = {0, 0, kDrink, kTea, kTea, kTea, kTea, kTea};
    EXPECT_EQ(Press("equip.close"), (Sent{{ToGame::ChangeEquipment, Payload(uint8_t{2}, after)}}));
    // Closing only sends the new slots. The own selection keeps the old ones until the server's
    // answer has been applied.
    EXPECT_EQ(Game().user.selection.items, before);
    TellLobby<LM_EQUIP_ITEMS_APPLIED>();
    EXPECT_EQ(Game().user.selection.items, after);
}

TEST_F(GameRoom, TheCaddieButtonOpensTheOwnCaddiesDialogOnceAndTheRehireAnswerReachesIt)
{
    LogIn();
    const auto isBramble = [](const CaddieData& caddie) { return caddie.name.View() == "Bramble"; };
    const CaddieData& bramble = *std::ranges::find_if(GetGameDataTables().Table<CaddieData>(), isBramble);
    // Looks through the owned caddies by serial from 101 on; a serial nobody has gives null and is
    // passed over. The search ends only at Bramble, so the sample has to own her contract.
    OwnedCaddieRecord* resting = nullptr;
    for (uint32_t serial = 101; !resting || resting->caddieId != bramble.id; ++serial)
        resting = Game().inventory.FindCaddie(serial);
    resting->contract = OwnedCaddieRecord::kUnderContract; // and no days left
    Game().user.selection.caddieSerial = resting->serial;
    EnterRoom();
    ASSERT_TRUE(IsShown("caddie_limit")) << "a caddie on vacation stays at home";

    // Both clicks come before the first dialog has settled, and still only one may open.
    Click("caddieinfo", MouseButton::kRight);
    Click("caddieinfo", MouseButton::kRight);
    Settle();
    int forms = 0;
    for (const auto& window : Desktop().GetChildren())
        forms += window->GetName() == "caddie_info" && !window->IsClosing();
    EXPECT_EQ(forms, 1);
    EXPECT_NE(TextOf("caddie_info.name").find("Bramble"), std::string::npos);
    // Without days left the dialog offers a new contract in place of the choice.
    EXPECT_TRUE(IsShown("caddie_info.signup"));
    EXPECT_FALSE(IsShown("caddie_info.ok"));

    // The answer names the caddie by serial. It has to reach the open dialog and also take the
    // limit mark off the room page.
    Hear(FromGame::CaddieRehired, CaddieRehireAnswer::kRehired, resting->serial, uint32_t{100'000});
    TakeNotice();
    EXPECT_TRUE(IsShown("caddie_info.ok"));
    EXPECT_FALSE(IsShown("caddie_info.signup"));
    EXPECT_FALSE(IsShown("caddie_limit"));
    EXPECT_EQ(MissingContent(), std::vector<std::string>{});
}

TEST_F(GameRoom, AStartThatCannotBePlayedUnlocksTheRoomAndSaysSo)
{
    // The defaults describe a round that can be played, so each case spoils just the one value it
    // names.
    struct Case {
        std::string_view what;
        uint8_t course = 0, holeCount = 9, firstHole = 1;
        GameMode mode = GameMode::Stroke;
    };
    const Case cases[] = {
        {.what = "no hole", .holeCount = 0},
        {.what = "more holes than a course", .holeCount = 255},
        {.what = "a wild hole", .firstHole = 40},
        {.what = "an unknown course", .course = 255},
        {.what = "an unknown mode", .mode = GameMode{255}},
    };
    EnterRoom(2);
    // All cases share one room, so each refusal must also leave the room fit for the next start.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Hear(FromGame::RoundPreparing, uint32_t{0});
        // Shows that the room really is locked; otherwise the enabled buttons at the end would
        // prove nothing.
        ASSERT_FALSE(IsEnabled("close"));
        CPacketWriter start(FromGame::RoundStart);
        RoundRules rules;
        rules.course = c.course;
        rules.mode = c.mode;
        rules.holeCount = c.holeCount;
        rules.Write(start);
        // The plan lists all holes of a course whatever the hole count says, so a wrong count does
        // not make the packet shorter.
        for (uint8_t hole = 1; hole <= kCourseHoles; ++hole) {
            PlannedHole planned;
            // Only the first entry takes the number from the case. With 40 the plan reads 40, 2, 3
            // and so on.
            planned.number = hole == 1 ? c.firstHole : hole;
            planned.Write(start);
        }
        ASSERT_TRUE(Receive(start));
        Frame();
        EXPECT_FALSE(CTaskManager::Instance().IsSwitchPending()) << "no round";
        EXPECT_TRUE(IsEnabled("close"));
        EXPECT_TRUE(IsEnabled("start"));
        EXPECT_EQ(TakeNotice(), "The game could not be started.");
    }
}
