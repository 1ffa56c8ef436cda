/*
 * Drives the user info form through the simulated UI. A test usually alters a cache entry, stores
 * it, has the manager show that user and lets the UI settle; then it clicks or taps keys and reads
 * the controls by name. What a click causes outside the form is read from the game state, the sent
 * packets or the actor messages. Channel flags and cache entries are set before the form is shown,
 * and changes to the viewer made while it is open are followed by a refresh.
 */
#include "user_info_fixture.h"

#include "app/input/input_map.h"
#include "engine/core/text/local_format.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static.h"
#include "ui/controls/text_button.h"

namespace {

/// The page of the course records' digits, which the fixture holds.
constexpr std::string_view kDigits = "[font_wind.jpg";

// Makes a std::string of the literal, so that EXPECT_EQ compares characters; two bare `const
// char*` would be compared as pointers.
std::string Ko(const char* text)
{
    return text;
}

} // namespace

using UserInfoForm = UserInfoFixture;

// The channel is a ladder channel, so the level control shows a ladder picture. 1599 points are
// expected as 015, the whole hundreds (1599 / 100 = 15) with nothing rounded up.
TEST_F(UserInfoForm, TheOwnFormCannotWhisperOrIgnoreButOpensEveryPage)
{
    game.lobby.currentChannel.flags = LobbyChannelEntry::kLadder;
    // The lambda is called on the spot, so the changed entry is built and handed to Cache in one
    // expression.
    Cache([] {
        UserInfoCacheEntry own = Entry(kOwnUser, "Alice");
        own.record.stats.ladderPoints = 1599;
        return own;
    }());
    manager.Show(kOwnUser);
    ui.Settle();
    EXPECT_FALSE(Control("whisper").IsEnabled());
    EXPECT_FALSE(Control("ignore").IsEnabled());
    EXPECT_EQ(Control<FrArea>("level").GetImage(), Image("ladder_015"));
    // "general" comes last because a form with a record opens on that page. Clicked first, it
    // would change nothing; here it is reached from "guild", and the page check after the loop
    // depends on this order.
    for (const char* tab : {"record", "total", "trophy", "guild", "general"}) {
        EXPECT_TRUE(Control(tab).IsEnabled()) << tab;
        ui.Click(tab);
        EXPECT_TRUE(Control<FrButton>(tab).IsSelected()) << tab;
    }
    EXPECT_EQ(Form()->GetPage(), FrUserInfoForm::kGeneral);
}

TEST_F(UserInfoForm, AnotherPlayerInALadderChannelShowsOnlyTheGeneralAndGuildPages)
{
    game.lobby.currentChannel.flags = LobbyChannelEntry::kLadder;
    FrUserInfoForm& form = ShowCached(kRobin, "robin");
    EXPECT_TRUE(Control("whisper").IsEnabled());
    for (const char* tab : {"record", "total", "trophy"})
        EXPECT_FALSE(Control(tab).IsEnabled()) << tab;
    // Three of the five pages are disabled here. The guild page still opens by a click, as the
    // next step shows, but TAB does not go to it.
    ui.Tap(Key::kTab);
    EXPECT_EQ(form.GetPage(), FrUserInfoForm::kGeneral) << "TAB steps no page";
    ui.Click("guild");
    EXPECT_EQ(form.GetPage(), FrUserInfoForm::kGuild);
    EXPECT_TRUE(Control("myguild_info").IsVisible());
    // "eg0" belongs to the general page, so it must be hidden once the guild page is shown.
    EXPECT_FALSE(Control("eg0").IsVisible());
}

TEST_F(UserInfoForm, TabStepsThePagesAndPassesTheGuildOfAUserWithoutOne)
{
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    // Both the guild's number and its name are emptied, so that neither field alone makes the user
    // look like a guild member.
    entry.record.info.guild = {};
    entry.record.info.guildName = "";
    entry.record.stats.level = 0;
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    FrUserInfoForm& form = *Form();
    // Level 0 maps to picture 001, so the picture's number is one above the level here.
    EXPECT_EQ(Control<FrArea>("level").GetImage(), Image("level_001"));

    // The click must be refused in full: the page stays, and the guild button is not left selected
    // beside the page that is still shown.
    ui.Click("guild");
    ui.Frame();
    EXPECT_EQ(form.GetPage(), FrUserInfoForm::kGeneral);
    EXPECT_FALSE(Control<FrButton>("guild").IsSelected());
    std::vector<int> pages;
    for (int step = 0; step < 5; ++step) {
        ui.Tap(Key::kTab);
        pages.push_back(form.GetPage());
    }
    // From the general page five taps give 1, 2, 3, then 0 without a stop at the guild page, then
    // 1 again. The fifth tap shows that the cycle goes on after its wrap, and it leaves the form
    // on the page that holds "er0", which is checked next.
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_TRUE(Control("er0").IsVisible());
    EXPECT_FALSE(Control("eg0").IsVisible());
}

// "sam" is on the list beforehand, so the second click has to take out just the shown user;
// clearing the whole list would fail. The button's picture follows the state: i58 while the user
// is not ignored, i59 while he is.
TEST_F(UserInfoForm, IgnoringTwiceRestoresTheListAndTheButton)
{
    game.chat.ignored = {"sam"};
    ShowCached(kRobin, "robin");
    EXPECT_EQ(Control<FrButton>("ignore").GetImage(FrButtonState::Normal), Image("i58"));
    ui.Click("ignore");
    EXPECT_EQ(game.chat.ignored, (std::vector<std::string>{"sam", "robin"}));
    EXPECT_EQ(Control<FrButton>("ignore").GetImage(FrButtonState::Normal), Image("i59"));
    ui.Wait(1.5f); // a button takes a second press only after a while
    ui.Click("ignore");
    EXPECT_EQ(game.chat.ignored, std::vector<std::string>{"sam"});
    EXPECT_EQ(Control<FrButton>("ignore").GetImage(FrButtonState::Normal), Image("i58"));
    EXPECT_EQ(TakeSent(), Sent{}) << "the list stays with the client";
}

TEST_F(UserInfoForm, WhisperTellsTheLobbyAndAddFriendOpensTheDialogFilledIn)
{
    ShowCached(kRobin, "robin");
    ui.Click("whisper");
    EXPECT_EQ(TakeActorMessages(), Lines{"Lobby 55 robin"});

    // The dialog gets the login name in one field and the nickname in the other; the two differ in
    // the entry, so a swap would be noticed.
    ui.Click("friend");
    ui.Settle();
    EXPECT_EQ(ui.Find<FrEdit>("addfriend.id").GetLineText(), "robin_id");
    EXPECT_EQ(ui.Find<FrEdit>("addfriend.nick").GetLineText(), "robin");
}

TEST_F(UserInfoForm, ANicknameThatFillsItsFieldIsReadToTheFieldsEnd)
{
    // 22 bytes and no terminator, as the server may send a name of the longest kind.
    const std::string longest = "abcdefghijklmnopqrstuv";
    UserInfoCacheEntry entry = Entry(kRobin, "x");
    ByteWriter wire;
    entry.record.Write(wire);
    Bytes bytes = wire.Take();
    // The name is written over the serialised bytes, from offset 23 to 44, so that Read meets a
    // nickname field with no terminator in it. The offset follows the layout that Write produces:
    // a field added or widened before the nickname moves it, and this number must then change too.
    std::copy(longest.begin(), longest.end(), bytes.begin() + 23);
    ByteReader in(bytes);
    entry.record = UserInfoRecord::Read(in);
    ASSERT_FALSE(in.Failed());
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    ui.Click("whisper");
    EXPECT_EQ(TakeActorMessages(), Lines{"Lobby 55 " + longest});
}

TEST_F(UserInfoForm, TrophyListsAndTheirSelector)
{
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    // One medal of kind 2 and two of kind 9, under different metals. The title's count adds up
    // kinds and metals, 1 + 2 = 3, while the list gets one row for each of these two kinds, with 9
    // before 2.
    entry.record.trophies.medals[2] = {1, 0, 0};
    entry.record.trophies.medals[9] = {0, 0, 2};
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    ui.Click("trophy");

    // Held by reference, because Select is given the address of one of these entries further down.
    const auto& types = Control<FrTextButton>("tritypes").GetEntries();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].text, Ko("스페셜 트로피 "_ko)) << "no special trophies, no count";
    EXPECT_EQ(types[1].text, Ko(" 일반 트로피(3)"_ko));
    std::vector<int> kinds;
    for (const FrListItem* row : Control<FrListBox>("trinormalbox").GetItems())
        kinds.push_back(row->data.AsInt());
    EXPECT_EQ(kinds, (std::vector<int>{9, 2}));
    EXPECT_TRUE(Control("trinormalbox").IsVisible());
    EXPECT_FALSE(Control("trinotrophy").IsVisible());

    // The entry is selected before the event is raised, so that the form finds the new choice when
    // it handles the click.
    Control<FrTextButton>("tritypes").Select(&types[0]);
    Control("tritypes").RaiseEvent(FrEvent::Clicked);
    EXPECT_TRUE(Control("trispecialbox").IsVisible());
    EXPECT_FALSE(Control("trinormalbox").IsVisible());
    EXPECT_TRUE(Control("trinotrophy").IsVisible()) << "no special trophy";
}

TEST_F(UserInfoForm, CourseRecordsAreSummedAndSortedByTheCoursesOrder)
{
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    auto& courses = entry.record.courseRecords;
    // Each slot is reset before it is filled, so nothing that Entry put there can reach the sum or
    // the order.
    courses[0] = {};
    courses[0].course = 1, courses[0].bestScore = -3;
    courses[1] = {};
    courses[1].course = 3, courses[1].bestScore = 1;
    courses[2] = {};
    courses[2].course = 0x81, courses[2].bestScore = kNoBestScore; // course 1 again, its other variant
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    ui.Click("total");

    const auto& categories = Control<FrTextButton>("category").GetEntries();
    ASSERT_EQ(categories.size(), 2u);
    // The title adds up the best scores, -3 + 1 = -2; the record holding kNoBestScore adds
    // nothing, though it still gets a row.
    EXPECT_EQ(categories[1].text, Ko(" 코스별 신기록(-2)"_ko));
    EXPECT_TRUE(Control("et0").IsVisible()) << "the statistics come first";
    EXPECT_FALSE(Control("scorelist").IsVisible());
    EXPECT_EQ(Resources().FindTexture(kDigits), nullptr) << "the digits are read when the course records first show";

    // A row's data is the index into courseRecords, not the course number, which lets the test
    // tell the two records of course 1 apart.
    std::vector<int> rows;
    for (const FrListItem* row : Control<FrListBox>("scorelist").GetItems())
        rows.push_back(row->data.AsInt());
    EXPECT_EQ(rows, (std::vector<int>{1, 0, 2})) << "course 3 before the two of course 1, which keep their order";

    Control<FrTextButton>("category").Select(&categories[1]);
    Control("category").RaiseEvent(FrEvent::Clicked);
    EXPECT_TRUE(Control("scorelist").IsVisible());
    EXPECT_TRUE(Control("list_title").IsVisible());
    EXPECT_NE(Resources().FindTexture(kDigits), nullptr);
    EXPECT_FALSE(Control("et0").IsVisible());
    EXPECT_FALSE(Control("pet").IsVisible());
}

TEST_F(UserInfoForm, TheGuildPageAndTheStatisticsAreWritten)
{
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    entry.record.stats.playSeconds = 3600;
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    EXPECT_EQ(PlainText("eg0"), "robin_id");
    // PlainText leaves out the colour codes, and GetLineText keeps them. The text is therefore
    // checked with the first, and the colour, as a code inside the line, with the second.
    EXPECT_EQ(PlainText("et0"), Ko("1 시간 0 분"_ko));
    EXPECT_NE(Control<FrEdit>("et0").GetLineText().find("0xffffa045"), std::string::npos) << "more than the viewer";
    EXPECT_EQ(Control<FrEdit>("et7").GetLineCount(), 3);
    const FrEdit& guild = Control<FrEdit>("myguild_info");
    // The lines are joined with a bar, so that digits ending one line and digits starting the next
    // cannot form a number that is found by mistake.
    std::string text;
    for (int line = 1; line <= guild.GetLineCount(); ++line)
        text += guild.GetLineText(line) + "|";
    EXPECT_NE(text.find("Eagles"), std::string::npos) << text;
    EXPECT_NE(text.find("900"), std::string::npos) << text;
    EXPECT_NE(text.find("40"), std::string::npos) << text;

    // The shown user's 3600 seconds are now below the viewer's 7200. Refresh has to write the open
    // form again from the viewer's present statistics, and the highlight goes.
    game.user.stats.playSeconds = 7200;
    manager.Refresh();
    EXPECT_EQ(Control<FrEdit>("et0").GetLineText().find("0xffffa045"), std::string::npos) << "now less";
}

TEST_F(UserInfoForm, WildValuesShowOnEveryPageWithoutHarm)
{
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    UserInfoRecord& record = entry.record;
    record.roomNumber = 0xFE; // a room that the lobby lacks
    record.stats.level = 0xFF;
    record.stats.ladderPoints = 0xFFFFFFFF;
    record.stats.holesNotCounted = 0xFFFFFFFF; // more than were played
    record.stats.gamesPlayed = 60;
    record.stats.forcedQuits = 0xFFFFFFFF;
    record.stats.bestScoreByStars = {-128, 126, kNoBestScore};
    record.selection.skins = {0x7FFFFFFF, 0xFFFFFFFF, 12345, 0, 0};
    // Three counts of 0xFFFF for each kind make sums that no longer fit in 16 bits.
    for (auto& medals : record.trophies.medals)
        medals = {0xFFFF, 0xFFFF, 0xFFFF};
    for (size_t course = 0; course < record.courseRecords.size(); ++course) {
        record.courseRecords[course].course = static_cast<uint8_t>(0xF0 + course);
        record.courseRecords[course].characterId = 0xDEADBEEF;
    }
    record.character.characterId = 0xDEADBEEF;
    SpecialTrophyEntry unknown;
    unknown.matchId = 0xFFFFFFFF;
    unknown.count = 0xFFFFFFFF;
    // The same unknown trophy is entered twice. Entries are neither merged nor dropped, so the
    // list must have two rows.
    entry.specialTrophies = {unknown, unknown};
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    ASSERT_TRUE(Form());
    for (const char* tab : {"record", "total", "trophy", "guild", "general"}) {
        ui.Click(tab);
        ui.Frame();
        EXPECT_EQ(Control<FrButton>(tab).IsSelected(), true) << tab;
    }
    EXPECT_EQ(PlainText("er3"), Ko("기록 없음"_ko)) << "no counted holes";
    EXPECT_EQ(Control<FrListBox>("trispecialbox").GetItemCount(), 2);
}

// The guild note is wrapped in one pass over each line; its lines, and which of them are justified, are those that the
// edit's own wrap makes.
TEST_F(UserInfoForm, TheGuildNoteWrapsAsTheEditWraps)
{
    // A justified line is marked with a '~'.
    const auto lines = [](const FrEdit& edit) {
        std::vector<std::string> text;
        for (int line = 1; line <= edit.GetLineCount(); ++line)
            text.push_back(edit.GetLineText(line) + (edit.IsLineJustified(line) ? "~" : ""));
        return text;
    };
    // `wraps` tells whether the guild name is too long for one line of the control. It decides
    // both the expected line count and whether the first line is justified.
    const struct {
        const char* name;
        bool wraps;
    } cases[] = {
        {"Eagles 독수리 of the long 페어웨이 club 골프"_ko, true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", true}, // broken inside the word
        {"독수리독수리독수리독수리독수리독수리독수리독수리"_ko, true},
        {"Eagles   of   the   long   fairway   links     ", true},
        {"Eagles", false},
        {"(smile) Eagles \\ of the long fairway club (wink)", true}, // emoticons and escapes: the edit's own wrap
    };
    UserInfoCacheEntry entry = Entry(kRobin, "robin");
    // 4,000,000,000 is above the signed 32-bit maximum of 2,147,483,647, so the number is also
    // written at a size where signed and unsigned differ.
    entry.guildPoints = 4'000'000'000;
    entry.contribution = 123'456'789;
    Cache(entry);
    manager.Show(kRobin);
    ui.Settle();
    FrEdit& note = Control<FrEdit>("myguild_info");
    for (const auto& [name, wraps] : cases) {
        SCOPED_TRACE(name);
        entry.record.info.guildName = name;
        Form()->SetRecord(entry);
        // The form's lines are copied before the control is cleared, since the same control then
        // takes the reference text.
        const std::vector<std::string> shown = lines(note);
        EXPECT_EQ(shown.size() > 5, wraps); // five lines unwrapped
        EXPECT_EQ(note.GetText(), note.GetLineText(1));
        EXPECT_EQ(shown.front().ends_with('~'), wraps) << "the lines of a wrapped paragraph but its last are justified";

        note.Clear();
        // Writes the form's note again through the edit itself. The first text makes three lines
        // (name, blank, guild Zel), and the second, with its leading newline, adds a blank one and
        // the contribution: the five of an unwrapped note. A change to the form's wording has to
        // be made here too.
        note.InsertText(FormatLocal("\\cT\\c%s\\cN\\c 길드\n\n길드젤 : %d"_ko, name, entry.guildPoints), true);
        note.InsertText(FormatLocal("\n총 내 기여도는 %d 점입니다"_ko, entry.contribution), true);
        EXPECT_EQ(shown, lines(note));
    }
}
