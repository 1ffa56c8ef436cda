// The keyboard help: a form whose pictures and texts of the key bindings all come from its layout, with a button
// "close" that closes it as OK does.
#pragma once

#include "ui/form.h"

class FrKbdManualDlg : public FrForm {
    DECLARE_CLASS(FrKbdManualDlg, FrForm);

public:
    FrKbdManualDlg();
    ~FrKbdManualDlg() override;
};
