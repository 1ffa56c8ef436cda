// The wave and river tables of a course ("%s_wave.txt", "%s_river.txt") read into the round document.
#pragma once

#include <string_view>

class RoundDocument;

/// A missing table leaves the document's as it was; refused lines are logged.
void LoadWaterTables(RoundDocument& round, std::string_view stem);
