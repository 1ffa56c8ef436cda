// What every page of the shop has: the balances and the player's place, the page buttons and the ways out, the
// options and information buttons, the top-up button, the equipment strip, the preview's area and gauge, the notice
// line, the previewed item's name and the five stat bars.
#pragma once

#include "shop/pages/shop_page.h"
#include "ui/controls/edit.h"
#include "ui/controls/gauge_bar.h"
#include "ui/controls/static.h"

class FrArea;
class FrButton;

/// The translated name of a stat: power, control, accuracy, spin, curve.
const char* StatLabel(size_t stat);

class ShopFrame : public ShopPiece {
public:
    static constexpr size_t kStats = 5;

    explicit ShopFrame(CShopMain& shop);

    /// A bar at `value` with `extra` more shown after it, and its text; a missing control is passed over.
    void SetStatBar(size_t stat, float value, float extra, std::string_view text);
    /// Every bar at 0 and every text empty, shown or hidden.
    void ResetStatBars(bool show);
    /// The previewed item's name, where the page has the control.
    void SetName(std::string_view name);
    FrWnd* NameControl() const { return m_name; }
    /// The shown page's preview area.
    FrWnd* PreviewArea() const { return m_previewArea; }

    void OnPageChange(std::string_view page) override;

private:
    void BindControls(std::string_view page);
    void OpenOptions(FrButton& button);

    std::array<WindowRef<FrGaugeBar>, kStats> m_bars;
    std::array<WindowRef<FrEdit>, kStats> m_texts;
    WindowRef<FrWnd> m_name;
    WindowRef<FrWnd> m_previewArea;
    WindowRef<FrForm> m_options;
};
