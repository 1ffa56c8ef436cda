// Throws away copies of an owned item to tidy the locker: the player picks the number, confirms once more, and the
// server's answer removes them.
#pragma once

#include "gamedata/basics/item_id.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/form.h"
#include "ui/window_ref.h"

/// The buttons step the count between these; typing may go up to the number owned.
constexpr int kDeleteCountMin = 1;
constexpr int kDeleteCountStepMax = 99;

class FrDeleteItemDlg : public FrForm {
    DECLARE_CLASS(FrDeleteItemDlg, FrForm);

public:
    FrDeleteItemDlg();

    void SetItem(ItemTypeId id, uint32_t owned);
    /// The number in the count field; text that is no number counts as 0.
    int Count() const;

private:
    void Step(int by);
    void Confirm();
    void DrawItem(FrArea& area);

    WindowRef<FrArea> m_item;
    WindowRef<FrEdit> m_desc, m_owned, m_count;
    WindowRef<FrButton> m_minus, m_plus;
    WindowRef<FrForm> m_question;
    ItemTypeId m_itemId = 0;
    uint32_t m_ownedCount = 0;
};
