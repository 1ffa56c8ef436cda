/*
 * Registers the return-gift dialog with the object factory; its behaviour is all inherited.
 */
#include "dialogs/return_gift_dialog.h"

#include "base/object_factory.h"

REGISTER_CLASS(FrReturnGiftDlg);
