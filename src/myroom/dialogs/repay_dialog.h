// What the player gets back for returning an owned thing: the thing as one row with its price and refund, and the
// balances before and after, in Zel and in cookies. Whoever opens it sends the refund on OK.
#pragma once

#include "gamedata/tables/item_base_data.h"
#include "ui/controls/list_box.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <optional>

/// The balances that a refund leaves; none for a side that the refund does not touch.
struct RefundBalances {
    int64_t zelRefund = 0;
    int64_t cookieRefund = 0;
    std::optional<int64_t> zelAfter, cookiesAfter;
};
RefundBalances ComputeRefund(const ItemBaseData& item, uint32_t zel, uint32_t cookies);

class FrRepayDlg : public FrForm {
    DECLARE_CLASS(FrRepayDlg, FrForm);

public:
    FrRepayDlg();

    /// Right after the dialog is made; the serial names the owned copy.
    void SetItem(const ItemBaseData& item, uint32_t serial, uint32_t ownZel, uint32_t ownCookies);
    ItemTypeId ItemId() const { return m_item.id; }
    uint32_t Serial() const { return m_serial; }

private:
    void DrawLine(const FrListItem& row);

    WindowRef<FrListBox> m_cart;
    WindowRef<FrWnd> m_price, m_myMoney, m_moneyLeft, m_priceCookie, m_myMoneyCookie, m_moneyLeftCookie;
    ItemBaseData m_item;
    uint32_t m_serial = 0;
};
