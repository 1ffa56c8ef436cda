/*
 * Turns a course's property XML and its two water tables into lookup structures. LoadClasses gives
 * each class an index in file order and maps texture names to those indices; FindIndex turns a
 * texture name into an index, and Get turns the index into a class. A value that is absent or
 * unreadable keeps the field's initial value instead of failing the load, whereas a water table
 * line that cannot be read is refused and counted.
 */
#include "round/data/surface_classes.h"

#include "base/math/finite.h"
#include "base/text.h"
#include "base/xml/xml.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>

namespace {

/// The number at the start of a word, as "%f" and "%d" take it; nothing when it starts with none.
template <class Number>
std::optional<Number> ParseNumber(std::string_view word)
{
    // std::from_chars takes no leading plus, so it is dropped here. Parsing stops at the first
    // character that does not fit, so "12abc" gives 12.
    if (word.starts_with('+'))
        word.remove_prefix(1);
    Number value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc{})
        return std::nullopt;
    if constexpr (std::is_floating_point_v<Number>) {
        // std::from_chars also accepts words such as "inf" and "nan", which must not reach the
        // ball's values.
        if (!AllFinite(value))
            return std::nullopt;
    }
    return value;
}

constexpr auto WordFloat = ParseNumber<float>;
constexpr auto WordInt = ParseNumber<int64_t>;

/// The text of an element: its first child's, when that is a text.
std::string TextOf(pugi::xml_node element)
{
    return XmlText(element.first_child());
}

/// The text of a child element, from the class or else from the default class; none when neither has it.
std::optional<std::string> ChildText(pugi::xml_node element, pugi::xml_node fallback, const char* name)
{
    // The class's own element wins as soon as it exists, even when it is empty: an empty "roll"
    // hides the default class's "roll" and the field keeps its initial value. A null fallback
    // simply has no children.
    for (const pugi::xml_node owner : {element, fallback}) {
        if (const pugi::xml_node child = owner.child(name))
            return TextOf(child);
    }
    return std::nullopt;
}

std::string_view FirstWord(std::string_view text)
{
    text = TrimChars(text);
    return text.substr(0, text.find_first_of(kWhitespace));
}

void ReadFloat(pugi::xml_node element, pugi::xml_node fallback, const char* name, float& value)
{
    if (const std::optional<std::string> text = ChildText(element, fallback, name)) {
        const std::string_view word = FirstWord(*text);
        if (const auto number = WordFloat(word))
            value = *number;
    }
}

std::string ReadSound(pugi::xml_node element, pugi::xml_node fallback, const char* name)
{
    const std::optional<std::string> text = ChildText(element, fallback, name);
    if (!text)
        return {};
    std::string_view word = FirstWord(*text);
    // Cuts at the extension, so "hit.wav" becomes "hit"; a name without it is kept whole. The word
    // is a view into the local text, hence the copy.
    return std::string(word.substr(0, word.find(".wav")));
}

} // namespace

SurfaceKind SurfaceKindOf(std::string_view petText)
{
    static constexpr struct {
        std::string_view word;
        SurfaceKind kind;
    } kWords[] = {
        {"green", SurfaceKind::Green},     {"fairway", SurfaceKind::Fairway}, {"bunker", SurfaceKind::Bunker},
        {"rough", SurfaceKind::Rough},     {"snow", SurfaceKind::Snow},       {"road", SurfaceKind::Road},
        {"ice", SurfaceKind::Ice},         {"water", SurfaceKind::Water},     {"sand", SurfaceKind::Sand},
        {"special", SurfaceKind::Special},
    };
    // The loop has no early exit, so the later entry of the table wins, wherever the words stand
    // in the text: one that holds both "rough" and "ice" gives Ice. Reordering the table changes
    // such results.
    SurfaceKind kind = SurfaceKind::None;
    for (const auto& word : kWords) {
        if (Contains(petText, word.word))
            kind = word.kind;
    }
    return kind;
}

bool SurfaceClassTable::LoadClasses(std::string_view xml, std::string* error)
{
    XmlFault fault;
    const auto document = XmlDocument::Parse(xml, fault);
    const pugi::xml_node round = document ? document->Child("round") : pugi::xml_node();
    if (!round) {
        if (error)
            *error = document ? "no \"round\" element" : "not XML: " + fault.Describe();
        return false;
    }
    const pugi::xml_node declare = round.child("declare");
    if (!declare)
        return true;

    // Takes only the unbroken run of named classes at the start of "declare"; the first other
    // element, or a class without a name, ends the list.
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node element = FirstElement(declare); element; element = NextElement(element)) {
        if (!EqualsNoCase(element.name(), "class") || XmlAttribute(element, "name").empty())
            break;
        elements.push_back(element);
    }

    // The first class named "default" supplies the values that others leave out and serves
    // unlisted textures. Without one, the last class becomes the default index, but nothing is
    // inherited because the fallback stays null.
    pugi::xml_node fallback;
    int defaultIndex = elements.empty() ? -1 : static_cast<int>(elements.size()) - 1;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (XmlAttribute(elements[i], "name") == "default") {
            fallback = elements[i];
            defaultIndex = static_cast<int>(i);
            break;
        }
    }

    // The old contents go only after the early returns above, which must leave the table as it
    // was.
    m_classes.clear();
    m_textures.clear();
    // The declared count is only a hint for the reservation, and the range keeps a wild number
    // from reserving much memory. The elements found decide the real size.
    const int count = declare.attribute("count").as_int();
    if (count > 0 && count < 4096)
        m_classes.reserve(static_cast<size_t>(count));
    for (const pugi::xml_node element : elements) {
        SurfaceClass surface;
        ReadFloat(element, fallback, "bound", surface.bound);
        ReadFloat(element, fallback, "roll", surface.roll);
        ReadFloat(element, fallback, "min", surface.min);
        ReadFloat(element, fallback, "max", surface.max);
        ReadFloat(element, fallback, "min2", surface.min2);
        ReadFloat(element, fallback, "max2", surface.max2);
        ReadFloat(element, fallback, "min3", surface.min3);
        ReadFloat(element, fallback, "max3", surface.max3);
        if (const std::optional<std::string> pass = ChildText(element, fallback, "pass")) {
            // Only the low byte is kept, so 258 becomes 2, which is kOutOfBounds.
            if (const auto value = WordInt(FirstWord(*pass)))
                surface.pass = static_cast<uint8_t>(*value & 0xff);
        }
        if (const std::optional<std::string> pet = ChildText(element, fallback, "pet"))
            surface.kind = SurfaceKindOf(FirstWord(*pet));
        surface.boundSound = ReadSound(element, fallback, "bound_sound");
        surface.rollSound = ReadSound(element, fallback, "roll_sound");

        // Each collected element adds exactly one class, so this index equals its place in the
        // element list. The default index found above relies on that.
        const int index = static_cast<int>(m_classes.size());
        m_classes.push_back(std::move(surface));
        // Textures come from the class's own element, never from the default class. A texture
        // listed twice belongs to the later class.
        const pugi::xml_node textures = element.child("textures");
        for (pugi::xml_node item = textures.child("item"); item; item = item.next_sibling("item")) {
            if (const std::string texture = TextOf(item); !texture.empty())
                m_textures[std::string(TrimChars(texture))] = index;
        }
    }
    m_defaultIndex = defaultIndex;
    return true;
}

int SurfaceClassTable::FindIndex(std::string_view textureName) const
{
    // The map's transparent comparison allows a search by view without building a string. Names
    // must match exactly.
    const auto found = m_textures.find(textureName);
    return found != m_textures.end() ? found->second : m_defaultIndex;
}

const SurfaceClass& SurfaceClassTable::Get(int index) const
{
    static const SurfaceClass kNeutral{};
    // Two steps, because the default index can itself be out of range, as with -1 before anything
    // is loaded. The reference returned may point into the class vector, so do not hold it across
    // Add or LoadClasses.
    if (index < 0 || static_cast<size_t>(index) >= m_classes.size())
        index = m_defaultIndex;
    if (index < 0 || static_cast<size_t>(index) >= m_classes.size())
        return kNeutral;
    return m_classes[static_cast<size_t>(index)];
}

void SurfaceClassTable::Add(SurfaceClass surfaceClass, const std::vector<std::string>& textures)
{
    // The default index is left alone: a table built only with Add keeps -1 until SetDefaultIndex
    // is called. Texture names are stored untrimmed.
    const int index = static_cast<int>(m_classes.size());
    m_classes.push_back(std::move(surfaceClass));
    for (const std::string& texture : textures)
        m_textures[texture] = index;
}

bool ReadHoleTexts(std::string_view xml, int holeIndex, std::map<std::string, std::string>& texts)
{
    XmlFault fault;
    const auto document = XmlDocument::Parse(xml, fault);
    if (!document)
        return false;
    const pugi::xml_node project = document->Child("round").child("project");
    if (!project)
        return true;
    // Cleared only once "project" is found; without it the caller's texts stay and the answer is
    // still true. A hole index past the last entry leaves the map empty.
    texts.clear();
    pugi::xml_node wep = project.child("wep");
    // Index 0 is the first entry, and index 2 takes two steps.
    for (int i = 0; wep && i < holeIndex; ++i)
        wep = NextElement(wep);
    if (!wep)
        return true;
    for (pugi::xml_node child = FirstElement(wep); child; child = NextElement(child))
        texts[child.name()] = TextOf(child);
    return true;
}

namespace {

/// Each line that is no comment, with its words; `visit` answers whether it took the line. Returns the lines refused.
template <class Visit>
size_t ForEachTableLine(std::string_view text, Visit visit)
{
    size_t refused = 0;
    while (!text.empty()) {
        // The last line needs no newline: the end is then npos, which takes the whole rest and
        // empties the text.
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only a comment at the very start of the line is skipped; an indented one goes on as
        // data.
        if (line.starts_with("//"))
            continue;
        std::vector<std::string_view> words;
        for (std::string_view word : SplitText(line, kWhitespace)) {
            if (!word.empty())
                words.push_back(word);
        }
        if (words.empty())
            continue;
        // The length is tested first, so an overlong line never reaches the visitor. Comments and
        // blank lines have already been passed over and are not counted, however long.
        if (line.size() > kMaxTableLine || !visit(words))
            ++refused;
    }
    return refused;
}

} // namespace

size_t ReadWaveTable(std::string_view text, WaveTable& table)
{
    table.clear();
    return ForEachTableLine(text, [&table](const std::vector<std::string_view>& words) {
        if (words.size() < 4 || words[1].size() > kMaxTableName)
            return false;
        const auto id = WordInt(words[0]);
        const auto distance = WordFloat(words[2]);
        const auto period = WordFloat(words[3]);
        // Everything is parsed before the insertion, so a refused line leaves no trace in the
        // table.
        if (!id || !distance || !period)
            return false;
        // The file gives milliseconds: 2500 is stored as 2.5 seconds. try_emplace keeps the first
        // entry of an id, and a repeated line still counts as taken.
        table.try_emplace(static_cast<int32_t>(*id), WaveEntry{std::string(words[1]), *distance, *period * 0.001f});
        return true;
    });
}

size_t ReadRiverTable(std::string_view text, RiverTable& table)
{
    table.clear();
    return ForEachTableLine(text, [&table](const std::vector<std::string_view>& words) {
        if (words.size() < 5)
            return false;
        const auto id = WordInt(words[0]);
        std::array<float, 4> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            // Word 0 is the id, so the four values are words 1 to 4; further words are ignored.
            const auto value = WordFloat(words[i + 1]);
            if (!value)
                return false;
            values[i] = *value;
        }
        if (!id)
            return false;
        table.try_emplace(static_cast<int32_t>(*id), RiverEntry{values[0], values[1], values[2], values[3]});
        return true;
    });
}
