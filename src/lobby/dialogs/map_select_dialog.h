// The grid of courses from which the master picks the room's. A pick goes to the server at once.
#pragma once

#include "ui/form.h"

class CGameInfo;
class FrListBox;

class FrMapSelectDlg : public FrForm {
    DECLARE_CLASS(FrMapSelectDlg, FrForm);

public:
    explicit FrMapSelectDlg(CGameInfo& game);

private:
    void Fill(FrListBox& list);
    void Choose(FrListBox& list);
    void DrawCell(const FrListItem& cell);

    CGameInfo& m_game;
};
