/*
 * Shows a gift of Zel as three money texts and an item row. The constructor binds the controls and
 * fills in the player's own balance; SetGift then stores the gift and writes its amount and the
 * resulting balance. DrawItem reads the stored gift, and nothing here changes the player's Zel.
 */
#include "myroom/dialogs/zel_gift_dialog.h"

#include "base/encoding.h"
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "myroom/owned_changes.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrZelGiftDlg, CGameInfo);

namespace {

constexpr Vec2 kIcon{20, 30};
constexpr Vec2 kName{175, 15};
constexpr Vec2 kAmount{170, 40};

std::string ZelAmount(int64_t amount)
{
    return FormatLocal("%d젤"_ko, amount);
}

} // namespace

FrZelGiftDlg::FrZelGiftDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Bind("my_zel", m_own, [this](FrEdit& own) { SetShownText(&own, ZelAmount(m_game.user.stats.zel)); });
    on.Bind("send_zel", m_amount);
    on.Bind("total_zel", m_total);
    on.Bind("item", m_item);
    on.Draw("item", &FrZelGiftDlg::DrawItem);
}

void FrZelGiftDlg::SetGift(const GiftRecord& gift)
{
    m_gift = gift;
    SetShownText(m_amount, ZelAmount(gift.amount));
    // The balance is widened before the addition, so 2,000,000,000 plus a gift of 500,000,000
    // gives 2,500,000,000 instead of overflowing 32 bits.
    SetShownText(m_total, ZelAmount(int64_t{m_game.user.stats.zel} + gift.amount));
}

void FrZelGiftDlg::DrawItem(FrArea& area)
{
    // Zel has an item record of its own, which supplies the icon and the name; without it the row
    // stays empty.
    const ItemBaseData* zel = GetGameDataTables().FindAny(kZelItemId);
    if (!zel)
        return;
    FrManager& manager = GetManager();
    FrRenderer& renderer = manager.GetRenderer();
    const Vec2 at = area.GetPosition();
    renderer.DrawImageAt(manager.GetImage("ITEMS", zel->icon.View()), at + kIcon);
    renderer.SetColors(kRowBlack, kWhite);
    renderer.SetStyle(FrTextStyle::Embossed);
    renderer.DrawText(at + kName, FrAlign::Right, zel->name.View());
    renderer.SetStyle(FrTextStyle::Plain);
    renderer.DrawText(at + kAmount, FrAlign::Right, ZelAmount(m_gift.amount));
}
