// The help window at the bottom right of the round's screen: it explains what lies under the pointer, says why an
// action was refused, describes the item under the pointer and offers the replay while the replay item is owned.
//
// In its texts "/k" marks where the key text goes, "/v" where the live value goes, a newline ends a line, and
// "/c0xAARRGGBB/c" colours what follows.
#pragma once

#include "gamedata/basics/item_id.h"
#include "round/sim/round_world.h"
#include "task/app_services.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CGameInfo;
class VFontBase;
class VRenderView;
class VSprite;

struct HelpToken {
    enum class Kind { kText, kColour, kKey, kValue, kBreak };

    Kind kind = Kind::kText;
    std::string text;
    uint32_t colour = 0; ///< ARGB, of a colour code.

    bool operator==(const HelpToken&) const = default;
};

struct HelpLayout {
    std::vector<HelpToken> tokens;
    int lineBreaks = 0;
};

/// A line holds at most this many bytes.
constexpr size_t kHelpLineBytes = 26;

/// Cuts a help text into its codes and runs. A line that would pass the limit breaks at its last space, or else
/// between two characters; a two-byte character is never split. A colour code that the text cuts short is dropped.
HelpLayout ParseHelpText(std::string_view text);

/// The colour code at the start of the text: "/c0x", eight hexadecimal digits and "/c". None for anything else.
bool ReadHelpColour(std::string_view text, uint32_t& colour);

class CHelpPopup : private HeldRound {
public:
    static constexpr int kEntries = 24;
    static constexpr int kNone = -1;
    static constexpr int kItemEntry = 7;
    static constexpr int kReplayEntry = 21;
    static constexpr float kTimedSeconds = 2.0f;
    static constexpr ItemTypeId kReplayItem = 0x1A000000;

    struct Entry {
        std::string title, text, key;
    };

    /// What the screen learns from the other round objects for the pointer's readings.
    struct Readings {
        float clubYards = 0;
        std::string clubName;
        bool putter = false;
        float groundPowerFactor = 0;   ///< 0..1.
        float markerOffsetSquared = 0; ///< Of the pointer from the ball face's impact marker, in pixels.
    };

    /// Borrows the font; without one it takes the chat line's.
    /// The help of `round`'s screen, in the console's font unless given another.
    CHelpPopup(RoundDocument& round, const AppServices& services, CGameInfo* game, VFontBase* font = nullptr);

    /// A round's pop-up, which its document holds; null without a round or before the round has one.
    static CHelpPopup* Of(const RoundDocument* round);
    ~CHelpPopup();

    /// A negative or unknown entry hides the window.
    void SetText(int entry, std::string_view value = {});
    void Hide();
    void SetHoveredItem(ItemTypeId item);
    void RefreshItemEntry();
    /// For a new view size or HUD base line.
    void Layout();
    void Update(float seconds);
    void Draw(VRenderView& view) const;

    static bool IsTimed(int entry);

    int ShownEntry() const { return m_shown; }
    const Entry& Shown() const { return m_current; }
    const std::string& Value() const { return m_value; }
    const HelpLayout& Body() const { return m_body; }
    float BodyHeight() const { return m_bodyHeight; }
    /// The top of the window, in pixels.
    float Top() const { return m_middleY - 8.0f; }

    Readings readings;

private:
    /// What an entry's live value is made of. The value is formatted again only when these change, so that a steady
    /// frame allocates nothing.
    struct ValueSource {
        int entry = kNone; ///< Of the value's format; kNone for no value.
        double first = 0, second = 0;
        std::string_view text;

        bool operator==(const ValueSource&) const = default;
    };
    /// The value that stays as it is, for the emoticon groups.
    static constexpr int kKeptValue = -2;

    void Measure();
    /// The entry for the hot region under the pointer, or none; what its value shows goes to `source`.
    int EntryForRegion(int region, ValueSource& source) const;
    /// The pin's height over the ball in metres and its distance in yards.
    std::pair<double, double> PinReadings() const;
    /// The source's value, formatted when it differs from the last one.
    const std::string& ValueOf(const ValueSource& source);

    CGameInfo* m_game; ///< Null without one.
    AppServices m_services;
    std::unique_ptr<VSprite> m_sheet;
    VFontBase* m_font = nullptr;
    std::array<Entry, kEntries> m_entries;
    int m_shown = kNone;
    int m_lastRegionEntry = kNone;
    ItemTypeId m_hoveredItem = 0;
    bool m_itemHintPending = false;
    Entry m_current;
    ItemTypeId m_shownItem = 0; ///< Whose texts entry 7 shows.
    std::string m_value;
    ValueSource m_source{.entry = kKeptValue};
    std::string m_sourceText, m_sourceValue;
    HelpLayout m_body;
    float m_timer = 0;
    float m_left = 0, m_middleY = 0, m_bottomY = 0, m_bodyHeight = 0;
    int16_t m_replayCount = -1; ///< Of the owned replay item; -1 without one.
};

/// Shows the entry in the round's help window, when there is one.
void ShowHelp(const RoundDocument* round, int entry);
