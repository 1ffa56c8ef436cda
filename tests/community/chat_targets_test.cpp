/*
 * Tests the list of chat targets without any screen: Field stands in for the control that shows
 * the target, and RecordingFilter for the filter that would send the line. The game holds the
 * recent names and the fixed choices, and the functions under test pass the combined list to the
 * field. Recent names come first, oldest to newest, then the team and everybody.
 */
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_targets.h"
#include "gamedata/game_info.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

struct Field final : IChatTargetField {
    std::string GetTarget() const override { return shown; }
    void ShowTarget(std::string_view target) override { shown = target; }
    void SetChoices(const Names& targets) override { choices = targets; }

    std::string shown;
    Names choices;
};

// Notes which of the two sending routes was taken, with the text, the recipient and the team flag,
// so \"round hi > 1\" is a team line without a named recipient.
struct RecordingFilter final : IChatFilter {
    bool LoadWordLists() override { return true; }
    void FilterText(std::string_view text, std::string_view to, bool team) override
    {
        sent.push_back(FormatText("round %s >%s %d", text, to, team));
    }
    void SendChatLobby(std::string_view text, std::string_view to, bool team) override
    {
        sent.push_back(FormatText("lobby %s >%s %d", text, to, team));
    }
    void SetWhisperTarget(std::string_view) override {}
    bool HasNickWord(std::string&) const override { return false; }

    Names sent;
};

class ChatTargets : public testing::Test {
protected:
    // The fixed choices must be filled in first, since the lists expected below end with them.
    ChatTargets() { FillChatTargets(game, &field, kChatTargetTeam | kChatTargetEverybody); }

    const std::string everybody = "모두에게"_ko, team = "팀에게"_ko;
    CGameInfo game;
    Field field;
};

TEST_F(ChatTargets, TheEightNewestNamesAreKept)
{
    // The ninth name pushes out 1, the repeated 9 changes nothing, and 4 moves from the middle to
    // the end as the newest.
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "9", "4"})
        EXPECT_TRUE(AddRecentChatTarget(game, &field, name));
    // Adding names extends the choices but leaves the shown target alone.
    EXPECT_EQ(field.choices, (Names{"2", "3", "5", "6", "7", "8", "9", "4", team, everybody}));
    EXPECT_EQ(field.shown, everybody);

    ClearRecentChatTargets(game, &field);
    EXPECT_EQ(field.choices, (Names{team, everybody}));
}

TEST_F(ChatTargets, Neighbours)
{
    // Without recent names nothing stands before the team, and the answer is everybody.
    EXPECT_EQ(GetPrevChatTarget(game, team), everybody);
    AddRecentChatTarget(game, &field, "A");
    AddRecentChatTarget(game, &field, "B");

    const struct {
        std::string name, previous, next;
    } cases[] = {
        {"A", "A", "B"}, {"B", "A", team}, {team, "B", everybody}, {everybody, team, ""}, {"?", everybody, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrevChatTarget(game, c.name), c.previous);
        EXPECT_EQ(GetNextChatTarget(game, c.name), c.next);
    }
}

TEST_F(ChatTargets, ALineGoesToWhomTheFieldNames)
{
    game.SetChatFilter(std::make_unique<RecordingFilter>());
    game.user.info.nickname = "Myself";
    const auto send = [&](const std::string& target, bool direct) {
        field.shown = target;
        return SendChatLine(game, &field, "hi", direct);
    };
    EXPECT_TRUE(send("", true));
    EXPECT_TRUE(send("Anna", true));
    // A line to oneself is refused and does not reach the filter.
    EXPECT_FALSE(send("Myself", true));
    EXPECT_TRUE(send(team, false));

    // The next screen has no teams.
    FillChatTargets(game, &field, kChatTargetEverybody);
    EXPECT_EQ(field.shown, everybody);
    // The team is no longer among the choices, so naming it is refused and the record below stays
    // at three lines.
    EXPECT_FALSE(send(team, false));
    EXPECT_EQ(static_cast<RecordingFilter*>(game.GetChatFilter())->sent,
              (Names{"lobby hi > 0", "lobby hi >Anna 0", "round hi > 1"}));
}

} // namespace
