// A gift of Zel: the amount that it brings and the balance that will result. OK takes it, through my room.
#pragma once

#include "gamedata/records/owned_records.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"
#include "ui/form.h"
#include "ui/window_ref.h"

class CGameInfo;

class FrZelGiftDlg : public FrForm {
    DECLARE_CLASS(FrZelGiftDlg, FrForm);

public:
    explicit FrZelGiftDlg(CGameInfo& game);

    void SetGift(const GiftRecord& gift);
    const GiftRecord& Gift() const { return m_gift; }

private:
    void DrawItem(FrArea& area);

    CGameInfo& m_game;
    WindowRef<FrArea> m_item;
    WindowRef<FrEdit> m_own, m_amount, m_total;
    GiftRecord m_gift;
};
