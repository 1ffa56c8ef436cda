// The fortune box: the question before it is opened, and the list of what came out of it with where each thing now
// lies and what it is worth in cookies.
#pragma once

#include "gamedata/basics/item_id.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <span>
#include <vector>

class CGameDataTables;
class FrListBox;

/// The owned box that opens into a random set of items.
constexpr ItemTypeId kFortuneBoxId = 0x1A000004;

/// The question before the box opens; whoever opens it asks the server.
class FrFortuneDlg : public FrForm {
    DECLARE_CLASS(FrFortuneDlg, FrForm);
};

struct FortuneEntry {
    ItemTypeId id = 0;
    int16_t quantity = 0;
    bool operator==(const FortuneEntry&) const = default;
};

/// One entry per id in the order of first appearance; a ball or a counted item brings its unit count (0 counts as 1),
/// anything else one piece.
std::vector<FortuneEntry> MergeFortuneItems(const CGameDataTables& tables, std::span<const ItemTypeId> ids);

struct FortuneValue {
    std::vector<FortuneEntry> listed; ///< Only cookie-priced things that are not parts.
    uint32_t tenths = 0;              ///< Of a cookie.
};
FortuneValue ValueFortune(const CGameDataTables& tables, std::span<const FortuneEntry> entries);

class FrFortuneOpenDlg : public FrForm {
    DECLARE_CLASS(FrFortuneOpenDlg, FrForm);

public:
    /// The most ids that a box gives.
    static constexpr size_t kMostItems = 128;

    FrFortuneOpenDlg();

    /// The ids as the server sent them; call it before opening.
    void SetItems(std::span<const ItemTypeId> ids);
    const std::vector<FortuneEntry>& GetEntries() const { return m_entries; }

private:
    void DrawItem(FrListBox& list, const FrListItem& row);

    WindowRef<FrListBox> m_list;
    WindowRef<FrWnd> m_total;
    std::vector<FortuneEntry> m_entries;
};
