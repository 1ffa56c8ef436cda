// The registration of the own school with the game server, and its answer, which the lobby and the rankings take
// alike.
#pragma once

#include <cstdint>

class ByteReader;
class ByteWriter;
class CGameInfo;

/// Packet 99.
struct SchoolRegisterPacket {
    uint32_t schoolId = 0;

    void Write(ByteWriter& out) const;
};

struct SchoolResult {
    bool changed = false;
    uint32_t schoolId = 0; ///< Only when changed.

    /// A refusal carries no id.
    static SchoolResult Read(ByteReader& in);
};

/// Makes a new school the own user's, and answers the notice for the player, still to be translated.
const char* ApplySchoolResult(CGameInfo& game, const SchoolResult& result);
