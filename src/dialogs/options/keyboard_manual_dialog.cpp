/*
 * The only behaviour added to FrForm is the "close" click, which runs OnOK.
 */
#include "dialogs/options/keyboard_manual_dialog.h"

#include "base/object_factory.h"

REGISTER_CLASS(FrKbdManualDlg);

FrKbdManualDlg::FrKbdManualDlg()
{
    AddEvents(this).Click("close", [this] { OnOK(); });
}

FrKbdManualDlg::~FrKbdManualDlg() = default;
