/*
 * Drives the chat filter from typed line to packet: escaping, censoring, the two kinds of ban, the
 * memory of sent lines and the judging of nicknames. The bans depend on the clock, which Say moves
 * forward before it sends, so the milliseconds passed to it are part of what is tested. The last
 * tests need no fixture: they classify moods and read word lists from zip archives built in
 * memory.
 */
#include "chat_fixture.h"
#include "devkit/formats/zip_writer.h"
#include "platform/log.h"
#include "support/common/damage.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using ChatFilter = ChatFixture;

TEST_F(ChatFilter, SendsToEverybodyOneOrTheTeam)
{
    Say("   ");
    Say("it's \"on\";");
    // The direct calls below bypass Say, so the clock is moved by hand to keep the lines from
    // counting as quick ones.
    app.Step(1000);
    filter->SendChatLobby("psst", "Bobby", false);
    app.Step(1000);
    // The team flag wins over the name: the line goes out as packet 126 and Bobby is not in it.
    filter->SendChatLobby("go", "Bobby", true);
    // The blank line sends nothing. Quotes and semicolons travel as control bytes: ' as 19, \" as
    // 18 and ; as 17. The length before the text, 10, counts the escaped characters as one byte.
    EXPECT_THAT(TakePackets(),
                ElementsAre("5:[5][0]Alice[10][0]it[19]s [18]on[18][17]", "75:[5][0]Bobby[4][0]psst", "126:[2][0]go"));
    // Passing false turns the control bytes back into the characters.
    EXPECT_EQ(CChatFilter::EscapeQuotes("\x11\x12\x13", false), ";\"'");
}

TEST_F(ChatFilter, CensorsOnlyTheLettersOfForbiddenWords)
{
    // Blanks and punctuation inside a word do not hide it and are kept, but a foreign letter does
    // break it, as in daxrn. Bytes above 127 pass unchanged, also right before a censored word.
    // That last literal is split because d and a are hex digits and would otherwise be read as
    // part of the \xC1 escape.
    const struct {
        std::string typed, sent;
    } cases[] = {
        {"DaRn it", "**** it"},
        {"d.a r-n, heck", "*.* *-*, ****"},
        {"ddarn dar", "d**** dar"},
        {"daxrn", "daxrn"},
        {"\xC1gua a\xE7\xE3o \xB0\xA1", "\xC1gua a\xE7\xE3o \xB0\xA1"},
        {"\xC1"
         "darn",
         "\xC1****"},
    };
    for (const auto& c : cases) {
        std::string text = c.typed;
        // The result tells whether the text was changed.
        EXPECT_EQ(filter->CensorText(text), c.typed != c.sent) << c.typed;
        EXPECT_EQ(text, c.sent);
    }
}

TEST_F(ChatFilter, BansTheThirdQuickLineForAMinute)
{
    // A gap of 1000 ms is not quick, one of 999 is. Five slow lines and two quick ones go out,
    // which makes 7 packets, and the third quick one starts the ban.
    for (int line = 0; line < 5; ++line)
        Say("slow", 1000);
    Say("1", 999);
    Say("2", 999);
    EXPECT_THAT(TakePackets(), SizeIs(7));

    Say("3", 999);
    // Exactly 60000 ms after its start the ban still holds; one millisecond later the next line
    // passes.
    Say("still banned", 60000);
    EXPECT_THAT(TakePackets(), IsEmpty());
    EXPECT_THAT(TakeMessages(),
                ElementsAre(Notice("(알림)채팅도배 벌칙에 걸리셨습니다."_ko), Notice("(알림)1분간 채팅금지입니다."_ko),
                            Notice("(알림)1분간 채팅 금지중입니다"_ko)));

    Say("free", 1);
    // This is a quick line again, and it passes because the count began anew after the ban.
    Say("and counted afresh", 1);
    EXPECT_THAT(TakePackets(), SizeIs(2));
}

TEST_F(ChatFilter, BansTheFifthBadLineAndTellsTheRound)
{
    EnterRound();
    for (int line = 0; line < 4; ++line)
        Say("heck");
    EXPECT_EQ(TakePackets(), Lines(4, "5:[5][0]Alice[4][0]****"));

    // The fifth bad line is not sent at all; packet 121 with 1 goes out in its place.
    Say("heck");
    app.Step(60000);
    filter->EndBanIfExpired();
    EXPECT_THAT(TakePackets(), ElementsAre("121:[1]"));
    EXPECT_THAT(game.chat.history, SizeIs(2));

    app.Step(1);
    // The second call must add nothing: the end of the ban is reported once.
    filter->EndBanIfExpired();
    filter->EndBanIfExpired();
    EXPECT_THAT(TakePackets(), ElementsAre("121:[0]"));
}

TEST_F(ChatFilter, LetsAPrivilegedUserSayAnythingAtAnySpeed)
{
    game.user.info.flags.bits = 4;
    // Six lines, 1 ms apart, exceed both the limit of quick lines and that of bad ones. They go
    // out uncensored, and the semicolon is not escaped either.
    for (int line = 0; line < 6; ++line)
        Say("heck;", 1);
    EXPECT_EQ(TakePackets(), Lines(6, "5:[5][0]Alice[5][0]heck;"));
}

TEST_F(ChatFilter, KeepsTheLastTwentyDistinctLines)
{
    for (int line = 0; line < 20; ++line)
        Say(std::to_string(line));
    // Repeating 0 moves it to the end instead of adding it twice, so 1 becomes the oldest line.
    // The unknown command is remembered too and pushes 1 out, which leaves 2 in front.
    Say("0");
    Say("/unknown");
    ASSERT_THAT(game.chat.sentLines, SizeIs(20));
    EXPECT_EQ(game.chat.sentLines.front(), "2");
    EXPECT_THAT(Lines(game.chat.sentLines.end() - 2, game.chat.sentLines.end()), ElementsAre("0", "/unknown"));
}

TEST_F(ChatFilter, JudgesNicknames)
{
    const struct {
        const char* nickname;
        const char* complaint; ///< A part of it.
    } refused[] = {
        {"", "입력해"_ko},
        {"abc", "4 - 16"},
        {"abcdefghijklmnopq", "4 - 16"},
        {"a bc", "공백문자"_ko},
        {"Jo\xE3o", "없는 문자"_ko},
        {"\xC1gua", "없는 문자"_ko},
        {"zELVO", "단어입니다"_ko},
        {"xA.d-min", "단어를 포함"_ko},
    };
    for (const auto& c : refused)
        EXPECT_THAT(filter->IsNickAllowed(c.nickname), HasSubstr(c.complaint)) << c.nickname;
    // A null result means that the name is allowed. The Korean name has three characters but
    // passes the minimum of 4, since the length counts bytes. Zelvo2 passes because Zelvo is
    // forbidden just as a whole name.
    for (const char* nickname : {"abcd", "abcdefghijklmnop", "Zelvo2", "골프왕"_ko})
        EXPECT_EQ(filter->IsNickAllowed(nickname), nullptr) << nickname;

    std::string title = "Zelvo's cup";
    // The check also escapes the text it is given, so the caller's string changes.
    EXPECT_TRUE(filter->HasNickWord(title));
    EXPECT_EQ(title, "Zelvo\x13s cup");

    // This bit lifts the ban on forbidden words, but not the rule against blanks.
    game.user.info.flags.bits = 0x10;
    EXPECT_EQ(filter->IsNickAllowed("admin"), nullptr);
    EXPECT_NE(filter->IsNickAllowed("ad min"), nullptr);
}

TEST(ChatMood, IsThatOfTheFirstGroupWithASign)
{
    // The order of the groups decides, not the place in the text: the happy sign wins although the
    // sad one comes first.
    EXPECT_EQ(CChatFilter::ClassifyMood("T_T but ^^"), kMoodHappy);
    EXPECT_EQ(CChatFilter::ClassifyMood("-_-+ orz"), kMoodSad);
    EXPECT_EQ(CChatFilter::ClassifyMood("아 짜증"_ko), kMoodAngry);
    EXPECT_EQ(CChatFilter::ClassifyMood("otl"), kNoMood);
}

/// A member of a nickname list with one record, the whole name "A", whatever its count says.
Bytes NickMember(uint8_t countTopByte)
{
    // The bytes are stored inverted, so 0xFF stands for 0. The four count bytes read as 1 plus the
    // given top byte, low byte first; a top byte of 0x7F gives 0x7F000001 records where one is
    // present. In the 31-byte record, 0xFE is the whole-name mark 1 and 0xBE is 0x41, the letter
    // A.
    Bytes member(4 + 31, 0xFF);
    member[0] = 0xFE;
    member[3] = static_cast<uint8_t>(~countTopByte);
    member[4] = 0xFE;
    member[5] = 0xBE;
    return member;
}

TEST(WordListFile, IsItsLastMemberAndMustHoldWhatItCounts)
{
    // The member \"old\" is a valid list with a count of 0, so finding one word proves that the
    // last member was read.
    const Bytes file = MakeZip({{"old", Bytes(4, 0xFF)}, {"new", NickMember(0)}});
    const std::optional<WordList> words = ReadWordList(file, WordListKind::Nick, "nick.bin");
    ASSERT_TRUE(words && words->size() == 1);
    EXPECT_TRUE(words->front().wholeNameOnly && words->front().text == u"A");

    LogRecorder log;
    EXPECT_FALSE(ReadWordList(MakeZip({{"wild", NickMember(0x7F)}}), WordListKind::Nick, "nick.bin"));
    EXPECT_EQ(log.Count("nick.bin"), 1);

    DriveDamage(file, [](const Bytes& bytes) { ReadWordList(bytes, WordListKind::Nick, "nick.bin"); });
    // Here the list itself is damaged and then packed into an intact archive, so that the damage
    // gets past the zip reader to the code that reads the records.
    DriveDamage(NickMember(0), [](const Bytes& bytes) {
        ReadWordList(MakeZip({{"m", bytes}}), WordListKind::Nick, "nick.bin");
    });
}

} // namespace
