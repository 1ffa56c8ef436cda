// Another user's invitation to their room. It declines by itself after a while.
#pragma once

#include "gamedata/records/room_records.h"
#include "gamedata/records/server_records.h"
#include "ui/form.h"

class FrInviteDlg : public FrForm {
    DECLARE_CLASS(FrInviteDlg, FrForm);

public:
    /// Words the question and starts the time for the answer.
    void SetInvitation(const LobbyUserEntry& inviter, const LobbyRoomEntry& room);
    uint8_t GetRoomNumber() const { return m_roomNumber; }

private:
    uint8_t m_roomNumber = kNoRoom;
};
