// What all records about users have in common.
#pragma once

#include "gamedata/basics/wire.h"

/// The server's number for a user. The name that a user logs in with is the `loginName`.
using UserNumber = uint32_t;

constexpr UserNumber kNoUser = 0xFFFFFFFF;
constexpr uint8_t kNoRoom = 255;

using UserName = FixedText<22>;
using GuildName = FixedText<20>;

struct UserFlags {
    enum Bit : uint32_t {
        kComputerPlay = 0x01,
        kObserver = 0x02, ///< In the room to watch.
        kPrivileged = 0x04,
        kBroadcast = 0x08,
        kConcealed = 0x10,
        kAssistedImpact = 0x20,
        kDoubleBallBonus = 0x80,
    };

    uint32_t bits = 0;

    /// Any of the bits.
    bool HasFlags(uint32_t mask) const { return (bits & mask) != 0; }
    bool IsObserver() const { return HasFlags(kObserver); }
    bool IsPrivileged() const { return HasFlags(kPrivileged); }
    /// Hidden from ordinary users, and exempt from the limits of servers, channels, guilds and passwords.
    bool IsStaff() const { return HasFlags(kPrivileged | kConcealed); }
    /// Watches rooms instead of joining them.
    bool IsGalleryAccount() const { return IsObserver() && IsPrivileged() && HasFlags(kBroadcast); }

    static constexpr void Layout(auto& r, auto& io) { io(r.bits); }
};

/// Together they name the picture of the guild's emblem.
struct GuildEmblem {
    uint32_t id = 0; ///< 0 without a guild.
    uint32_t emblemVersion = 0;

    static constexpr void Layout(auto& r, auto& io) { io(r.id, r.emblemVersion); }
};
