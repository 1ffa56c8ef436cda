// Family play from the top page: two named players and two empty places, the pickers, the course and its holes, the
// items and the options, then a round that the players take in turns at the one keyboard, and the way back to the same
// table with the experience that the round earned.
#include "base/object.h"

#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "family/family_main.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/local_round.h"
#include "lobby/core/shown_page.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/scoring/round_seats.h"
#include "round/widgets/running_round.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "ui/controls/button.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr Vec2 kPlaces[] = {{20, 100}, {277, 100}, {20, 331}, {277, 331}};
// Points of a player's form, from its top left corner.
constexpr Vec2 kCreate{126, 113}, kRemove{214, 13};
constexpr Vec2 kFirstBagItem{188, 228};
constexpr Vec2 kCharNext{105, 199}, kCaddiePrev{137, 49}, kClubNext{205, 89}, kBallNext{205, 129};
/// Two clicks on one point within half a second would be a double click.
constexpr uint32_t kBetweenClicksMs = 600;

CFamilyMain* Table()
{
    CTask* task = CTaskManager::Instance().GetCurrentTask();
    return task && task->IsStarted() ? ObjectCast<CFamilyMain>(task->GetMain()) : nullptr;
}

bool Shows(std::string_view path)
{
    return GetUI()->GetManager()->FindVisibleControl(path) != nullptr;
}

bool IsEnabled(std::string_view path)
{
    auto* button = dynamic_cast<FrButton*>(GetUI()->GetManager()->FindVisibleControl(path));
    return button && button->IsEnabled();
}

class FamilyPlay : public testing::Test {
protected:
    UserInfoRecord& Slot(size_t slot) { return player.Game().room.slots[slot]; }

    void EnterFromTheTopPage()
    {
        walk.ToTopPage();
        player.Click("TOPPAGE.family");
        player.WaitUntil("the family table", [] { return Table() != nullptr; });
        player.WaitFor("FAMILY.start");
        player.Wait(1'000); // the fade of the switch
    }

    void ClickIn(size_t slot, Vec2 offset)
    {
        player.ClickAt(kPlaces[slot] + offset);
        player.Wait(kBetweenClicksMs);
    }

    void Press(std::string_view control)
    {
        player.Click(control);
        player.Wait(kBetweenClicksMs);
    }

    void Picture(std::string_view name)
    {
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            player.SavePng(std::string(folder) + "/family_" + std::string(name) + ".png");
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(FamilyPlay, SetsUpATablePlaysARoundInTurnsAndComesBackToIt)
{
    EnterFromTheTopPage();
    // The sample content names them in English.
    EXPECT_EQ(Slot(0).info.loginName, "Player1");
    EXPECT_EQ(Slot(1).info.loginName, "Player2");
    EXPECT_TRUE(Shows("FAMILY.eName2"));
    EXPECT_FALSE(Shows("FAMILY.eName3"));
    EXPECT_FALSE(Shows("FAMILY.eName4"));
    EXPECT_NE(Slot(0).selection.characterSerial, 0u) << "a named player has chosen at random";
    EXPECT_FALSE(IsEnabled("FAMILY.holeprev"));
    EXPECT_FALSE(IsEnabled("FAMILY.mapfront"));
    EXPECT_FALSE(IsEnabled("FAMILY.equip")) << "nobody is selected yet";
    Picture("table");

    // A name fits its 22-byte fields with their end.
    player.Click("FAMILY.eName2");
    player.Type(std::string(30, 'x'));
    player.Wait(100);
    const std::string typedAfter = DefaultFamilyName(1);
    EXPECT_EQ(Slot(1).info.loginName.View(), typedAfter + std::string(kFamilyNameBytes - typedAfter.size(), 'x'));
    EXPECT_EQ(Slot(1).info.nickname.bytes.back(), '\0');

    // The third place comes and goes.
    ClickIn(2, kCreate);
    EXPECT_EQ(Slot(2).info.loginName, "Player3");
    EXPECT_TRUE(Shows("FAMILY.eName3"));
    EXPECT_TRUE(IsEnabled("FAMILY.equip")) << "the new player is selected";
    ClickIn(2, kRemove);
    EXPECT_TRUE(Slot(2).info.loginName.Empty());
    EXPECT_FALSE(Shows("FAMILY.eName3"));
    EXPECT_FALSE(IsEnabled("FAMILY.equip")) << "the selected player has gone";

    // The first player's things.
    const auto& owned = player.Game().inventory;
    const uint32_t character = Slot(0).selection.characterSerial;
    ClickIn(0, kCharNext);
    if (owned.characters.rbegin()->first != character) {
        EXPECT_NE(Slot(0).selection.characterSerial, character);
    }
    for (size_t step = 0; step <= owned.caddies.size(); ++step)
        ClickIn(0, kCaddiePrev);
    EXPECT_EQ(Slot(0).selection.caddieSerial, 0u) << "back to no caddie";
    ClickIn(0, kClubNext);
    ClickIn(0, kBallNext);
    ClickIn(0, {230, 120}); // the place itself selects its player

    // The course, its holes and the part of them.
    const uint8_t course = player.Game().round.course;
    Press("FAMILY.mapnext");
    EXPECT_NE(player.Game().round.course, course);
    Press("FAMILY.mapprev");
    EXPECT_EQ(player.Game().round.course, course);
    Press("FAMILY.mapback");
    Press("FAMILY.mapback");
    EXPECT_FALSE(IsEnabled("FAMILY.mapback")) << "the back holes are the last choice";
    Press("FAMILY.holenext");
    Press("FAMILY.holenext");
    EXPECT_TRUE(Shows("FAMILY.maphalf"));
    Picture("nine_holes");

    // The items of the selected player, and the options.
    Press("FAMILY.equip");
    player.WaitFor("equip.close");
    player.ClickAt(kFirstBagItem);
    player.ClickAt(kFirstBagItem); // a double click takes it along
    player.Wait(kBetweenClicksMs);
    Picture("equip");
    Press("equip.close");
    const ItemTypeId item = Slot(0).selection.items[0];
    EXPECT_NE(item, 0u) << "the first player takes an item along";
    Press("FAMILY.option");
    player.WaitFor("option.cancel");
    Picture("options");
    Press("option.cancel");
    EXPECT_TRUE(IsEnabled("FAMILY.option"));

    // The round, which the two players take in turns.
    const uint32_t firstCharacter = Slot(0).selection.characterSerial;
    Press("FAMILY.start");
    player.WaitUntil("the family round", [] {
        const CGolfTask* round = CurrentGolfTask();
        return round && round->IsStarted() && RunningRound();
    });
    EXPECT_EQ(player.Game().round.playType, PlayType::Family);
    EXPECT_EQ(game.Server().GetWorld().offlineRounds, std::vector<uint8_t>{1}) << "the server hears of a family round";
    EXPECT_EQ(player.Game().round.holeCount, 9);
    EXPECT_EQ(player.Game().round.holeOrder[0], 1 + 9) << "the back nine";
    const RoundDocument& round = *RunningRound();
    ASSERT_EQ(round.playerCount, 4);
    EXPECT_EQ(round.players[2].state, PlayerRoundRecord::kLeft) << "an empty place plays no part";
    player.WaitUntil("a player's aim on the tee", [] { return RunningRound()->stateBits == RS_AIM; });
    EXPECT_EQ(LocalPlayerSlot(player.Game(), round, IsOnlineSession(player.Game())), round.currentSlot)
        << "whoever's turn it is plays at this keyboard";
    Picture("round");

    // The first player's item, used with no server to ask: it takes effect at once.
    if (RunningRound()->currentSlot == 0) {
        player.WaitUntil("the swing to be ready", [] {
            return ObjectCast<CGolfRule>(CurrentGolfTask()->FindActor("GolfRule"))->swing.IsReady();
        });
        const char* folder = std::getenv("SCENE_PICTURES");
        Walk photographer{player, folder ? folder : ""};
        photographer.OpenTheItemWindowAndUseAnItem("item-used-offline");
        EXPECT_EQ(RunningRound()->players[0].armedItem, item);
    }

    // Back to the same table.
    ObjectCast<CGolfRule>(CurrentGolfTask()->FindActor("GolfRule"))->SetState(RS_GAME_OVER);
    player.WaitUntil(
        "the family table again", [] { return Table() != nullptr; }, 60'000);
    player.WaitFor("FAMILY.start");
    EXPECT_EQ(Slot(0).selection.characterSerial, firstCharacter);
    EXPECT_EQ(Slot(0).selection.caddieSerial, 0u) << "still without a caddie";
    EXPECT_EQ(Slot(0).selection.items[0], item) << "and with the same items";
    EXPECT_TRUE(Shows("FAMILY.eName2"));
    EXPECT_FALSE(Shows("FAMILY.eName3"));

    // The server's word on the experience comes a little later.
    player.WaitUntil(
        "the experience notice", [] { return Shows("notify.ok"); }, 90'000);
    player.Wait(500);
    Picture("experience");
    Press("notify.ok");

    Press("FAMILY.close");
    player.WaitForPage(Page::kTop);
    EXPECT_EQ(player.Game().round.playType, PlayType::Online);
    EXPECT_EQ(game.Server().IgnoredRequests(), 0) << "the round's first hole too is taken";
}

} // namespace
