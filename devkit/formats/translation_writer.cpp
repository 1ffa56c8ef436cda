#include "devkit/formats/translation_writer.h"

#include "base/byte_writer.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"

bool WriteTranslationFiles(std::string_view folder, const std::vector<Translation>& translations)
{
    const auto writeColumn = [&](std::string_view fileName, std::string Translation::*column) {
        ByteWriter out;
        for (const Translation& translation : translations)
            out.WriteZeroTerminated(translation.*column);
        return WriteWholeFile(FormatText("%s/%s", folder, fileName), out.Data());
    };
    return writeColumn(kSourceTextFile, &Translation::source) &&
           writeColumn(kTranslationFile, &Translation::translated);
}
