// What the check-out's and the gift's rows draw alike, the rental periods as their choosers name them, and what both
// dialogs send and open.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "shop/shop_rules.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/events/event_table.h"
#include "ui/window_ref.h"

#include <optional>
#include <string_view>

class CGameInfo;
class CPacketWriter;
class FrManager;
class FrRenderer;

constexpr Vec2 kShopRowLevel{90, 54};

/// Parts, and in a gift also hair dyes, sit in the row's corner; everything else a little inside it.
void DrawShopRowIcon(FrRenderer& renderer, const FrManager& manager, Vec2 at, const ItemBaseData& item,
                     bool dyeAtCorner);
/// The name in bold with its note, and in red whether its sale is over.
void DrawShopRowName(const CGameInfo& game, FrRenderer& renderer, Vec2 at, const ItemBaseData& item,
                     std::string_view note);
/// The price of one piece; a lower price strikes the price through. A gift's Zel shows its fee.
void DrawShopRowPrice(FrRenderer& renderer, Vec2 at, const ItemBaseData& item, const Price& unit, bool gift);
/// The dates of a limited sale, in red, when both are set.
void DrawShopRowSalePeriod(FrRenderer& renderer, Vec2 at, const ItemBaseData& item);

/// "7일" for the period of 7 days, translated.
std::string_view RentalPeriodText(size_t period);
/// The period that a chooser's text names, regardless of case; -1 for none.
int FindRentalPeriod(std::string_view text);

/// The money texts that the check-out and the gift dialog share: the price, the own balance and what is left of it,
/// in Zel and in cookies.
struct ShopMoneyFields {
    WindowRef<FrWnd> price, myMoney, moneyLeft;
    WindowRef<FrWnd> priceCookie, myMoneyCookie, moneyLeftCookie;

    template <class Owner>
    void Bind(FrEventTable<Owner>& on)
    {
        on.Bind("price", price);
        on.Bind("my_money", myMoney);
        on.Bind("money_left", moneyLeft);
        on.Bind("price_cookie", priceCookie);
        on.Bind("my_money_cookie", myMoneyCookie);
        on.Bind("money_left_cookie", moneyLeftCookie);
    }
    /// The price of one piece and the own balances.
    void ShowTotals(const Totals& totals, int64_t ownZel, int64_t ownCookies) const;
    /// The price of `quantity` pieces and what the player's balances leave; a currency without its fields or without a
    /// price shows the balance as what is left. The check-out shows its cookies' side even at no price.
    void ShowQuantity(const CGameInfo& game, const Totals& totals, int64_t quantity, bool cookiesAtNoPrice) const;
};

/// The quantity of the check-out and the gift dialog: its label, the number and the step buttons.
struct ShopQuantityControls {
    WindowRef<FrWnd> label;
    WindowRef<FrEdit> num;
    WindowRef<FrButton> prev, next;

    template <class Owner>
    void Bind(FrEventTable<Owner>& on)
    {
        on.Bind("num_static", label);
        on.Bind("num", num);
        on.Bind("num_prev", prev, &AcceptEveryClick);
        on.Bind("num_next", next, &AcceptEveryClick);
    }
    /// Offered: the number and its buttons move aside, right for a cookie price and left for Zel. Else all are hidden.
    void Place(bool offered, bool cookies) const;
    /// The number that "num" holds when it is not `quantity`; nullopt without "num" or when it shows `quantity`.
    std::optional<int> TypedOtherThan(int quantity) const;
    void Show(int quantity) const;
};

/// The flag, the count and the entries of a purchase or a gift.
void WritePurchaseEntries(CPacketWriter& packet, const PurchaseRequest& request);
/// Opens the own account's top-up page. False when none is set up.
bool OpenTopUpPage(const CGameInfo& game);
