// A category button shows its entries translated, with whatever blanks the layout left around them; and the
// translations a test runs with, whatever an earlier test of the process left loaded.
#pragma once

#include "devkit/formats/translation_writer.h"
#include "engine/core/text/local_text.h"
#include "support/common/temp_folder.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

inline std::string Shown(const char* text, std::string_view before = {}, std::string_view after = {})
{
    return std::string(before) + std::string(GetLocalText(std::string_view(text))) + std::string(after);
}

/// While it lives, the game folder holds only these translations, and they are loaded: none leaves the texts as
/// written. A screen test loads the sample's, which stay after it.
class TestTexts {
public:
    TestTexts() { ReloadLocalTexts(); }
    TestTexts(std::initializer_list<Translation> translations)
    {
        if (!WriteTranslationFiles(m_folder.Path(), translations))
            throw std::runtime_error("the translations cannot be written");
        ReloadLocalTexts();
    }
    TestTexts(const TestTexts&) = delete;
    TestTexts& operator=(const TestTexts&) = delete;

private:
    TempGameFolder m_folder;
};
