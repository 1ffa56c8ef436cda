/*
 * Parses text from a stream under a scanf-like format. For each conversion the scanner skips
 * blanks and takes a value that begins at its one-character lookahead, and the value goes to the
 * next target, whose type must match. The lookahead is carried from one conversion to the next and
 * given back after a successful scan, so that later reads go on from there.
 */
#include "engine/core/files/stream_scan.h"

#include "engine/core/files/stream.h"

#include <cassert>
#include <charconv>
#include <optional>

namespace {

constexpr size_t kMaxNumberLength = 127;
constexpr int kHexBase = 16;

bool EndsLine(int c)
{
    // The end of the stream counts as well, which is what stops TextUntil there.
    return c == '\t' || c == '\n' || c == '\r' || c == VStream::kEnd;
}

bool EndsWord(int c)
{
    return c == ' ' || EndsLine(c);
}

std::optional<uint32_t> HexDigit(int c)
{
    // from_chars accepts both letter cases and, for an unsigned value, refuses a minus sign, which
    // Hexadecimal handles itself.
    const char digit = static_cast<char>(c);
    uint32_t value = 0;
    if (std::from_chars(&digit, &digit + 1, value, kHexBase).ec != std::errc())
        return std::nullopt;
    return value;
}

/// Takes values off a stream, looking one character ahead.
class Scanner {
public:
    explicit Scanner(VStream& stream) : m_stream(stream) {}

    /// False if the stream ends first.
    bool SkipBlanks()
    {
        // The first character is read here and not in the constructor, so a format without
        // conversions leaves the stream where it was.
        if (!m_started)
            Advance();
        m_started = true;
        while (m_next != VStream::kEnd && EndsWord(m_next))
            Advance();
        return m_next != VStream::kEnd;
    }

    std::string TextUntil(bool (*ends)(int))
    {
        std::string text;
        for (; !ends(m_next); Advance())
            text += static_cast<char>(m_next);
        return text;
    }

    /// 0 if no number stands here.
    template <class Number>
    Number Decimal()
    {
        std::string digits;
        bool pointAllowed = std::is_floating_point_v<Number>;
        for (; digits.size() < kMaxNumberLength; Advance()) {
            // A second point ends the number, and so does the first one for an integer: from
            // "12.5" an integer takes 12 and leaves ".5" for the next conversion.
            if (m_next == '.' && pointAllowed)
                pointAllowed = false;
            else if ((m_next < '0' || m_next > '9') && !(m_next == '-' && digits.empty()))
                break;
            digits += static_cast<char>(m_next);
        }
        Number value = 0;
        // from_chars leaves the value alone when it finds no number or one out of range, so both
        // give 0.
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    }

    /// Nothing if the stream ends inside the number.
    std::optional<int> Hexadecimal()
    {
        uint32_t value = 0;
        bool negative = false;
        for (; m_next != VStream::kEnd; Advance()) {
            if (const auto digit = HexDigit(m_next))
                value = value * kHexBase + *digit;
            else if (m_next == '-')
                negative = true;
            else
                return static_cast<int>(negative ? 0 - value : value);
        }
        return std::nullopt;
    }

    void GiveBackLookahead()
    {
        // A carriage return stays consumed, so the next read begins with what follows it.
        if (m_started && m_next != VStream::kEnd && m_next != '\r')
            m_stream.Seek(-1, SeekOrigin::Current);
    }

private:
    void Advance() { m_next = m_stream.ReadByte(); }

    VStream& m_stream;
    int m_next = VStream::kEnd;
    bool m_started = false;
};

/// Hands the values to the caller's variables, one after another.
class Targets {
public:
    Targets(const StreamScanTarget* first, const StreamScanTarget* end) : m_next(first), m_end(end) {}

    template <class Value>
    bool Store(Value value)
    {
        // get_if gives null for a target of another type, so a mismatch fails the scan even where
        // assert is compiled out.
        Value* const* target = m_next == m_end ? nullptr : std::get_if<Value*>(m_next++);
        assert(target && "the format and the targets disagree");
        if (target)
            **target = std::move(value);
        return target != nullptr;
    }

private:
    const StreamScanTarget* m_next;
    const StreamScanTarget* m_end;
};

bool Convert(char conversion, Scanner& scanner, Targets& targets)
{
    const auto isOneOf = [&](std::string_view letters) { return letters.find(conversion) != letters.npos; };
    // Read as 64 bits, so that an unsigned value above the int range keeps its bits: 4294967295 is
    // stored as -1.
    if (isOneOf("duDU"))
        return targets.Store(static_cast<int>(scanner.Decimal<int64_t>()));
    if (isOneOf("fgFG"))
        return targets.Store(static_cast<float>(scanner.Decimal<double>()));
    if (isOneOf("sS"))
        return targets.Store(scanner.TextUntil(EndsWord));
    if (isOneOf("nN"))
        return targets.Store(scanner.TextUntil(EndsLine));
    if (isOneOf("xX")) {
        const std::optional<int> value = scanner.Hexadecimal();
        return value && targets.Store(*value);
    }
    // An unknown letter takes no value and uses up no target.
    return true;
}

} // namespace

bool ScanStream(VStream& stream, std::string_view format, std::initializer_list<StreamScanTarget> targetList)
{
    Scanner scanner(stream);
    Targets targets(targetList.begin(), targetList.end());
    // A percent sign at the very end has no letter after it and is ignored.
    for (size_t i = 0; i + 1 < format.size(); ++i)
        if (format[i] == '%' && !(scanner.SkipBlanks() && Convert(format[++i], scanner, targets)))
            return false;
    scanner.GiveBackLookahead();
    return true;
}
