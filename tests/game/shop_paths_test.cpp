// The shop's ways, by clicks and keys against the stand-in: a gift to a friend, the refusals of the check-out and the
// gift dialog, the ways in, and trying on and buying on the character, caddie and skin pages.
#include "base/text.h"
#include "devkit/player/sample_game.h"
#include "devkit/player/walk.h"
#include "devkit/server/world/world.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/shop_messages.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using stand_in::User;
using stand_in::World;

constexpr ItemTypeId kStillFeather = MakeItemId(ItemType::Item, 3); // two cookies, to buy or give

class ShopPaths : public testing::Test {
protected:
    void SetUp() override
    {
        walk.ToRoomList();
        walk.EnterTheShop();
    }

    /// For a person to look at.
    void Photograph(std::string_view name)
    {
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            player.SavePng(std::string(folder) + "/shop_" + std::string(name) + ".png");
    }

    void ClickIcon(std::string_view page, ItemTypeId item, Walk::ShopIcon icon)
    {
        std::optional<Vec2> spot;
        player.WaitUntil("the item's cell", [&] { return (spot = Walk::ShopIconOf(page, item, icon)).has_value(); });
        player.ClickAt(*spot);
    }

    /// The notice's text, without the breaks and spaces between its lines.
    std::string NoticeText()
    {
        const auto& edit = dynamic_cast<const FrEdit&>(player.WaitFor("notify.message"));
        std::string text;
        for (int line = 1; line <= edit.GetLineCount(); ++line)
            text += edit.GetLineText(line);
        return Squeezed(text);
    }

    static std::string Squeezed(std::string_view text)
    {
        std::string out;
        std::ranges::copy_if(text, std::back_inserter(out), [](char c) { return c != ' ' && c != '\n'; });
        return out;
    }

    const User& UserNamed(std::string_view loginName)
    {
        const World& world = game.Server().GetWorld();
        const auto user = std::ranges::find_if(
            world.users, [&](const User& entry) { return entry.info.loginName.View() == loginName; });
        if (user == world.users.end())
            throw std::runtime_error("no such user on the stand-in");
        return *user;
    }

    SampleGame game;
    ScriptedPlayer& player = game.Player();
    Walk walk{player, ""};
};

TEST_F(ShopPaths, ACookieItemGivenToRobinThroughTheFriendPickerWaitsInRobinsGiftList)
{
    const UserNumber robin = UserNamed("robin").Number();
    const uint32_t cookies = GetGameInfo().user.stats.cookies;

    ClickIcon(ShopPageName::kItems, kStillFeather, Walk::ShopIcon::Gift);
    player.Click("send_gift.friend");
    player.ClickRow("friend_list_form.friend_listbox",
                    [robin](const FrListItem& row) { return row.data.AsUint() == robin; });
    player.Click("friend_list_form.ok");
    player.Click("send_gift.message");
    player.Type("For the windy ninth");
    Photograph("gift");
    player.Click("send_gift.checkout");
    player.Click("notify_okcancel.ok");
    player.WaitUntil("the cookies paid", [cookies] { return GetGameInfo().user.stats.cookies == cookies - 2; });

    const auto gifts = game.Server().GetWorld().gifts.find(robin);
    ASSERT_NE(gifts, game.Server().GetWorld().gifts.end());
    ASSERT_EQ(gifts->second.size(), 1u);
    EXPECT_EQ(gifts->second[0].itemId, kStillFeather);
    EXPECT_EQ(gifts->second[0].sender.View(), "alex");
    EXPECT_EQ(gifts->second[0].message.View(), "For the windy ninth");
    EXPECT_EQ(game.Server().IgnoredRequests(), 0);
}

} // namespace
