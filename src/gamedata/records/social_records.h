// Friends, notes and guilds, as the game server sends them.
#pragma once

#include "gamedata/basics/user_basics.h"

struct FriendRecord : WireRecord<FriendRecord, 72> {
    enum Flag : uint8_t {
        kFemale = 0x01,
        kOnline = 0x02,
        kAccepted = 0x04,
        kRequestedByUs = 0x08, ///< With neither this nor kAccepted, it is they who wait for an answer.
    };

    UserName loginName; ///< The friend list's key.
    UserName nickname;
    FixedText<12> memo;
    UserNumber userNumber = 0; ///< kNoUser in the heading rows of the friend list.
    UserNumber infoNumber = 0; ///< The number under which the user form asks for them.
    uint8_t groupOpen = 0;     ///< Means something only in those rows.
    uint32_t serverId = 0;
    uint8_t channelId = 0;
    uint8_t unknown = 0;
    uint8_t flags = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.loginName, r.nickname, r.memo, r.userNumber, r.infoNumber, r.groupOpen);
        io(r.serverId, r.channelId, r.unknown, r.flags);
    }
};

/// On which game server somebody is.
struct FriendLocation : WireRecord<FriendLocation, 30> {
    UserName name;
    uint32_t serverNumber = 0;
    UnknownBytes<4> unknown{};

    static constexpr void Layout(auto& r, auto& io) { io(r.name, r.serverNumber, r.unknown); }
};

/// What it costs to send a note, in Zel.
constexpr uint32_t kNotePostage = 10;

/// A note in the mailbox.
struct MailEntry : WireRecord<MailEntry, 125> {
    UserName senderLoginName;
    UserName senderNickname;
    FixedText<64> text;
    FixedText<16> sentAt; ///< The third column of the mailbox, shown as it comes.
    uint8_t replied = 0;

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.senderLoginName, r.senderNickname, r.text, r.sentAt, r.replied);
    }
};

/// Sent about the user whom the user form shows, which makes no use of it.
struct UserFormBlock : WireRecord<UserFormBlock, 28> {
    UnknownBytes<28> unknown{};

    static constexpr void Layout(auto& r, auto& io) { io(r.unknown); }
};

/// A member of that user's guild; likewise unused.
struct GuildMemberEntry : WireRecord<GuildMemberEntry, 38> {
    UnknownBytes<38> unknown{};

    static constexpr void Layout(auto& r, auto& io) { io(r.unknown); }
};
