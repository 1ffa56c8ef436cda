// The translation sources, and the search for texts of the game that they lack.
#pragma once

#include "devkit/formats/translation_writer.h"

struct SourceFile;

/// Entries are `"source" = "translation"`, written as C++ literals, with `#` comments. Throws ContentError for bad
/// syntax, for format fields that differ, for a translation that the font cannot show, and for a text translated again
/// in other words, naming both places. A text translated again in the same words is written once.
std::vector<Translation> ReadTranslations(const std::vector<SourceFile>& sources);

struct UntranslatedLiteral {
    std::string place;    ///< "file:line".
    std::string spelling; ///< As the code has it, in quotes.
    bool certain = false; ///< It goes straight to GetLocalText. Any other may as well be the name of something.
};

/// The `_ko` literals of this C++ code that have no translation, each once.
std::vector<UntranslatedLiteral> FindUntranslated(const std::vector<SourceFile>& code,
                                                  const std::vector<Translation>& translations);
