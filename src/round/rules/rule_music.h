// The round's music: the course's own pair of tracks or the default four, one of them drawn for the holes that follow;
// on the green the putting music; and the tracks of the hole's result, the score board and the ceremony.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RuleMusic {
public:
    struct Track {
        std::string_view file;
        bool once = false; ///< Else it loops.
    };

    /// The list of the course, by its number without the night bit.
    void Build(uint8_t course);
    bool Empty() const { return m_list.empty(); }
    /// The list's track that plays from now on, by a draw of the round's generator. Only for a list that is built.
    void Pick(uint32_t draw) { m_index = static_cast<uint8_t>(draw % m_list.size()); }
    /// Off the green the picked track; on the green the putting music, of which `secondPutting` takes the other.
    /// Only for a list that is built.
    Track ForRound(bool onGreen, bool secondPutting) const;
    /// The track of a state that has one of its own: a holed ball's (over par or not), the score board's and the
    /// ceremony's.
    static std::optional<Track> ForState(uint32_t stateBits, bool overPar);

    const std::vector<std::string>& List() const { return m_list; }

private:
    std::vector<std::string> m_list;
    uint8_t m_index = 0;
};
