// The base of the shop's pages and of the frame that they share (see task/screen_piece.h).
#pragma once

#include "shop/shop_main.h"
#include "task/messages/shop_messages.h"
#include "task/screen_piece.h"

#include <array>
#include <string_view>

using ShopPiece = ScreenPiece<CShopMain>;

inline constexpr std::array kShopPages = {ShopPageName::kCharacters, ShopPageName::kCaddies, ShopPageName::kItems,
                                          ShopPageName::kSkins};

/// A page of the shop, which hears of the events of its own screen only.
class ShopPagePiece : public ShopPiece {
public:
    ShopPagePiece(CShopMain& shop, std::string_view page) : ShopPiece(shop), m_page(page) {}

    std::string_view Name() const { return m_page; }
    bool IsShown() const { return m_main.IsPage(m_page); }

    /// The five stat bars for what the page shows now. Called on the preview's worker, under the game lock, too.
    virtual void RefreshStatBars() {}
    /// After a purchase: no row of the item list stays chosen.
    virtual void UnselectRows() {}
    /// The owned items have changed outside a purchase.
    virtual void OnItemsChanged() {}

protected:
    std::string_view m_page;
};
