// A chat packet of the game server, and the line that it becomes on any screen.
#pragma once

#include "gamedata/state/social_state.h"

/// Follows the speaker's name in a line.
constexpr std::string_view kSpeechMark = " : \b";

class CGameInfo;

enum class ChatKind : uint8_t { Speech, NotInChannel, Left, VoteFailed, NoWhispers, NotOnServer, Offline, Notice };

struct ReceivedChat {
    ChatKind kind = ChatKind::Speech;
    std::string name;
    std::string text;

    static ReceivedChat Read(ByteReader& in);

    /// With its quotes restored, as the own user of `game` sees it. What an ignored user says is an empty line; that,
    /// and a line of an unknown kind, have the colour 0.
    ChatHistoryLine ToLine(const CGameInfo& game) const;
};

/// The notice mark, the name, and the translation of `rest`.
std::string NoticeAbout(std::string_view name, const char* rest);
