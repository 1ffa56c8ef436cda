// What a set item holds: its picture, its name with its sale restriction, its description and one row per member
// with the member's name, unit count and level. It sends nothing.
#pragma once

#include "gamedata/basics/item_id.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class FrArea;
class FrEdit;
class FrListBox;
struct SetItemData;

class FrSetItemDlg : public FrForm {
    DECLARE_CLASS(FrSetItemDlg, FrForm);

public:
    static constexpr std::string_view kLayoutName = "information_setitem";

    FrSetItemDlg();

    /// Nothing happens for an id of another table. Call it before opening.
    void FillItems(ItemTypeId setId);
    const SetItemData* GetSet() const { return m_set; }

private:
    void DrawComponent(const FrListItem& row);

    WindowRef<FrArea> m_portrait;
    WindowRef<FrEdit> m_name;
    WindowRef<FrListBox> m_components;
    const SetItemData* m_set = nullptr;
};
