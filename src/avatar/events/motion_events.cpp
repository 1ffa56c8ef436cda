/*
 * Finds the notes due in a time step and cuts their text into keywords and arguments. A reader
 * keeps only a view of the unread rest, and its calls take words from the front, so they must be
 * made in the order in which the note is written. An empty result is how callers' loops learn to
 * stop.
 */
#include "avatar/events/motion_events.h"

#include "avatar/events/event_frames.h"
#include "base/text.h"
#include "engine/model/model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kMaxArgumentLength = 63;

std::string_view IfNotTooLong(std::string_view argument)
{
    return argument.size() <= kMaxArgumentLength ? argument : std::string_view();
}

} // namespace

std::span<const VMotionNote> NotesBetween(const VModel& model, const VMotion& motion, float from, float to)
{
    const EventFrameRange frames = ModelActorEventFrames(motion, from, to);
    return frames.Empty() ? std::span<const VMotionNote>() : model.FindKeyRange(frames.first, frames.last);
}

std::string_view EventReader::NextKeyword()
{
    // Without another "*" the whole rest is dropped, and the keyword comes out empty.
    m_rest.remove_prefix(std::min(m_rest.find('*'), m_rest.size()));
    size_t length = std::min(m_rest.find_first_of(" \t\r\n("), m_rest.size());
    if (m_rest.substr(length).starts_with('('))
        ++length;

    const std::string_view keyword = m_rest.substr(0, length);
    m_rest.remove_prefix(length);
    // A lone "*" also reads as empty, which ends a caller's loop early.
    return keyword == "*" ? std::string_view() : keyword;
}

std::string_view EventReader::NextArgument()
{
    return IfNotTooLong(ReadQuoted(m_rest));
}

std::string_view EventReader::NextGuardedArgument()
{
    const std::string_view argument = NextArgument();
    if (!argument.starts_with('@'))
        return argument;
    // With "@wave" "spark.spr" the result is "spark.spr" while "wave" plays, in any letter case.
    return EqualsNoCase(argument.substr(1), m_motionName) ? NextArgument() : std::string_view();
}

std::string_view EventReader::NextPlainWord()
{
    return IfNotTooLong(TrimChars(ReadWord(m_rest).value_or(std::string_view())));
}

std::optional<uint32_t> EventReader::NextCondition()
{
    // Reads on a copy, so that an argument which is no condition stays unread for the next call.
    EventReader ahead = *this;
    const std::string_view argument = ahead.NextArgument();
    if (!argument.starts_with('&'))
        return std::nullopt;
    *this = ahead;
    return static_cast<uint32_t>(LeadingInt64(argument.substr(1)));
}
