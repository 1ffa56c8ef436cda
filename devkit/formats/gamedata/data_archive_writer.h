// Writes the data archive.
//
//     DataArchiveWriter writer;
//     writer.Add<BallData>(kDefaultBallId, "Plain ball").modelName = "ball_00";
//     files.emplace_back(kDataArchiveName, writer.Seal());
#pragma once

#include "devkit/formats/named_bytes.h"
#include "gamedata/tables/data_archive.h"

#include <deque>

class DataArchiveWriter {
public:
    /// An enabled record, to be filled in at any time. `text` is its name, or the text of a description.
    template <class Record>
    Record& Add(ItemTypeId id, std::string_view text = {})
    {
        Record& record = std::get<std::deque<Record>>(m_tables).emplace_back();
        record.id = id;
        if constexpr (std::is_same_v<Record, DescData>)
            record.text = text;
        else
            record.enabled = 1;
        if constexpr (std::is_base_of_v<NamedData, Record>)
            record.name = text;
        return record;
    }

    /// One for each table, empty tables too. Throws VAppException for more records than a member can count.
    std::vector<NamedBytes> Members() const;
    Bytes Seal() const;

private:
    PerDataTable<std::deque> m_tables;
};

/// Zips the members and enciphers them with DataArchiveKey.
Bytes SealDataArchive(const std::vector<NamedBytes>& members);
