// The dialog in which the master changes the room's settings. It sends what has changed by itself.
#pragma once

#include "lobby/dialogs/room_form.h"

class RoomSettingChanges;

class FrChangeRoomInfoDlg : public FrRoomForm {
    DECLARE_CLASS(FrChangeRoomInfoDlg, FrRoomForm);

public:
    /// Starts from the room of `game` as it is now.
    explicit FrChangeRoomInfoDlg(CGameInfo& game);

private:
    void Apply();
    RoomSettingChanges CollectChanges() const;
};
