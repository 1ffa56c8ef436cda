// How the ball bounces, rolls and sounds on each texture of a course, from the course's property file, and the two
// small text tables of its water.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The lie code of a surface kind word ("green" 2 ... "special" 11); 0 for none.
enum class SurfaceKind : uint8_t {
    None = 0,
    Fairway = 1,
    Green = 2,
    Bunker = 3,
    Rough = 4,
    Snow = 5,
    Road = 6,
    Ice = 7,
    Water = 8,
    Sand = 10,
    Special = 11, ///< Launchers.
};

/// The kind of the last kind word that the text holds, tested in a fixed order.
SurfaceKind SurfaceKindOf(std::string_view petText);

/// One class of the property file.
struct SurfaceClass {
    static constexpr uint8_t kPassThrough = 0x1; ///< In `pass`: the ball goes through.
    static constexpr uint8_t kOutOfBounds = 0x2; ///< In `pass`.

    float bound = 0;                   ///< Restitution.
    float roll = 0;                    ///< Rolling friction.
    float min = 0, min2 = 0, min3 = 0; ///< Lie power in percent, by sand-lie state 0, 1, 2.
    float max = 0, max2 = 0, max3 = 0;
    uint8_t pass = 0;
    SurfaceKind kind = SurfaceKind::None;
    std::string boundSound; ///< Cue names, without ".wav"; empty for none.
    std::string rollSound;

    uint8_t LieCode() const { return static_cast<uint8_t>(kind); }
};

/// The classes in file order and the texture names that map to them.
class SurfaceClassTable {
public:
    /// Reads the classes of a property file's text. False, with the table unchanged, when it is no XML or has no
    /// "round" element; `error` then holds the reason. A file without "declare" leaves the table as it was.
    bool LoadClasses(std::string_view xml, std::string* error = nullptr);

    /// The class of a texture name, the default class for one that is not listed (-1 while nothing is loaded).
    int FindIndex(std::string_view textureName) const;
    /// A negative or unknown index gives the default class, and a neutral class while nothing is loaded.
    const SurfaceClass& Get(int index) const;

    int DefaultIndex() const { return m_defaultIndex; }
    size_t Size() const { return m_classes.size(); }
    /// For tests and tools that build a table without a file.
    void Add(SurfaceClass surfaceClass, const std::vector<std::string>& textures = {});
    void SetDefaultIndex(int index) { m_defaultIndex = index; }

private:
    std::vector<SurfaceClass> m_classes;
    std::map<std::string, int, std::less<>> m_textures;
    int m_defaultIndex = -1;
};

/// The "wep" entries of one hole of the property file: name -> text. False when the text is no XML.
bool ReadHoleTexts(std::string_view xml, int holeIndex, std::map<std::string, std::string>& texts);

/// "%s_wave.txt": id -> texture name, distance, period in seconds.
struct WaveEntry {
    std::string name;
    float distance = 0;
    float period = 0;
};
using WaveTable = std::map<int32_t, WaveEntry>;

/// "%s_river.txt": id -> speed, along scale, across repeat, depth factor.
struct RiverEntry {
    float speed = 0, alongScale = 0, acrossRepeat = 0, depthFactor = 0;
};
using RiverTable = std::map<int32_t, RiverEntry>;

/// The longest line of a wave or river table, and the longest texture name.
constexpr size_t kMaxTableLine = 1023, kMaxTableName = 31;

/// Lines "%d %s %f %f"; "//" comments and blank lines are skipped, and the first line of an id wins. Returns how
/// many lines were refused: too short, not numbers, longer than kMaxTableLine or with a longer name than
/// kMaxTableName.
size_t ReadWaveTable(std::string_view text, WaveTable& table);
/// Lines "%d %f %f %f %f", by the same rules.
size_t ReadRiverTable(std::string_view text, RiverTable& table);
