// The question before a received gift goes back to its sender. It only carries the gift; my room's gift room fills
// it and sends the request from its own close callback.
#pragma once

#include "gamedata/basics/item_id.h"
#include "ui/form.h"

class FrReturnGiftDlg : public FrForm {
    DECLARE_CLASS(FrReturnGiftDlg, FrForm);

public:
    uint32_t giftSerial = 0;
    ItemTypeId itemId = 0;
};
