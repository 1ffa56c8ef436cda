// The heads that the records of the data tables begin with.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/system_time.h"

/// The name of a thing, or of one of its files.
using DataName = FixedText<40>;
using IconName = FixedText<43>;

struct NamedData {
    uint8_t enabled = 0; ///< A record of the file is loaded only when this is set.
    UnknownBytes<3> headPadding{};
    ItemTypeId id = 0;
    DataName name;

    static constexpr void Layout(auto& r, auto& io) { io(r.enabled, r.headPadding, r.id, r.name); }
};

enum class ItemSaleKind : uint8_t { NotForSale = 0, BuyOrGift = 4, GiftOnly = 8, BuyOnly = 12, DisplayOnly = 16 };

/// The head of everything that can be owned or sold.
struct ItemBaseData : NamedData {
    enum Flag : uint8_t {
        kCookiePrice = 0x01, ///< Else the prices are in Zel.
        kRefundable = 0x02,
        kSaleKindMask = 0x1C,
        kMarkNew = 0x20,
        kMarkHot = 0x40,
    };
    static constexpr uint8_t kLevelIsLimit = 0x80;

    uint8_t level = 0; ///< See RequiredLevel and IsLevelLimit.
    IconName icon;
    uint32_t price = 0;
    uint32_t salePrice = 0;   ///< Equal to the price unless it is reduced.
    uint32_t secondPrice = 0; ///< What a refund pays; 0, or below the sale price.
    uint8_t flags = 0;
    uint8_t priceKind = 0;
    UnknownBytes<2> pricePadding{};
    SystemTime saleStart, saleEnd; ///< A bound that is not set is open.

    uint8_t RequiredLevel() const { return level & static_cast<uint8_t>(~kLevelIsLimit); }
    /// The screens show the level as the highest allowed, not the lowest.
    bool IsLevelLimit() const { return level & kLevelIsLimit; }
    ItemSaleKind SaleKind() const { return static_cast<ItemSaleKind>(flags & kSaleKindMask); }

    static constexpr void Layout(auto& r, auto& io)
    {
        NamedData::Layout(r, io);
        io(r.level, r.icon, r.price, r.salePrice, r.secondPrice, r.flags, r.priceKind, r.pricePadding);
        io(r.saleStart, r.saleEnd);
    }
};
