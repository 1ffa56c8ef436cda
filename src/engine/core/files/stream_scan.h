// Reads numbers, words and lines from a text stream.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

class VStream;

using StreamScanTarget = std::variant<int*, float*, std::string*>;
bool ScanStream(VStream& stream, std::string_view format, std::initializer_list<StreamScanTarget> targets);

/// Fills one target for each conversion, skipping white space before it; the rest of the format is only decoration.
/// False if the stream ends first.
///
///     %d %u  a decimal int        %s  a word, into a std::string
///     %x     a hexadecimal int    %n  the text up to the next tab or line end, into a std::string
///     %f %g  a float
template <class... Targets>
bool VStreamScanf(VStream& stream, std::string_view format, Targets&... targets)
{
    return ScanStream(stream, format, {StreamScanTarget(&targets)...});
}
