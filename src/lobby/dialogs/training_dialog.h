// The ways to practise. The dialog closes with Ok when one has been picked.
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
    void Choose();
};
