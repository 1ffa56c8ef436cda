// The steps that turn the sources of the sample content into the game's files. Each reads one folder of them.
#pragma once

class ContentBuild;

/// art/: pictures and image packs.
void BuildArt(ContentBuild& build);
/// layouts/: a layout file for each folder. The art comes first.
void BuildLayouts(ContentBuild& build);
/// The fonts of the user interface and of the console.
void BuildFonts(ContentBuild& build);
/// sounds/: cues and music.
void BuildSounds(ContentBuild& build);
/// words/: the lists of forbidden words.
void BuildWordLists(ContentBuild& build);
/// translations/: the two translation files.
void BuildTranslations(ContentBuild& build);
/// tables/: the data archive.
void BuildTables(ContentBuild& build);
/// figures/: the 3D models.
void BuildFigures(ContentBuild& build);
/// courses/: the courses' holes, land and property files, for every course of the tables.
void BuildCourses(ContentBuild& build);
/// files/: texts that the game reads as they are.
void BuildPlainFiles(ContentBuild& build);
/// emitters/: the round's ".eft" emitters, one "NAME.eft.txt" each.
void BuildEmitters(ContentBuild& build);

void BuildEverything(ContentBuild& build);
