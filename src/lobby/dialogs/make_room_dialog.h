// The dialog in which a player sets up a new room. It sends nothing by itself: its opener calls Submit.
#pragma once

#include "lobby/dialogs/room_form.h"

class FrMakeRoomDlg : public FrRoomForm {
    DECLARE_CLASS(FrMakeRoomDlg, FrRoomForm);

public:
    explicit FrMakeRoomDlg(CGameInfo& game);

    /// Asks the server for the room. False, after a notice, when the title will not do and the dialog should stay.
    bool Submit();
};
