// The game's texts are written in Korean, and are translated on their way to the screen by two files in the game
// folder, which are read at the first look-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view kSourceTextFile = "korea.dat";
constexpr std::string_view kTranslationFile = "brasil.dat";

/// The translation, which lives for ever, or else the argument itself.
const char* GetLocalText(const char* text);
std::string_view GetLocalText(std::string_view text);

/// The Korean texts (CP949) that were asked for and had no translation, in the order of their first miss.
std::vector<std::string> UntranslatedTexts();

/// Reads the two files anew, for when the game folder has changed, and forgets the misses. Earlier results stay valid.
void ReloadLocalTexts();
