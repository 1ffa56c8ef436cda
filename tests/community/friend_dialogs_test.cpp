/*
 * Drives the add-friend and friend-information dialogs by clicks and checks what the user sees,
 * what goes to the game server and what the lobby's actor is told. A test opens a dialog on the
 * fixture's layout, clicks a button by its path, and then takes the recorded packets and actor
 * messages. Taking also empties the record, so the next comparison covers only what came since. A
 * closed dialog is recognised by a lookup of its path that throws.
 */
#include "community/friend_dialogs.h"
#include "user_info_fixture.h"

#include "base/byte_writer.h"
#include "net/packet_kinds.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

namespace {

// Writes the fields in argument order: whatever converts to a string view goes out through
// WriteString, the rest through Write. An enum and a text can so share one call, as in the friend
// request below.
Bytes Payload(auto... fields)
{
    ByteWriter out;
    (
        [&](const auto& field) {
            if constexpr (std::is_convertible_v<decltype(field), std::string_view>)
                out.WriteString(field);
            else
                out.Write(field);
        }(fields),
        ...);
    return out.Take();
}

std::string Notice(const char* text)
{
    return std::string("Lobby 35 ") + text;
}

} // namespace

class FriendDialogs : public UserInfoFixture {
protected:
    FrAddFriendDlg& OpenAddFriend()
    {
        FrAddFriendDlg* dialog = CreateDialog<FrAddFriendDlg>(&ui.Manager(), nullptr, "addfriend");
        dialog->Open(nullptr, FrOpen::kEscapeCancels);
        ui.Settle();
        return *dialog;
    }

    FrFriendInfoDlg& OpenFriendInfo(const FriendRecord& record)
    {
        FrFriendInfoDlg* dialog = CreateDialog<FrFriendInfoDlg>(&ui.Manager(), nullptr, "friend_info", data.game);
        // The record is set before the dialog opens, so the first settled frame already shows the
        // friend.
        dialog->SetFriend(record);
        dialog->Open(nullptr, FrOpen::kEscapeCancels);
        ui.Settle();
        return *dialog;
    }

    std::string Line(std::string_view path) { return ui.Find<FrEdit>(path).GetLineText(); }
};

TEST_F(FriendDialogs, ACheckNeedsAnIdAndEmptiesTheNicknameUntilTheAnswer)
{
    FrAddFriendDlg& dialog = OpenAddFriend();
    EXPECT_EQ(Line("addfriend.nick"), std::string("<확인 안됨>"_ko));
    ui.Click("addfriend.check");
    EXPECT_EQ(TakeActorMessages(), Lines{Notice("친구의 아이디를 넣어주세요"_ko)});
    EXPECT_EQ(TakeSent(), Sent{});
    EXPECT_EQ(Line("addfriend.nick"), "") << "emptied by the check";

    dialog.SetId("robin_id");
    ui.Wait(1.5f);
    ui.Click("addfriend.check");
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::LookUpUser, Payload(std::string_view("robin_id"))}}));
    EXPECT_EQ(TakeActorMessages(), Lines{"Lobby 2"});
    // SetNick plays the part of the server's answer, since the fixture's server only listens.
    dialog.SetNick("robin");
    EXPECT_EQ(Line("addfriend.nick"), "robin");
}

TEST_F(FriendDialogs, OkSendsTheRequestWithoutACheckButNotWithoutAnId)
{
    FrAddFriendDlg& dialog = OpenAddFriend();
    ui.Click("addfriend.ok");
    EXPECT_EQ(TakeActorMessages(), Lines{Notice("친구의 아이디를 넣어주세요"_ko)});
    EXPECT_EQ(TakeSent(), Sent{});
    ASSERT_NO_THROW(ui.Find("addfriend")) << "the dialog stays";

    dialog.SetId("robin_id");
    ui.Wait(1.5f);
    ui.Click("addfriend.ok");
    ui.Settle();
    EXPECT_EQ(TakeSent(), (Sent{{ToGame::Friends, Payload(FriendRequest::Add, std::string_view("robin_id"))}}));
    EXPECT_THROW(ui.Find("addfriend"), std::runtime_error) << "closed";
}

TEST_F(FriendDialogs, TheFriendOnAnotherServerAndTheIgnoreButton)
{
    // The ids 11 and 2 match those in the friend's record below; the dialog turns them into the
    // names Highland and Free play.
    ServerEntry highland;
    highland.name = "Highland";
    highland.serverId = 11;
    game.lobby.servers = {highland};
    LobbyChannelEntry channel;
    channel.name = "Free play";
    channel.channelId = 2;
    game.lobby.channels = {channel};
    FriendRecord robin;
    robin.loginName = "robin_id";
    robin.nickname = "Robin";
    robin.serverId = 11;
    robin.channelId = 2;
    robin.flags = FriendRecord::kFemale | FriendRecord::kOnline | FriendRecord::kAccepted;
    // Two entries differ only in case, so a comparison without case would take out the wrong one
    // as well.
    game.chat.ignored = {"robin", "Robin", "sam"};

    OpenFriendInfo(robin);
    EXPECT_EQ(Line("friend_info.id"), "robin_id");
    EXPECT_EQ(Line("friend_info.nick"), "Robin");
    EXPECT_EQ(Line("friend_info.sex"), std::string("여"_ko));
    EXPECT_EQ(Line("friend_info.server"), "Highland");
    EXPECT_EQ(Line("friend_info.channel"), "Free play");
    // Reads the picture anew at each call, because a click swaps it: i59 while the name is
    // ignored, i58 once it is not.
    const auto ignoreImage = [&] { return ui.Find<FrButton>("friend_info.ignore").GetImage(FrButtonState::Normal); };
    EXPECT_EQ(ignoreImage(), Image("i59"));

    ui.Click("friend_info.ignore");
    EXPECT_EQ(game.chat.ignored, (std::vector<std::string>{"robin", "sam"})) << "only the exact name";
    EXPECT_EQ(ignoreImage(), Image("i58"));
    ui.Wait(1.5f);
    ui.Click("friend_info.ignore");
    EXPECT_EQ(game.chat.ignored, (std::vector<std::string>{"robin", "sam", "Robin"})) << "back, at the end";
    EXPECT_EQ(ignoreImage(), Image("i59"));

    ui.Click("friend_info.whisper");
    ui.Settle();
    EXPECT_EQ(TakeActorMessages(), Lines{"Lobby 55 Robin"});
    EXPECT_THROW(ui.Find("friend_info"), std::runtime_error) << "closed";
}

TEST_F(FriendDialogs, AFriendOnAnUnknownServerKeepsTheLayoutsTexts)
{
    FriendRecord robin;
    robin.loginName = "robin_id";
    // Neither id finds a name in the lobby's lists. The flags stay at their default, and without
    // kFemale the sex line reads as male.
    robin.serverId = 99;
    robin.channelId = 9;
    OpenFriendInfo(robin);
    EXPECT_EQ(Line("friend_info.server"), "");
    EXPECT_EQ(Line("friend_info.sex"), std::string("남"_ko));
}
