// What the lobby's packet handlers share.
#pragma once

#include "base/byte_reader.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/packets/handlers.h"
#include "net/packet_kinds.h"

#include <algorithm>
#include <utility>

// List rows point at the lobby's entries. So an entry is first taken out of its list, then the screen is told, and only
// then is it freed: nothing finds it again, and nothing sees it die.

template <LobbyMessage Message, class Container>
void ReplaceAndTell(Container& stored, Container fresh)
{
    const Container old = std::exchange(stored, std::move(fresh));
    TellLobby<Message>();
}

/// The returned list keeps the entry alive, at its old address.
template <class Entry>
[[nodiscard]] std::list<Entry> Unlink(std::list<Entry>& list, const Entry& entry)
{
    std::list<Entry> unlinked;
    unlinked.splice(unlinked.end(), list,
                    std::find_if(list.begin(), list.end(), [&](const Entry& other) { return &other == &entry; }));
    return unlinked;
}

/// What a result code of the server means to the user.
struct ResultText {
    uint8_t result;
    const char* text; ///< Untranslated.
};

inline const char* FindResultText(std::span<const ResultText> texts, uint8_t result, const char* otherwise = nullptr)
{
    const ResultText* row = FindBy(texts, &ResultText::result, result);
    return row ? row->text : otherwise;
}
