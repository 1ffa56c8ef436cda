// Searches that answer with a pointer, or null.
#pragma once

#include "base/name_map.h" // FindValue

/// The first record whose field has that value: `FindBy(lobby.rooms, &LobbyRoomEntry::roomNumber, number)`.
auto* FindBy(auto& records, auto field, const auto& value)
{
    for (auto& record : records)
        if (record.*field == value)
            return &record;
    return static_cast<decltype(&*records.begin())>(nullptr);
}
