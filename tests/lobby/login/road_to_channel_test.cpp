// From the server list through the first character and the main menu into a channel.
#include "app/app_state.h"
#include "lobby/dialogs/channel_dialog.h"
#include "lobby/login_states.h"
#include "net/network_manager.h"
#include "platform/keys.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Channel = LobbyChannelEntry;

ServerEntry MakeServer(std::string_view name, uint32_t id, uint32_t flags, uint32_t users = 300)
{
    ServerEntry server;
    server.name = name;
    server.serverId = id;
    server.capacity = 1200;
    server.users = users;
    server.flags = flags;
    server.host = "10.0.0.9";
    // The port follows from the id, so a test can tell by it which row was taken: Sunny Bay has id
    // 1 and gives 20201.
    server.port = 20200 + id;
    return server;
}

Channel MakeChannel(std::string_view name, uint8_t id, uint32_t flags)
{
    Channel channel;
    channel.name = name;
    channel.channelId = id;
    channel.maxUsers = 30;
    channel.users = 12;
    channel.flags = flags;
    return channel;
}

// The order of arrival is not the order on the tab, where Sunny Bay must come before Palm Point.
// "(Cloak)" has the same zero flags as those two and yet is expected on no tab. Palm Point, with
// 1100 users of 1200, is there to be refused as full.
const std::vector<ServerEntry> kServers = {
    MakeServer("Palm Point", 2, 0, 1100),
    MakeServer("Sunny Bay", 1, 0),
    MakeServer("(Cloak)", 3, 0),
    MakeServer("High Stakes", 5, ServerEntry::kBattle),
    MakeServer("Summit", 6, ServerEntry::kBattle | ServerEntry::kSpecial),
};

// Free Play carries two kinds and so must turn up behind both menu buttons. The ids 4 to 6 matter
// as well, because they are what the tests look for in the EnterChannel packet.
const std::vector<Channel> kChannels = {
    MakeChannel("Rookies", 4, Channel::kOrdinary | Channel::kRookie),
    MakeChannel("Open Cup", 5, Channel::kTournament),
    MakeChannel("Free Play", 6, Channel::kOrdinary | Channel::kTournament),
};

struct MenuRig : LobbyRig {
    // Builds the packet as the server would: one byte with the count, then each entry in its wire
    // form. The frame at the end lets the page take up the new list before a test looks at it.
    template <class Entry>
    void ReceiveList(auto id, const std::vector<Entry>& entries)
    {
        CPacketWriter packet(id);
        packet.WriteU8(static_cast<uint8_t>(entries.size()));
        for (const Entry& entry : entries)
            entry.Write(packet);
        Receive(packet);
        Frame();
    }

    // Reads each name through the pointer that the row holds, not from the row's text, so a row
    // that still points into a replaced list is touched here. Entry must be the type with which
    // the list was filled.
    template <class Entry>
    std::vector<std::string> Names(std::string_view list)
    {
        std::vector<std::string> names;
        for (const auto& item : Find<FrListBox>(list).GetItems())
            names.push_back(item->data.AsPointer<const Entry>()->name.Str());
        return names;
    }

    // Rows count from 0 in the order shown, which is the sorted and filtered one, not that of the
    // packet. The row must exist, since the item is dereferenced at once.
    void ClickRow(std::string_view path, size_t row)
    {
        const FrListBox& list = Find<FrListBox>(path);
        ClickAt(list.GetItemRect(*list.GetItem(row)).Centre());
        Settle();
    }

    void Open(std::string_view button)
    {
        Click(button);
        Settle();
    }

    // May be asked about a control that is hidden or not there, whereas Find hands back a
    // reference and needs the control to exist.
    bool Shows(std::string_view path) { return Manager().FindVisibleControl(path) != nullptr; }

    /// Lets time pass in few frames.
    void Skip(float seconds)
    {
        // A quarter of a second is exact in binary, so no error adds up: 1.5 seconds make exactly
        // six frames. Any other fraction is rounded up to the next quarter.
        for (; seconds > 0; seconds -= 0.25f)
            Frame(0.25f);
    }

    // The page is shown before the list arrives, so the tests go through the page's answer to the
    // packet and not only through its opening.
    void ShowServers()
    {
        ShowPage(Page::kServer);
        ReceiveList(FromLogin::ServerList, kServers);
    }

    void ShowMenu(uint32_t serverFlags = 0)
    {
        LogIn();
        // The flags have to be in place before the page is shown, because they decide which
        // buttons the menu offers and what its help says.
        Game().lobby.currentServer.flags = serverFlags;
        ReceiveList(FromGame::ChannelList, kChannels);
        ShowPage(Page::kTop);
        Skip(1);
        // Throws away what the log-in and the page have sent, so that a later TakeSent returns
        // only what the test itself has caused.
        TakeSent();
    }
};

TEST(ServerList, TabsFilterAndSortTheServers)
{
    MenuRig rig;
    rig.ShowServers();
    EXPECT_THAT(rig.Names<ServerEntry>("server.server"), ElementsAre("Sunny Bay", "Palm Point"));
    rig.Click("battle");
    EXPECT_THAT(rig.Names<ServerEntry>("server.server"), ElementsAre("High Stakes", "Summit"));
    rig.Click("special");
    // Summit has both flags, so it is listed under battle and again here, while High Stakes drops
    // out.
    EXPECT_THAT(rig.Names<ServerEntry>("server.server"), ElementsAre("Summit"));

    // A current server that belongs to no tab must not leave rows that point into the old list.
    rig.Game().lobby.currentServer.flags = ServerEntry::kRookiesOnly;
    rig.ReceiveList(FromLogin::ServerList, std::vector{MakeServer("Peak", 9, ServerEntry::kSpecial)});
    // The second list has replaced the first, so a row kept from before would have its name read
    // from an entry that is gone.
    EXPECT_THAT(rig.Names<ServerEntry>("server.server"), ElementsAre("Peak"));
    EXPECT_THAT(rig.MissingContent(), IsEmpty());
}

TEST(ServerList, AChoiceConnectsAfterThreeSecondsAndLeadsToTheMenu)
{
    MenuRig rig;
    rig.Game().lobby.currentServer.name = "Sunny Bay"; // as after the making of a character
    rig.ShowServers();
    // Row 1 is Palm Point. It is refused with 100 places left, so a server counts as full before
    // its capacity is reached.
    rig.ClickRow("server.server", 1);
    EXPECT_EQ(rig.TakeNotice(), "This server is full.");

    rig.ClickRow("server.server", 0);
    EXPECT_EQ(rig.Game().server.game.port, 20201u);
    // After 2 seconds the link must still be down, and after 3.5 in all it must be up, which puts
    // the three seconds in between.
    rig.Skip(2);
    EXPECT_FALSE(IsLinkUp(Link::Game));
    rig.Skip(1.5f);
    EXPECT_TRUE(IsLinkUp(Link::Game));

    TellLobby<LM_GS_LOGIN_STATE>(GameLoginStatus::Accepted);
    // The acceptance does not turn the page at once: 1.5 seconds later the server page is still
    // there, and after 2.5 the menu has taken its place.
    rig.Skip(1.5f);
    EXPECT_TRUE(IsPageShown(Page::kServer));
    rig.Skip(1);
    EXPECT_TRUE(IsPageShown(Page::kTop));
    EXPECT_FALSE(rig.Shows("server.general"));
    EXPECT_FALSE(rig.Manager().HasOpenForm());
}

TEST(ServerList, ASilentServerCanBeGivenUpAfterFifteenSeconds)
{
    MenuRig rig;
    rig.ShowServers();
    rig.ClickRow("server.server", 0);
    // Nothing answers here. At 14 seconds the button is still locked, and at 15.5 it can be
    // pressed.
    rig.Skip(14);
    EXPECT_FALSE(rig.Find("login_gs.cancel").IsEnabled());
    rig.Skip(1.5f);
    rig.Open("login_gs.cancel");
    EXPECT_TRUE(IsPageShown(Page::kLogin));
    EXPECT_TRUE(rig.Find("login.id").HasFocus());
    // The text goes to whichever control has the focus, so this shows that the log-in page can be
    // used again without a click.
    rig.Type("bo");
    EXPECT_EQ(rig.TextOf("login.id"), "bo");
}

TEST(ServerList, TheQuitDialogOffersNoServerOnTheServerPage)
{
    MenuRig rig;
    rig.ShowServers();
    rig.Open("quit");
    EXPECT_FALSE(rig.Find("quit.server").IsEnabled());
    rig.Click("quit.exit");
    EXPECT_TRUE(GetAppState().quitRequested);
}

TEST(RankingBox, ClosesOnceConnectedAndMayBeCancelledAtOnceIfNot)
{
    MenuRig rig;
    rig.ShowMenu();
    TellLobby<LM_RS_LOGIN>();
    rig.Settle();
    EXPECT_FALSE(rig.Find("login_gs.cancel").IsEnabled());
    rig.Skip(3);
    EXPECT_FALSE(rig.Manager().HasOpenForm());

    // The box is opened a second time, now for the failure. Its cancel button must be free after
    // one second, not after the fifteen that a silent game server takes.
    TellLobby<LM_RS_LOGIN>();
    GetServerLinks().CallConnectionArg(Link::Ranking, LinkEvent::Step); // on to the greeting, without a connection
    rig.Skip(1);
    EXPECT_THAT(rig.TextOf("login_gs.message"), HasSubstr("cannot be reached"));
    EXPECT_TRUE(rig.Find("login_gs.cancel").IsEnabled());
}

TEST(CreatePage, OnlyAConfirmedChoiceMakesTheCharacter)
{
    MenuRig rig;
    rig.Game().user.info.appearance = UserInfoBlock::kFemale;
    rig.ShowPage(Page::kCreate);
    EXPECT_EQ(rig.TextOf("char"), "Mia");
    rig.Click("hairprev");
    rig.Skip(1);
    rig.Click("shirtnext");
    EXPECT_EQ(rig.TextOf("hair"), "Hair colour 3");
    EXPECT_EQ(rig.Game().GetCurrentEquip().shirtColour, 1);

    rig.Open("create");
    // Escape answers the question with no. The wait after it gives a packet sent late the time to
    // show up before the list is found empty.
    rig.Tap(Key::kEscape);
    rig.Skip(1.5f);
    EXPECT_THAT(rig.TakeSent(), IsEmpty());

    rig.Open("create");
    rig.Click("information_large.ok");
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToLogin::CreateCharacter, {1, 0, 0, 4, 0x12}}}));
    // No answer from the server has been received at this point, so the page changes on the
    // request alone.
    EXPECT_TRUE(IsPageShown(Page::kServer));
    EXPECT_THAT(rig.MissingContent(), IsEmpty());
}

TEST(CreatePage, TheDescriptionHoldsOnlyTheCharactersOwnText)
{
    MenuRig rig;
    rig.ShowPage(Page::kCreate);
    const std::string description = rig.TextOf("desc");
    // Without this check, two empty texts would pass for equal at the end of the test.
    ASSERT_FALSE(description.empty());

    // As a layout whose field has a caption of its own leaves it when the figure fills it.
    rig.Lobby().AddEvents(&rig, Page::kCreate).Created("warning", [&rig] {
        const FrWnd::Children& controls = rig.Desktop().GetChildren();
        // The search runs from the back, so that of two fields with this name the one added last
        // is taken. It must find one, and a control that is no FrEdit would make the cast below
        // throw.
        const auto field =
            std::find_if(controls.rbegin(), controls.rend(), [](const auto& c) { return c->GetName() == "desc"; });
        dynamic_cast<FrEdit&>(**field).SetLineText(1, "stale");
    });
    rig.ShowPage(Page::kCreate);
    EXPECT_EQ(rig.TextOf("desc"), description);
}

TEST(MainMenu, EntersTheChannelThatWasPickedEvenIfTheListChangesMeanwhile)
{
    MenuRig rig;
    rig.ShowMenu();
    rig.Open("gameplay");
    EXPECT_THAT(rig.Names<Channel>("channel.channel"), ElementsAre("Rookies", "Free Play"));
    rig.ClickRow("channel.channel", 0);
    EXPECT_THAT(rig.TakeNotice(), HasSubstr("Rookies only"));

    // Two clicks on the same row must give a single request, with the id 6 of Free Play.
    rig.ClickRow("channel.channel", 1);
    rig.ClickRow("channel.channel", 1);
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::EnterChannel, {6}}}));
    EXPECT_THAT(rig.MissingContent(), IsEmpty());

    // Free Play is gone from the list before the server confirms the entry. The name expected
    // below can therefore come only from what was kept at the time of the pick, not from a row or
    // an index.
    rig.ReceiveList(FromGame::ChannelList, std::vector{kChannels[0]});
    TellLobby<LM_CHANNEL_ENTERED>();
    EXPECT_EQ(rig.Game().lobby.currentChannel.name.View(), "Free Play");
    EXPECT_FALSE(rig.Shows("channel.channel"));
}

TEST(MainMenu, OffersWhatTheKindOfServerAllows)
{
    MenuRig rig;
    rig.ShowMenu();
    rig.Open("30s");
    EXPECT_THAT(rig.Names<Channel>("channel.channel"), ElementsAre("Open Cup", "Free Play"));

    rig.Game().user.stats.level = 0;
    rig.ShowMenu();
    EXPECT_FALSE(rig.Find("30s").IsEnabled());

    rig.ShowMenu(ServerEntry::kLadder);
    EXPECT_FALSE(rig.Shows("gameplay"));
    rig.Open("30s");
    // On a ladder server the button asks for no choice: it enters the first channel of the list,
    // id 4, and makes it the current one without waiting for an answer.
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::EnterChannel, {4}}}));
    EXPECT_EQ(rig.Game().lobby.currentChannel.name.View(), "Rookies");
}

TEST(MainMenu, ExplainsTheButtonOnWhichThePointerRests)
{
    MenuRig rig;
    rig.ShowMenu(ServerEntry::kBattle);
    rig.MoveTo(rig.Find("30s").GetScreenRect().Centre());
    rig.Skip(1.5f);
    EXPECT_THAT(rig.TextOf("helptext"), HasSubstr("stake"));
    EXPECT_EQ(rig.Find("helpimg").GetPosition(), (Vec2{2, 408}));
    rig.MoveTo({5, 100});
    EXPECT_FALSE(rig.Shows("helptext"));
}

TEST(MainMenu, EscapeLeadsToAnotherServerOrToTheLogIn)
{
    MenuRig rig;
    rig.ShowMenu();
    rig.Tap(Key::kEscape);
    rig.Settle();
    rig.Open("quit.server");
    EXPECT_EQ(rig.TakeSent(), Sent{{ToGame::RequestServerList}});
    // The list now comes over the game link, because the request went there. Its layout is the one
    // the log-in server uses.
    rig.ReceiveList(FromGame::ServerList, kServers);
    rig.ClickRow("server.server", 0);
    EXPECT_FALSE(rig.Manager().HasOpenForm()) << "the current server needs no new log-in";
    EXPECT_TRUE(IsLinkUp(Link::Game));

    rig.Open("quit");
    rig.Open("quit.logout");
    EXPECT_TRUE(IsPageShown(Page::kLogin));
    EXPECT_FALSE(IsLinkUp(Link::Game) || IsLinkUp(Link::Login));
}

TEST(ChannelDialog, TheArrowKeysTurnThePagesAndStopAtTheEnds)
{
    MenuRig rig;
    rig.ShowMenu();
    rig.Open("gameplay");
    // Taps once for every page there may be, which is more than enough to reach the end from
    // anywhere. The surplus taps would show a dialog that wraps round.
    const auto turn = [&rig](int key) {
        for (size_t page = 0; page < kMaxPicturePages; ++page)
            rig.Tap(key);
        return std::pair(rig.Find("channel.prev").IsEnabled(), rig.Find("channel.next").IsEnabled());
    };
    EXPECT_EQ(turn(Key::kLeft), std::pair(false, true));
    EXPECT_EQ(turn(Key::kRight), std::pair(true, false));
    EXPECT_TRUE(rig.Shows("channel.view"));
}

TEST(ChannelDialog, StaysOpenWithoutAPictureAndFindsTheShopIcons)
{
    MenuRig rig;
    rig.ShowMenu();
    // The first page names a picture that is not in the folder. The second has an icon for item 77
    // at 100, 50 within the picture.
    rig.Folder().Write("pages.ini", "lost.jpg\nposter_welcome.jpg (77 100 50)\n");
    auto* dialog = CreateDialog<FrChannelDlg>(&rig.Lobby(), "channel", rig.Game());
    dialog->LoadPages("pages.ini");
    ItemTypeId chosen = 0;
    dialog->Open([&] { chosen = dialog->GetChosenItem(); }, FrOpen::kNone);
    rig.Settle();

    // Two pages are listed, so the ninth row has none. The dialog must stay on the first, as one
    // step forward then reaches the icon.
    rig.ClickRow("channel.num", 8);
    EXPECT_TRUE(rig.Shows("channel.channel"));
    EXPECT_FALSE(rig.Shows("channel.view"));
    rig.Click("channel.next");
    const Vec2 icon = rig.Find("channel.view").GetPosition() + Vec2{100, 50};
    rig.ClickAt(icon + Vec2{0, 5});
    EXPECT_EQ(chosen, 0u) << "the edge does not count";
    rig.Skip(1);
    rig.ClickAt(icon + Vec2{5, 5});
    EXPECT_EQ(chosen, 77u);
}

} // namespace

TEST(MainMenu, TheTrainingDialogSetsUpThePracticeItOffersAndTellsTheServerOnlyOfAPracticeAlone)
{
    struct Case {
        size_t row;
        PlayType playType;
        GameMode mode;
        uint8_t holeCount;
        uint8_t lastHole;
        Sent sent;
    };
    const Case cases[] = {
        {0, PlayType::Online, GameMode::CaddieLessons, 1, 0, {}},
        {1, PlayType::Practice, GameMode::Stroke, kCourseHoles, kCourseHoles, {{ToGame::StartPractice, {0}}}},
    };
    for (const Case& c : cases) {
        MenuRig rig;
        rig.ShowMenu();
        // Leftovers of an earlier round, each unlike what the dialog should set, so that a setting
        // it forgets to replace is noticed. The reference stays tied to the rig's own game, so the
        // checks below read the state after the click.
        RoundSettings& round = rig.Game().round;
        round.holeOrder.fill(7);
        round.holeCount = 3;
        round.shotTimeMs = 40'000;
        round.weather = Weather::Rain;
        rig.Open("TOPPAGE.training");
        ASSERT_EQ(rig.Find<FrListBox>("training.training").GetItems().size(), 2u);
        rig.ClickRow("training.training", c.row);
        EXPECT_EQ(rig.TakeSent(), c.sent) << c.row;
        EXPECT_EQ(round.playType, c.playType);
        EXPECT_EQ(round.mode, c.mode);
        EXPECT_EQ(round.holeCount, c.holeCount);
        EXPECT_EQ(round.holeOrder[0], 1) << "from the first hole";
        // With one hole the order is 1 followed by zeros; with the full course it runs 1, 2 and on
        // to kCourseHoles in the last place. A 7 would be left from before.
        EXPECT_EQ(round.holeOrder[1], c.holeCount > 1 ? 2 : 0);
        EXPECT_EQ(round.holeOrder[kCourseHoles - 1], c.lastHole);
        EXPECT_EQ(round.shotTimeMs, 0u);
        EXPECT_EQ(round.weather, Weather::Fine);
        EXPECT_FALSE(rig.Shows("training.training"));
    }
}
