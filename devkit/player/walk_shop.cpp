// The shop, from the room list and back: each page of it, and the way out.
#include "devkit/player/walk.h"

#include "base/format.h"
#include "gamedata/shop_messages.h"
#include "lobby/core/shown_page.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

bool IsShopPageShown(std::string_view page)
{
    const CTask* task = CurrentTask();
    return task && task->IsStarted() && IsCurrentTask(kShopTask) && IsPageShown(page);
}

} // namespace

void Walk::VisitTheShop()
{
    const auto waitForPage = [this](std::string_view page) {
        m_player.WaitUntil(FormatText("the shop's page %s", page), [page] { return IsShopPageShown(page); });
    };

    m_player.WaitForPage(Page::kRoomList);
    m_player.Click("shop");
    waitForPage(ShopPageName::kItems);
    Photograph("shop-items");

    const struct {
        const char* button;
        std::string_view page;
    } kPages[] = {
        {"character_shop", ShopPageName::kCharacters},
        {"caddie_shop", ShopPageName::kCaddies},
        {"skin_shop", ShopPageName::kSkins},
    };
    for (const auto& page : kPages) {
        m_player.Click(page.button);
        waitForPage(page.page);
        Photograph(FormatText("shop-%s", page.button));
    }

    m_player.Click("close");
    m_player.WaitForPage(Page::kRoomList);
}
