// The ways to practise. Picking one writes its round into the game state and closes the dialog with Ok; the opener
// then starts the round.
#pragma once

#include "ui/form.h"

class CGameInfo;
class FrListBox;
struct FrListItem;

class FrTrainingDlg : public FrForm {
    DECLARE_CLASS(FrTrainingDlg, FrForm);

public:
    explicit FrTrainingDlg(CGameInfo& game);

private:
    void DrawChoice(const FrListBox& list, const FrListItem& cell) const;
    void Choose(const FrListBox& list);

    CGameInfo& m_game;
};
