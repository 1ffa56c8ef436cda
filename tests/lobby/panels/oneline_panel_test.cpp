/*
 * Follows a one-line message from the request form through the server's queue answer to the
 * purchase, and checks where the strip stands and which input language the form shows. Each test
 * creates a rig and then a COneLineBoard, whose text, waiting count and rectangle the checks read.
 * Queue builds the server's answer, and TakeRequests gives what the panel sent in return.
 */
#include "community/oneline_board.h"
#include "engine/core/devices/input_devices.h"
#include "net/packet_writer.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/area.h"
#include "ui/manager.h"

#include <gtest/gtest.h>

namespace {

// The wait is given in milliseconds, while the form shows it in minutes.
CPacketWriter Queue(uint16_t waiting, uint32_t waitingMs)
{
    CPacketWriter packet(FromGame::OneLineReservation);
    packet.WriteU16(waiting);
    packet.WriteU32(waitingMs);
    return packet;
}

/// What was sent but the channel's polls, which come with time.
Sent TakeRequests(LobbyRig& rig)
{
    Sent sent = rig.TakeSent();
    std::erase_if(sent,
                  [](const SentPacket& packet) { return packet.id == static_cast<uint8_t>(ToGame::PollChannel); });
    return sent;
}

TEST(OneLinePanel, ALineIsKeptAskedForAndBoughtOnlyWhenTheQueueHasRoom)
{
    LobbyRig rig;
    COneLineBoard board;
    rig.EnterChannel();
    rig.Game().user.stats.cookies = 20;
    ASSERT_GT(board.GetRect().width, 0.0f) << "the strip is copied from the room list's view";

    rig.Click("onelinebtn");
    rig.Settle();
    rig.Click("oneline_req.yes");
    rig.Settle();
    EXPECT_EQ(TakeRequests(rig), Sent{}) << "an empty line asks for nothing";
    EXPECT_EQ(rig.TakeNotice(), "There is nothing to send.");

    rig.Wait(1.0f); // two clicks in one place would be a double click
    rig.Click("onelinebtn");
    rig.Settle();
    rig.Click("oneline_req.chatinput");
    rig.Type("lessons tonight");
    rig.Click("oneline_req.yes");
    rig.Settle();
    // The reservation carries no text. The typed line stays with the board until the player agrees
    // to buy.
    EXPECT_EQ(TakeRequests(rig), (Sent{{ToGame::ReserveOneLine, {}}}));
    EXPECT_EQ(board.GetRequestText(), "lessons tonight");

    // With 1024 lines waiting the player gets a notice instead of the purchase form, yet the count
    // is stored all the same.
    ASSERT_TRUE(rig.Receive(Queue(1024, 0)));
    rig.Settle();
    EXPECT_NE(rig.TakeNotice().find("Too many lines"), std::string::npos);
    EXPECT_EQ(board.GetWaitingCount(), 1024);

    // One millisecond short of two minutes reads as 1 minute, since the division drops the rest:
    // 119999 / 60000 = 1.
    ASSERT_TRUE(rig.Receive(Queue(3, 119'999)));
    rig.Settle();
    EXPECT_NE(rig.TextOf("oneline_chkout.explain").find("about 1 minutes"), std::string::npos);
    rig.Click("oneline_chkout.yes");
    rig.Settle();
    ByteWriter line;
    line.WriteString("lessons tonight");
    EXPECT_EQ(TakeRequests(rig), (Sent{{ToGame::PostOneLine, line.Take()}}));
}

TEST(OneLinePanel, TheStripRisesWithTheLargeChatWindowOnEveryPage)
{
    LobbyRig rig;
    COneLineBoard board;
    rig.EnterRoom();
    // Looks the view up at each call, because a page change puts another page's control in its
    // place. The view itself does not rise; the board's rectangle is compared with the view's,
    // lifted by the given amount.
    const auto raised = [&](float by) {
        const Rect view = rig.Find("onelineview").GetScreenRect();
        return Rect{view.x, view.y - by, view.width, view.height};
    };
    EXPECT_EQ(board.GetRect(), raised(0));
    // Kept as a number, so that it can still be compared after the page has changed.
    const float buttonTop = rig.Find("onelinebtn").GetScreenRect().y;
    rig.Click("chatwndbtn");
    EXPECT_EQ(board.GetRect(), raised(200));
    rig.ShowPage("gameroom");
    EXPECT_EQ(board.GetRect(), raised(200)) << "a page made anew with the large window";
    EXPECT_EQ(rig.Find("onelinebtn").GetScreenRect().y, buttonTop - 200);
    rig.Click("chatwndbtn");
    EXPECT_EQ(board.GetRect(), raised(0));
}

TEST(OneLinePanel, AnOpenRequestShowsTheInputLanguageAsItChanges)
{
    LobbyRig rig;
    COneLineBoard board;
    rig.EnterChannel();
    VTextInput* textInput = InputDevices().textInput;
    ASSERT_NE(textInput, nullptr);
    rig.Click("onelinebtn");
    rig.Settle();
    const FrArea& language = rig.Find<FrArea>("oneline_req.language");
    const VDib* english = rig.Manager().GetImage("PANELS", "chat_eng");
    const VDib* korean = rig.Manager().GetImage("PANELS", "chat_kor");
    // The two pictures must differ, or the comparisons below would prove nothing.
    ASSERT_TRUE(english && korean && english != korean);
    EXPECT_EQ(language.GetImage(), english);

    // The form stays open throughout, so the picture has to follow the mode rather than be chosen
    // once on opening.
    textInput->SetEnglishMode(false);
    rig.Settle();
    EXPECT_EQ(language.GetImage(), korean);
    textInput->SetEnglishMode(true);
    rig.Settle();
    EXPECT_EQ(language.GetImage(), english);
}

} // namespace
