// The check-out: every line of the cart with its price, level and rental period, the totals in Zel and in cookies
// against the balances, a quantity for a single item, and the purchase request after a confirmation. Short of cookies,
// it offers the top-up page instead.
#pragma once

#include "shop/dialogs/shop_dialog_rows.h"
#include "shop/shop_checks.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <array>
#include <vector>

class CGameInfo;
class FrButton;
class FrComboBox;
class FrEdit;
class FrListBox;

class FrCheckoutDlg : public FrForm {
    DECLARE_CLASS(FrCheckoutDlg, FrForm);

public:
    static constexpr std::string_view kLayoutName = "checkout";

    explicit FrCheckoutDlg(CGameInfo& game);

    /// The shop appends one line per cart entry, in the cart's order, before SetMoney.
    std::vector<CheckoutLine>& GetLines() { return m_lines; }
    /// Loads the lines into the list and the money texts.
    void SetMoney(int64_t ownZel, int64_t ownCookies);
    /// Once a frame while the dialog is open: applies a number typed into the quantity.
    void PollQuantity();
    void Update(float dt) override;

    int GetQuantity() const { return m_quantity; }
    Totals GetTotals() const { return m_totals; }

private:
    struct PeriodSlot {
        WindowRef<FrComboBox> combo;
        int line = -1; ///< The index of the line whose period it edits.
        bool needsFill = false;
    };

    void UpdateTotals(int64_t ownZel, int64_t ownCookies, bool refreshTexts);
    void SetQuantity(int n);
    void SetUpQuantityControls();
    void DrawLine(FrListBox& list, const FrListItem& row);
    void DrawPeriodChooser(const FrListItem& row, CheckoutLine& line, Vec2 at);
    void OnPeriodChosen(size_t slot);
    void OnCheckout();
    bool OnTopUpAnswer(FrResult result);
    bool OnBuy(FrResult result);
    void Notify(std::string_view text) const;
    FrForm* Ask(std::string_view text, bool (FrCheckoutDlg::*answer)(FrResult));

    CGameInfo& m_game;
    WindowRef<FrWnd> m_checkout;
    WindowRef<FrListBox> m_cart;
    ShopMoneyFields m_money;
    ShopQuantityControls m_quantityControls;
    std::array<PeriodSlot, 2> m_slots;

    std::vector<CheckoutLine> m_lines;
    Totals m_totals;
    int m_quantity = 1;
    bool m_sent = false;
};
