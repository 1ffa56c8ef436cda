/*
 * Splits translations into two parallel lists of zero-terminated strings, which can then be
 * written to a folder as two files.
 */
#include "devkit/formats/translation_writer.h"

#include "base/byte_writer.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"

#include <algorithm>

std::vector<NamedBytes> EncodeTranslationFiles(const std::vector<Translation>& translations)
{
    ByteWriter sources;
    ByteWriter translated;
    // Strings pair up by position alone, so empty and repeated ones are written too; leaving one
    // out of a single list would shift all later pairs.
    for (const Translation& translation : translations) {
        sources.WriteZeroTerminated(translation.source);
        translated.WriteZeroTerminated(translation.translated);
    }
    return {{kSourceTextFile, sources.Take()}, {kTranslationFile, translated.Take()}};
}

bool WriteTranslationFiles(std::string_view folder, const std::vector<Translation>& translations)
{
    // Stops at the first failure, so the second file is not tried if the first cannot be written.
    return std::ranges::all_of(EncodeTranslationFiles(translations), [&](const NamedBytes& file) {
        return WriteWholeFile(FormatText("%s/%s", folder, file.name), file.bytes);
    });
}
