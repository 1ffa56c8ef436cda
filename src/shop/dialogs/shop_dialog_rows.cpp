/*
 * Draws the parts of an item row, names the rental periods, and keeps the money and quantity
 * fields that the shop's dialogs share. The row functions take the row's corner and add fixed
 * offsets, while the two field structs hold only window references and get the amounts from their
 * caller. ShowTotals writes the balances that ShowQuantity may copy afterwards, so it has to run
 * first. Show and TypedOtherThan use the same number format, which lets a caller poll for typed
 * changes without seeing its own output as one.
 */
#include "shop/dialogs/shop_dialog_rows.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/text.h"
#include "dialogs/item_rows.h"
#include "dialogs/web_popup.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "screens/money_text.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr Vec2 kIconInside{10, 20};
constexpr Vec2 kName{90, 14};
constexpr Vec2 kPrice{90, 34};

// Indexed by rental period, so it needs an entry for each one in kRentalDays, in the same order.
const char* const kPeriodTexts[] = {"1일"_ko, "7일"_ko, "15일"_ko, "30일"_ko, "365일"_ko};

// Cookies are tested first, so a gift priced in cookies reads like a purchase and only a gift's
// Zel goes through GiftZelText.
std::string AmountText(uint32_t amount, bool cookies, bool gift)
{
    if (cookies)
        return FormatLocal("%d개(CK)"_ko, amount);
    if (gift)
        return GiftZelText(amount);
    return FormatLocal("%d젤"_ko, amount);
}

} // namespace

// Skins and hair styles are looked up in picture groups of their own, everything else in the two
// item groups. For a row at 100, 200 a corner icon is drawn right there and any other at 110, 220.
void DrawShopRowIcon(FrRenderer& renderer, const FrManager& manager, Vec2 at, const ItemBaseData& item,
                     bool dyeAtCorner)
{
    const ItemType type = ItemTypeOf(item.id);
    const VDib* icon = nullptr;
    if (type == ItemType::Skin)
        icon = FindItemIcon(manager, item, {"SKINS"});
    else if (type == ItemType::HairStyle)
        icon = FindItemIcon(manager, item, {"HAIRS"});
    else
        icon = FindItemIcon(manager, item, {"ITEMS", "ITEMS_FASHION"});
    const bool corner = type == ItemType::Part || (dyeAtCorner && type == ItemType::HairStyle);
    renderer.DrawImageAt(icon, corner ? at : at + kIconInside);
}

void DrawShopRowName(const CGameInfo& game, FrRenderer& renderer, Vec2 at, const ItemBaseData& item,
                     std::string_view note)
{
    const std::string name = FormatText("%s%s", GetLocalText(item.name.View()), note);
    // The width drawn here, note included, is where the red text begins.
    const float width = DrawRowText(renderer, at + kName, name, kRowBlack, /*bold=*/true);
    // Judged by the server's time, not the clock of the player's machine.
    if (!GetGameDataTables().IsInSalePeriod(item.id, game.server.time))
        DrawRowText(renderer, at + kName + Vec2{width, 0}, GetLocalText("(판매기간 종료)"_ko), kRowRed);
}

// A rented item shows the amount of the chosen period from `unit` and is never struck through.
// Other items ignore `unit` and use their record: a price of 1000 reduced to 800 shows 1000 struck
// through, then 800 in red.
void DrawShopRowPrice(FrRenderer& renderer, Vec2 at, const ItemBaseData& item, const Price& unit, bool gift)
{
    const bool cookies = IsCookiePriced(item);
    Vec2 pen = at + kPrice;
    pen.x += DrawRowText(renderer, pen, GetLocalText(cookies ? "가    격:   쿠키 "_ko : "가    격:   "_ko), kRowBlack);
    if (IsRentedType(item.id) || !HasReducedPrice(item)) {
        const uint32_t amount = IsRentedType(item.id) ? unit.amount : item.price;
        DrawRowText(renderer, pen, AmountText(amount, cookies, gift), kRowBlack);
        return;
    }
    const float struck = DrawRowText(renderer, pen, AmountText(item.price, cookies, gift), kRowBlack);
    StrikeThrough(renderer, pen, struck);
    DrawRowText(renderer, pen + Vec2{struck, 0}, " " + AmountText(item.salePrice, cookies, gift), kRowRed);
}

void DrawShopRowSalePeriod(FrRenderer& renderer, Vec2 at, const ItemBaseData& item)
{
    SystemTime start, end;
    if (!GetGameDataTables().GetSalePeriod(item.id, start, end) || start.year == 0 || end.year == 0)
        return;
    DrawRowText(renderer, at,
                FormatLocal("판매기간: %d월 %d일 ~ %d월 %d일"_ko, start.month, start.day, end.month, end.day), kRowRed);
}

std::string_view RentalPeriodText(size_t period)
{
    return period < kRentalDays.size() ? GetLocalText(std::string_view(kPeriodTexts[period])) : std::string_view();
}

// Compares with the translated texts of RentalPeriodText, the same ones a chooser is filled with,
// so the two match in whatever language is shown. "30일" gives 3.
int FindRentalPeriod(std::string_view text)
{
    for (size_t period = 0; period < kRentalDays.size(); ++period)
        if (EqualsNoCase(text, RentalPeriodText(period)))
            return static_cast<int>(period);
    return -1;
}

void ShopMoneyFields::ShowTotals(const Totals& totals, int64_t ownZel, int64_t ownCookies) const
{
    SetShownText(price, ZelText(totals.zel));
    SetShownText(priceCookie, CookieText(totals.cookies));
    SetShownText(myMoney, ZelText(ownZel));
    SetShownText(myMoneyCookie, CookieText(ownCookies));
}

// Costs are multiplied in 64 bits: 3 pieces at 500 Zel cost 1500. The balances come from the
// player's record, not from the texts. A currency without a price keeps the price text it had, and
// its balance text is copied as what is left.
void ShopMoneyFields::ShowQuantity(const CGameInfo& game, const Totals& totals, int64_t quantity,
                                   bool cookiesAtNoPrice) const
{
    const RoundStatsRecord& own = game.user.stats;
    if (price && myMoney && totals.zel != 0) {
        const int64_t cost = quantity * totals.zel;
        SetShownText(price, ZelText(cost));
        SetShownText(moneyLeft, MoneyLeftText(Pay(own.zel, cost), /*cookies=*/false));
    } else {
        SetShownText(moneyLeft, GetShownText(myMoney));
    }
    if (priceCookie && myMoneyCookie && (totals.cookies != 0 || cookiesAtNoPrice)) {
        const int64_t cost = quantity * totals.cookies;
        SetShownText(priceCookie, CookieText(cost));
        SetShownText(moneyLeftCookie, MoneyLeftText(Pay(own.cookies, cost), /*cookies=*/true));
    } else {
        SetShownText(moneyLeftCookie, GetShownText(myMoneyCookie));
    }
}

// The shift is relative, so it is meant to run once per dialog: from x 200 the controls go to 250
// for cookies or 150 for Zel. The label stays where it is.
void ShopQuantityControls::Place(bool offered, bool cookies) const
{
    constexpr float kShift = 50;
    FrWnd* const moved[] = {num.Get(), prev.Get(), next.Get()};
    if (!offered) {
        label.Show(false);
        for (FrWnd* control : moved)
            if (control)
                control->Show(false);
        return;
    }
    for (FrWnd* control : moved)
        if (control)
            control->SetPosition(control->GetPosition() + Vec2{cookies ? kShift : -kShift, 0});
}

// Compares texts, not numbers, so an emptied field or one with a leading zero counts as different
// and goes to ParseQuantity.
std::optional<int> ShopQuantityControls::TypedOtherThan(int quantity) const
{
    if (!num)
        return std::nullopt;
    const std::string shown = num->GetLineText(1);
    if (FormatText("%d", quantity) == shown)
        return std::nullopt;
    return ParseQuantity(shown);
}

void ShopQuantityControls::Show(int quantity) const
{
    SetShownText(num, FormatText("%d", quantity));
}

// The caller writes its own fields before this. Each entry takes a 32-bit id and 16-bit days, and
// the count is cut to 16 bits, so a request must stay within 65535 entries.
void WritePurchaseEntries(CPacketWriter& packet, const PurchaseRequest& request)
{
    packet.WriteU8(request.unitCount ? 1 : 0);
    packet.WriteU16(static_cast<uint16_t>(request.entries.size()));
    for (const PurchaseEntry& entry : request.entries) {
        packet.WriteU32(entry.id);
        packet.WriteU16(entry.days);
    }
}

// Needs both the browser host and an address for the account; without either nothing opens, and
// the caller can keep its dialog.
bool OpenTopUpPage(const CGameInfo& game)
{
    CWebBrowserHost* host = CWebBrowserHost::Find();
    const std::string address = TopUpAddress(game.user.info.loginName.View());
    if (!host || address.empty())
        return false;
    host->Open(address);
    return true;
}
