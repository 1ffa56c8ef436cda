/*
 * Drives the lobby's chat panel with simulated keys, clicks and lobby messages, then checks the
 * packets sent, the text in the controls and the chat lines kept in the game state. Each test
 * builds its own rig and works on that alone. Outgoing lines are typed through Say and compared
 * with packets built by Line, while incoming packets are written by hand and fed to the rig, which
 * puts them through the same handling as the lobby's other traffic.
 */
#include "community/chat/chat_targets.h"
#include "lobby/room_list/channel_rig.h"
#include "net/packet_writer.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/edit.h"
#include "ui/manager.h"

#include <gtest/gtest.h>

namespace {

// Names no control, so the chat line must already be taking the keys. The frame after Enter runs
// before the caller looks at what was sent.
void Say(LobbyRig& rig, std::string_view text)
{
    rig.Type(text);
    rig.Tap(Key::kEnter);
    rig.Frame();
}

// Both kinds of chat packet have one layout, a name and then the text. The name is the player's
// own for Chat but the receiver's for Whisper.
SentPacket Line(ToGame id, std::string_view name, std::string_view text)
{
    ByteWriter payload;
    payload.WriteString(name);
    payload.WriteString(text);
    return {id, payload.Take()};
}

TEST(ChatPanel, SendsToEverybodyOrTheChosenNameAndRefusesTheOwn)
{
    LobbyRig rig;
    rig.EnterRoom();
    Say(rig, "hi");
    EXPECT_EQ(rig.TakeSent(), (Sent{Line(ToGame::Chat, "Alice", "hi")}));
    EXPECT_EQ(rig.TextOf("chatinput"), "");

    TellLobby<LM_WHISPER_TO>("Bruno");
    Say(rig, "psst");
    EXPECT_EQ(rig.TakeSent(), (Sent{Line(ToGame::Whisper, "Bruno", "psst")}));
    EXPECT_EQ(rig.Find<FrEdit>("chatinput").GetLook().textColour, 0xFFCF67FF);

    // Alice is the player's own name, so the line is dropped instead of sent, and the target falls
    // back to the one for everybody.
    TellLobby<LM_WHISPER_TO>("Alice");
    Say(rig, "me");
    EXPECT_EQ(rig.TakeSent(), Sent{});
    EXPECT_EQ(rig.TextOf("chattarget"), "To all");
    EXPECT_TRUE(rig.TextOf("chatview").ends_with("Back to \"To all\"."));
}

TEST(ChatPanel, TheEmoticonChooserPutsItsPickAtTheChatLinesCaret)
{
    ChannelRig rig;
    rig.Type("hi  there");
    // The text has nine characters, so six steps back from its end leave the caret at index 3,
    // between the two blanks.
    for (int step = 0; step < 6; ++step)
        rig.Tap(Key::kLeft);
    TellLobby<LM_OPEN_EMOTICONS>();
    rig.Settle();
    ASSERT_NE(rig.Manager().FindVisibleControl("emoticon.list"), nullptr);
    rig.ClickRow("emoticon.list", 0);
    rig.Settle();
    EXPECT_EQ(rig.Manager().FindVisibleControl("emoticon.list"), nullptr);
    const std::string line = rig.TextOf("chatinput");
    EXPECT_TRUE(line.starts_with("hi (") && line.ends_with(") there")) << line;
    EXPECT_TRUE(rig.Find("chatinput").HasFocus());
}

TEST(ChatPanel, ClearingTheWhisperNamesKeepsTheFixedTargets)
{
    LobbyRig rig;
    rig.EnterRoom();
    // A name is added first, so that the reset has something to remove.
    TellLobby<LM_CHAT_TARGET_ADD>("Bruno");
    TellLobby<LM_CHAT_TARGETS_RESET>();
    Say(rig, "hi");
    EXPECT_FALSE(HasRecentChatTargets(rig.Game()));
    EXPECT_EQ(GetPrevChatTarget(rig.Game(), "Bruno"), "To all");
}

TEST(ChatPanel, PageKeysWalkThroughTheSentLines)
{
    LobbyRig rig;
    rig.EnterRoom();
    rig.Game().chat.sentLines = {"one", "two"};
    // The walk begins below the newest line. Going up stops at the oldest line, and going down
    // past the newest empties the input again.
    const struct {
        int key;
        const char* text;
    } steps[] = {
        {Key::kPageDown, ""},  {Key::kPageUp, "two"},   {Key::kPageUp, "one"},
        {Key::kPageUp, "one"}, {Key::kPageDown, "two"}, {Key::kPageDown, ""},
    };
    for (const auto& step : steps) {
        rig.Tap(step.key);
        EXPECT_EQ(rig.TextOf("chatinput"), step.text) << "step " << &step - steps;
    }
}

TEST(ChatPanel, PageDownWalksThroughTheTargetsBeforeAnyWhisper)
{
    LobbyRig rig;
    rig.EnterRoom(2, GameMode::TeamTournament);
    // The targets are asked from the same functions that the panel's keys should follow, so the
    // test does not depend on the names a team room offers.
    const std::string first(GetPrevChatTarget(rig.Game(), GetPrevChatTarget(rig.Game(), "")));
    const std::string second = GetNextChatTarget(rig.Game(), first);
    ASSERT_NE(second, "");

    auto& target = rig.Find<FrEdit>("chattarget");
    target.SetLineText(1, first);
    target.SetFocus();
    rig.Frame();
    rig.Tap(Key::kPageDown);
    EXPECT_EQ(rig.TextOf("chattarget"), second);
}

TEST(ChatPanel, ARoomKeepsItsLinesAndTheWindowItsSizeOverAPageChange)
{
    LobbyRig rig;
    rig.EnterRoom();
    const Rect small = rig.Find("chatview").GetScreenRect();
    TellLobby<LM_CHAT_LINE>("Good luck", kWhite);
    rig.Click("chatwndbtn");
    rig.ShowPage("gameroom");
    EXPECT_EQ(rig.TextOf("chatview"), "Good luck");
    // The window grows upwards: its top rises by 200 and its height gains 200, so the bottom edge
    // stays where it was.
    EXPECT_EQ(rig.Find("chatview").GetScreenRect(), (Rect{small.x, small.y - 200, small.width, small.height + 200}));
    rig.Click("chatwndbtn");
    EXPECT_EQ(rig.Find("chatview").GetScreenRect(), small);

    // Leaving for the room list ends the room, and its lines must not turn up in the next one.
    rig.ShowPage("roomlist");
    EXPECT_EQ(rig.Game().lobby.currentRoom.mode, GameMode::NoRoom);
    rig.EnterRoom();
    EXPECT_EQ(rig.TextOf("chatview"), "");
}

TEST(ChatPanel, AGameRoomKeepsEachLineThatItShowsOnce)
{
    LobbyRig rig;
    rig.EnterRoom();
    CPacketWriter chat(FromGame::Chat);
    chat.WriteU8(0);
    chat.WriteString("Bruno");
    chat.WriteString("hello");
    rig.Receive(chat);
    CPacketWriter whisper(FromGame::Whisper);
    whisper.WriteU8(1);
    whisper.WriteString("Bruno");
    whisper.WriteString("psst");
    rig.Receive(whisper);
    CPacketWriter notice(FromGame::ServerNotice);
    notice.WriteString("Closing soon");
    rig.Receive(notice);
    rig.Settle();

    std::vector<std::string> kept;
    for (const ChatHistoryLine& line : rig.Game().chat.history)
        kept.push_back(line.text);
    // Three packets must give exactly three kept lines, so one stored twice on its way to the view
    // fails here. A '\b' parts the names from the text, and a server notice has neither.
    EXPECT_EQ(kept, (std::vector<std::string>{"Bruno : \bhello", "Bruno>Alice : \b'psst'", "Closing soon"}));
}

} // namespace
