/*
 * Types slash commands through Say and compares what they cause: packets for the server, notices
 * for the player, or nothing. TakePackets and TakeMessages empty their records as they read them,
 * so a check sees what came since the last take. The command table shares one game state, so the
 * order of its rows matters; other tests change user flags, channel flags or the round before they
 * type.
 */
#include "chat_fixture.h"
#include "gamedata/lobby/lobby_state.h"

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

using ChatCommands = ChatFixture;

TEST_F(ChatCommands, SendTheirPacketsOrAnswerOrStaySilent)
{
    game.user.roomNumber = 12;
    game.lobby.currentServer.name = "Gull";
    game.lobby.currentChannel.name = "Free";
    const std::string longWord(200, 'x');
    // The room numbers 268 and 4294967308 are 256 + 12 and 2^32 + 12. Cut to 8 or 32 bits they
    // would turn into room 12, so they must get the usage line instead. The ignore rows build on
    // each other: Bobby can be allowed again because he was blocked two rows earlier, while Carol,
    // never blocked, gets no answer.
    const struct {
        std::string line, packet, answer;
    } cases[] = {
        {"/", "", ""},
        {"/nonsense", "", ""},
        {"/JOIN 12", "15:[12][0][0]", ""},
        {"/join 3 " + longWord, "15:[3][200][0]" + longWord, ""},
        {"/join", "", "/join [방번호] [비번방일경우 비번]"_ko},
        {"/join 268", "", "/join [방번호] [비번방일경우 비번]"_ko},
        {"/join 4294967308", "", "/join [방번호] [비번방일경우 비번]"_ko},
        {"/w Bobby   hi there", "75:[5][0]Bobby[8][0]hi there", ""},
        {"/w Bob hi", "", ""},
        {"/w aLICE hi", "", ""},
        {"/w Bobby  ", "", ""},
        {"/find " + longWord, "122:[200][0]" + longWord, ""},
        {"/identity", "106:[255][255][255][255][5][0]Alice", ""},
        {"/identity 0", "106:[0][0][0][0][5][0]Alice", ""},
        {"/identity 4 Bobby", "106:[4][0][0][0][5][0]Bobby", ""},
        {"/where", "", "현재 위치는 Gull Free 12번 방입니다."_ko},
        {"/unignore", "", ""},
        {"/ignore Bobby", "", "Bobby님의 대화를 차단합니다."_ko},
        {"/unignore Carol", "", ""},
        {"/unignore Bobby", "", "Bobby님의 대화를 허용합니다."_ko},
        {"/savechat", "", ""},
    };
    for (const auto& c : cases) {
        Say(c.line);
        EXPECT_EQ(TakePackets(), c.packet.empty() ? Lines() : Lines{c.packet}) << c.line;
        EXPECT_EQ(TakeMessages(), c.answer.empty() ? Lines() : Lines{Notice(c.answer)}) << c.line;
    }
    // The table must leave nobody blocked, since Bobby went in and out again.
    EXPECT_THAT(game.chat.ignored, IsEmpty());

    Say("/time");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("오후 0시 "_ko)));
}

TEST_F(ChatCommands, JoinDependsOnWhoAndWhereTheUserIs)
{
    // With these bits the request goes out as packet 103 instead of 15, and the typed password is
    // not in it.
    game.user.info.flags.bits = 0xE;
    Say("/join 5 secret");
    EXPECT_THAT(TakePackets(), ElementsAre("103:[5][0][0]"));

    game.lobby.currentChannel.flags = 0x80;
    Say("/join 5");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("래더채널"_ko)));
    // The channel flag stays set, so the answer about the running game also shows that it takes
    // precedence over the ladder one.
    EnterRound();
    Say("/join 5");
    EXPECT_THAT(game.chat.history.at(0).text, HasSubstr("게임중"_ko));
    EXPECT_THAT(TakePackets(), IsEmpty());
}

TEST_F(ChatCommands, ABannedWhisperIsRefusedAloudInTheLobby)
{
    for (int line = 0; line < 4; ++line)
        Say("/w Bobby hi", 10);
    EXPECT_THAT(TakeMessages(), testing::Contains(Notice("(알림)1분간 채팅 금지중입니다"_ko)));
}

TEST_F(ChatCommands, SaveTheChatLog)
{
    game.chat.history = {{"one"}, {"two"}};
    Say("/savechat");
    EXPECT_EQ(app.Folder().ReadText("history/chatting/chat000.txt"), "one\ntwo\n");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("history/chatting/chat000.txt")));
    // With -1 the function picks the number itself and returns it: 0 was taken by the command, so
    // 1 and 2 follow.
    EXPECT_EQ(CChatFilter::SaveChatHistory(game, -1, false), 1);
    EXPECT_EQ(CChatFilter::SaveChatHistory(game, -1, false), 2);
}

TEST_F(ChatCommands, RecordAFinishedTournament)
{
    game.SetGameMode(GameMode::Tournament);
    RoomPlayerRecord& player = game.room.players.emplace_back();
    player.nickname = "A_very_long_nickname";
    player.loginName = "al";
    player.rank = 2;
    player.scoreTotal = -3;
    player.zelTotal = 120;
    Say("/record");
    EXPECT_THAT(TakeMessages(), IsEmpty());

    player.status = RoomPlayerStatus::Left;
    Say("/record");
    const std::string text = app.Folder().ReadText("history/tournament/result001.txt");
    // The heading keeps the full nickname, while the table row below cuts it to 16 characters.
    EXPECT_THAT(text, StartsWith("방장 : A_very_long_nickname(al)\n\n"_ko));
    // The row opens with 0 although the rank is 2, because the player has left.
    EXPECT_THAT(text, HasSubstr("-\n  0    "));
    EXPECT_THAT(text, EndsWith("    A_very_long_nick     -3     120\n"));
}

} // namespace

namespace {

TEST_F(ChatCommands, GoOpensTheRoomOfMyRoomThatItNames)
{
    // An unknown place must not even request a task switch.
    Say("/go 어딘가"_ko);
    EXPECT_FALSE(tasks.IsSwitchPending()) << "no such place";
    Say("/go 선물함"_ko);
    EXPECT_TRUE(tasks.IsSwitchPending());
}

} // namespace
