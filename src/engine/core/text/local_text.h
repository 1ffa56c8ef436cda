// The game's texts are written in Korean, and are translated on their way to the screen by two files in the game
// folder, which are read at the first look-up.
#pragma once

#include "base/encoding.h"

#include <cstdint>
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
/// Starts that record afresh, as a new game in the same process does: a text missed before counts again when it is
/// missed again.
void ForgetUntranslatedTexts();

/// Reads the two files anew, for when the game folder has changed, and forgets the misses. Earlier results stay valid.
void ReloadLocalTexts();
/// Counts the readings of the two files, from 1: a translation kept from an earlier reading may be out of date.
uint64_t LocalTextsReading();

/// A fixed text in the user's language: `"기록 없음"_local` is `GetLocalText("기록 없음"_ko)`, looked up by each thread
/// once for each reading of the files. For the texts of pages that are written over and over.
template <SourceLiteral literal>
const char* operator""_local()
{
    thread_local constinit struct {
        const char* text = nullptr;
        uint64_t reading = 0;
    } kept;
    if (const uint64_t reading = LocalTextsReading(); kept.reading != reading) {
        kept.text = GetLocalText(operator""_ko<literal>());
        kept.reading = reading;
    }
    return kept.text;
}
