// Searches that answer with a pointer, or null.
#pragma once

/// The first record whose field has that value: `FindBy(LobbyRoomList, &LobbyRoomEntry::roomNumber, number)`.
auto* FindBy(auto& records, auto field, const auto& value)
{
    for (auto& record : records)
        if (record.*field == value)
            return &record;
    return static_cast<decltype(&*records.begin())>(nullptr);
}

/// What a map holds under the key.
auto* FindValue(auto& map, const auto& key)
{
    const auto entry = map.find(key);
    return entry != map.end() ? &entry->second : nullptr;
}
