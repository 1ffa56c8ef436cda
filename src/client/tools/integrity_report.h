// The content check that "-integrity" asks for: a text report of whether every file that the game data names can be
// found, course by course (hole files, their version, base model, objects and textures), then for each character,
// part, caddie, club and ball. Each check ends its line in "ok!!", "missing!!" or "ng!!" (a wrong version).
#pragma once

#include "gamedata/tables/game_data_tables.h"

#include <memory>
#include <string>
#include <string_view>

class VResourceManager;

class CIntegrityReport {
public:
    /// Loads data tables of its own; a missing data archive throws as it does at start-up.
    CIntegrityReport();
    /// Uses tables that are loaded already.
    explicit CIntegrityReport(const CGameDataTables& tables) : m_tables(&tables) {}

    /// Writes the whole report. A file that cannot be made is logged and left out; the answer is true all the same,
    /// since the report never keeps the game from starting.
    bool Write(const std::string& fileName, VResourceManager& resources);
    /// The report's text, as `Write` would store it.
    std::string Compose(VResourceManager& resources) const;

private:
    std::unique_ptr<CGameDataTables> m_ownTables;
    const CGameDataTables* m_tables = nullptr;
};
