// The values of the user form's three statistics pages, and the colours that compare them with the viewer's own. Both
// records have the user record's layout; nothing here needs a window.
#pragma once

#include "gamedata/records/room_records.h"
#include "gamedata/records/user_record.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

namespace user_stats {

/// An edit's own colour.
constexpr uint32_t kPlainColour = 0;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kHighlight = 0xFFFFA045;

enum Page : int { kGeneralPage, kRecordPage, kTotalPage };

/// One written line of a value edit.
struct StatLine {
    std::string text;
    uint32_t colour = kPlainColour;

    bool operator==(const StatLine&) const = default;
};
/// The lines of one edit, from line 1: at most three, held in place, as a page has a few dozen of them.
class StatValue {
public:
    static constexpr size_t kMostLines = 3;
    using value_type = StatLine;
    using iterator = const StatLine*;
    using const_iterator = const StatLine*;

    // Written out, so that a page of values is not cleared byte by byte before its lines are made.
    StatValue() {}
    StatValue(std::initializer_list<StatLine> lines)
    {
        for (const StatLine& line : lines)
            push_back(line);
    }

    /// Makes the value this one line.
    StatValue& operator=(StatLine line)
    {
        for (size_t other = 1; other < m_size; ++other)
            m_lines[other] = {};
        m_lines.front() = std::move(line);
        m_size = 1;
        return *this;
    }

    void push_back(StatLine line)
    {
        if (m_size == kMostLines)
            throw std::length_error("more lines than a value holds");
        m_lines[m_size++] = std::move(line);
    }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const StatLine& front() const { return m_lines.front(); }
    const StatLine& operator[](size_t line) const { return m_lines[line]; }
    const StatLine* begin() const { return m_lines.data(); }
    const StatLine* end() const { return m_lines.data() + m_size; }

    bool operator==(const StatValue& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }

private:
    std::array<StatLine, kMostLines> m_lines;
    size_t m_size = 0;
};

/// Who looks, and where.
struct Viewer {
    const UserProfile& own;
    bool self = false;            ///< The shown user is the viewer.
    bool ladderChannel = false;   ///< The channel ranks by ladder points.
    bool channelShowsZel = false; ///< Everybody's Zel is shown in this channel.
    /// The room that the shown user is in, as the lobby lists it; null when it does not.
    const LobbyRoomEntry* room = nullptr;

    bool IsPrivileged() const { return own.info.flags.IsPrivileged(); }
};

// The colour rules. S is the shown user, V the viewer. Values that are equal are never highlighted.

uint32_t StatColour(Page page, int row, const UserProfile& shown, const Viewer& viewer);
/// Gold 0, silver 1, bronze 2.
uint32_t MedalColour(int medal, const UserProfile& shown, const Viewer& viewer);
/// For the best score with 1, 2 or 3 stars (0-2).
uint32_t ParColour(int stars, const UserProfile& shown, const Viewer& viewer);
uint32_t PointsColour(int stars, const UserProfile& shown, const Viewer& viewer);

// The pages, one value per edit, in the order of the edits.

std::array<StatValue, 12> GeneralPage(const UserProfile& shown, const Viewer& viewer);
std::array<StatValue, 10> RecordPage(const UserProfile& shown, const Viewer& viewer);
std::array<StatValue, 10> TotalPage(const UserProfile& shown, const Viewer& viewer);

/// "%d 분", "%d 시간 %d 분" or "%d 일 %d 시간 %d 분", translated.
std::string FormatPlayTime(uint32_t seconds);

} // namespace user_stats
