/*
 * Computes a refund and shows it beside the balances it changes. SetItem copies the item, lets
 * ComputeRefund choose the currency, puts the copy into the list and fills the texts for refund,
 * current and remaining balance; DrawLine paints the list's row. No request is sent here: the item
 * id and serial are kept for the opener to read.
 */
#include "myroom/dialogs/repay_dialog.h"

#include "base/encoding.h"
#include "base/format.h"
#include "base/object_factory.h"
#include "dialogs/item_rows.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "screens/money_text.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS(FrRepayDlg);

namespace {

constexpr Vec2 kName{90, 14};
constexpr Vec2 kPrice{90, 34};
constexpr Vec2 kRefund{90, 54};
constexpr Vec2 kPeriod{90, 74};
constexpr float kPeriodGap = 5;
constexpr int kCaddieDays = 30;

/// What a negative balance after the refund reads.
std::string ShortText(int64_t amount)
{
    return FormatThousands(amount) + GetLocalText(" 부족"_ko);
}

} // namespace

// An item is refunded in one currency, chosen by its price flag, and the amount is its second
// price. With 1000 Zel and a second price of 300 in Zel, zelAfter is 1300 and cookiesAfter stays
// empty. A refund of 0 leaves both empty.
RefundBalances ComputeRefund(const ItemBaseData& item, uint32_t zel, uint32_t cookies)
{
    RefundBalances balances;
    if (item.flags & ItemBaseData::kCookiePrice)
        balances.cookieRefund = item.secondPrice;
    else
        balances.zelRefund = item.secondPrice;
    // The balance is widened to 64 bits before adding, so a sum beyond the 32-bit range does not
    // wrap.
    if (balances.zelRefund != 0)
        balances.zelAfter = int64_t{zel} + balances.zelRefund;
    if (balances.cookieRefund != 0)
        balances.cookiesAfter = int64_t{cookies} + balances.cookieRefund;
    return balances;
}

FrRepayDlg::FrRepayDlg()
{
    auto on = AddEvents(this);
    on.Bind("cart", m_cart);
    on.Draw("cart", &FrRepayDlg::DrawLine);
    on.Bind("price", m_price);
    on.Bind("my_money", m_myMoney);
    on.Bind("money_left", m_moneyLeft);
    on.Bind("price_cookie", m_priceCookie);
    on.Bind("my_money_cookie", m_myMoneyCookie);
    on.Bind("money_left_cookie", m_moneyLeftCookie);
}

void FrRepayDlg::SetItem(const ItemBaseData& item, uint32_t serial, uint32_t ownZel, uint32_t ownCookies)
{
    m_item = item;
    m_serial = serial;
    const RefundBalances balances = ComputeRefund(item, ownZel, ownCookies);
    if (m_cart) {
        m_cart->Clear();
        // The row holds a pointer that DrawLine reads later, so it has to refer to the member
        // copy, which lives as long as the dialog, and not to the caller's item.
        m_cart->AddItem(static_cast<const ItemBaseData*>(&m_item));
    }
    SetShownText(m_price, ZelText(balances.zelRefund));
    SetShownText(m_priceCookie, CookieText(balances.cookieRefund));
    SetShownText(m_myMoney, ZelText(ownZel));
    SetShownText(m_myMoneyCookie, CookieText(ownCookies));

    FrWnd* ok = FindChild("ok");
    // ComputeRefund fills at most one balance, so this runs at most once per call and the two
    // currencies cannot overrule each other's state of "ok".
    const auto showAfter = [ok](FrWnd* shown, int64_t after, std::string whole) {
        SetShownText(shown, after < 0 ? ShortText(after) : std::move(whole));
        if (ok)
            ok->Enable(after >= 0);
    };
    // A side without a refund repeats the current balance as the remaining one.
    if (m_price && m_myMoney && balances.zelAfter)
        showAfter(m_moneyLeft, *balances.zelAfter, ZelText(*balances.zelAfter));
    else
        SetShownText(m_moneyLeft, GetShownText(m_myMoney));
    if (m_priceCookie && m_myMoneyCookie && balances.cookiesAfter)
        showAfter(m_moneyLeftCookie, *balances.cookiesAfter, CookieText(*balances.cookiesAfter));
    else
        SetShownText(m_moneyLeftCookie, GetShownText(m_myMoneyCookie));
}

void FrRepayDlg::DrawLine(const FrListItem& row)
{
    const auto* item = row.data.AsPointer<const ItemBaseData>();
    if (!item)
        return;
    FrManager& manager = GetManager();
    FrRenderer& renderer = manager.GetRenderer();
    const Vec2 at = row.Position();
    const bool cookies = item->flags & ItemBaseData::kCookiePrice;
    renderer.DrawImageAt(FindItemIcon(manager, *item, {"ITEMS", "ITEMS_FASHION"}), at);
    DrawRowText(renderer, at + kName, FormatLocal("%s"_ko, item->name.View()), kRowBlack, /*bold=*/true);
    DrawRowText(renderer, at + kPrice,
                cookies ? FormatLocal("원래가격:   쿠키 %d개"_ko, item->price)
                        : FormatLocal("원래가격:   %d젤"_ko, item->price),
                kRowBlack);
    DrawRowText(renderer, at + kRefund,
                cookies ? FormatLocal("환불가격:   쿠키 %d개"_ko, item->secondPrice)
                        : FormatLocal("환불가격:   %d젤"_ko, item->secondPrice),
                kRowBlack);
    // Only caddies get this extra line. The width returned for the label places the red part 5 to
    // its right, so a translated label of another length still fits.
    if (ItemTypeOf(item->id) == ItemType::Caddie) {
        const float width = DrawRowText(renderer, at + kPeriod, GetLocalText("사용기간:"_ko), kRowBlack);
        DrawRowText(renderer, at + kPeriod + Vec2{width + kPeriodGap, 0},
                    FormatLocal("구입일로 부터 %d일 동안만"_ko, kCaddieDays), kRowRed);
    }
}
