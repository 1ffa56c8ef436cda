// What the own user can step through in a room: their characters, caddies, club sets and balls.
#pragma once

#include "net/packet_kinds.h"

#include <optional>
#include <vector>

class CGameInfo;

/// The own user's choice of that kind: a serial for characters and caddies (0 for no caddie), else an id.
uint32_t& GetOwnChoice(CGameInfo& game, RoomEquipment kind);

/// Tells the game server of a new choice.
void SendEquipmentChoice(RoomEquipment kind, uint32_t choice);

/// The owned things of one kind in the order of their stepper. Going without a caddie comes before the first one.
class EquipmentChoices {
public:
    EquipmentChoices(CGameInfo& game, RoomEquipment kind);

    bool OwnsCurrent() const { return m_current < m_choices.size(); }
    /// `step` is -1 or +1. A current choice that is not owned counts as after the last.
    std::optional<uint32_t> Neighbour(int step) const;

private:
    std::vector<uint32_t> m_choices;
    size_t m_current = 0;
};
