// What the game server sends the shop about a purchase.
#pragma once

#include "gamedata/basics/item_id.h"
#include "gamedata/basics/wire.h"

/// The own user's Zel and cookies after a purchase, a gift or a refund, which replace the balances.
struct Balances : WireRecord<Balances, 8> {
    uint32_t zel = 0;
    uint32_t cookies = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.zel, r.cookies); }
};

/// One thing bought, in the answer to a purchase.
struct PurchaseRecord : WireRecord<PurchaseRecord, 11> {
    ItemTypeId id = 0;
    uint32_t serial = 0; ///< The server's number of the owned copy.
    uint16_t extra = 0;  ///< The rental days of a skin, the decoration hours of a caddie item; else unused.
    uint8_t unused = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.id, r.serial, r.extra, r.unused); }
};

/// The results of a purchase and of a gift.
enum class PurchaseResult : uint32_t {
    Done = 0,
    Failed = 1,
    ShortOfMoney = 2,
    UnknownItem = 3,
    AlreadyOwned = 4,
    OutOfPeriod = 11,
};

/// The server's answer to hiring a caddie again, in the lobby and in the shop.
struct CaddieRehireAnswer {
    static constexpr uint8_t kRehired = 2;

    uint8_t result = 0;
    uint32_t serial = 0;  ///< Of the caddie hired again.
    uint32_t zelLeft = 0; ///< What the player has left after the fee.

    /// Cut short, it fails the reader.
    static CaddieRehireAnswer Read(ByteReader& in);
    /// The notice, untranslated; null for a result that shows none.
    const char* Text() const;
};
