// The ways to practise. Picking one writes its round into the game state and closes the dialog with Ok; the opener
// then starts the round.
#pragma once

#include "ui/form.h"

class FrListBox;
struct FrListItem;

class FrTrainingDlg : public FrForm {
    DECLARE_CLASS(FrTrainingDlg, FrForm);

public:
    FrTrainingDlg();

private:
    void DrawChoice(const FrListBox& list, const FrListItem& cell) const;
    void Choose(const FrListBox& list);
};
