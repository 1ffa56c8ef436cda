// The shop, from the room list and back: each page of it, and the way out.
#include "devkit/player/walk.h"

#include "base/format.h"
#include "gamedata/game_info.h"
#include "lobby/core/shown_page.h"
#include "shop/pages/item_list.h"
#include "task/messages/myroom_entry.h"
#include "task/messages/shop_messages.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <optional>
#include <stdexcept>

namespace {

// True only once the shop's task is current, has started and shows the page. A missing task counts
// as not shown, so a wait can poll this through a change of tasks.
bool IsShopPageShown(std::string_view page)
{
    const CTask* task = CurrentTask();
    return task && task->IsStarted() && IsCurrentTask(kShopTask) && IsPageShown(page);
}

} // namespace

// Gives the point to click in the cell of the item with this id, found in the page's visible list.
// It is empty when that list is not visible, is not an FrListBox or holds no such item.
std::optional<Vec2> Walk::ShopIconOf(std::string_view page, ItemTypeId item, ShopIcon icon)
{
    const auto* list =
        dynamic_cast<const FrListBox*>(GetUIManager()->FindVisibleControl(FormatText("%s.left_item", page)));
    if (!list)
        return std::nullopt;
    // Inside each icon of a cell, clear of its edges.
    const Vec2 spot = icon == ShopIcon::Buy ? Vec2{150, 73} : Vec2{100, 73};
    // Rows without a record are passed over, and the first match wins. For a cell at (20, 100) the
    // buy icon gives (170, 173) and the other (120, 173).
    for (const FrListItem* row : list->GetItems())
        if (const ItemBaseData* record = RecordOf(row); record && record->id == item)
            return list->GetItemRect(*row).Position() + spot;
    return std::nullopt;
}

void Walk::EnterTheShop()
{
    m_player.WaitForPage(Page::kRoomList);
    m_player.Click("shop");
    WaitForShopPage(ShopPageName::kItems);
}

void Walk::WaitForShopPage(std::string_view page)
{
    // The lambda copies the view and not its text, so the text has to outlive the wait.
    m_player.WaitUntil(FormatText("the shop's page %s", page), [page] { return IsShopPageShown(page); });
}

// Needs the item page to be shown already, as the icon is looked up at once and without a wait.
void Walk::BuyFromItemPage()
{
    constexpr ItemTypeId kWeatherVane = MakeItemId(ItemType::Item, 0x16);
    const std::optional<Vec2> icon = ShopIconOf(ShopPageName::kItems, kWeatherVane, ShopIcon::Buy);
    if (!icon)
        throw std::runtime_error("the item page lists no weather vane");
    // Noted before the first click, because the end of the purchase is told only by a balance
    // below this one. With 1000 noted, 999 ends the wait and 1000 does not, so the item must cost
    // something.
    const uint32_t zel = m_player.Game().user.stats.zel;
    m_player.ClickAt(*icon);
    m_player.WaitFor("checkout.checkout");
    Photograph("shop-checkout");
    m_player.Click("checkout.checkout");
    m_player.WaitFor("notify_okcancel.ok");
    m_player.Click("notify_okcancel.ok");
    m_player.WaitUntil("the server's answer to the purchase",
                       [this, zel] { return m_player.Game().user.stats.zel < zel; });
    Photograph("shop-bought");
}

void Walk::VisitTheShop()
{
    EnterTheShop();
    Photograph("shop-items");
    BuyFromItemPage();

    // The button's name also names the picture: "caddie_shop" gives "shop-caddie_shop".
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
        WaitForShopPage(page.page);
        Photograph(FormatText("shop-%s", page.button));
    }

    m_player.Click("close");
    m_player.WaitForPage(Page::kRoomList);

    // Once more into the shop, and on to my room's room of the item page.
    m_player.Click("shop");
    WaitForShopPage(ShopPageName::kItems);
    m_player.Click("my_room");
    m_player.WaitUntil("my room's item room", [] {
        // The same test as for a shop page, with my room's task in place of the shop's.
        const CTask* task = CurrentTask();
        return task && task->IsStarted() && IsCurrentTask(kMyRoomTask) && IsPageShown(MyRoomName::kItem);
    });
    Photograph("shop-to-myroom");
    m_player.Click("close");
    m_player.WaitForPage(Page::kRoomList);
}
