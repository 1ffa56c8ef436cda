/*
 * Opens the room form filled from the current room and, on confirmation, sends the settings that
 * differ. The comparison uses the room as it is at that moment, not as it was on opening. A
 * refused title keeps the dialog open; otherwise it closes, whether or not there was something to
 * send.
 */
#include "lobby/dialogs/change_room_dialog.h"

#include "base/object_factory.h"
#include "gamedata/game_info.h"
#include "gamedata/room_rules.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"

#include <algorithm>

REGISTER_CLASS_WITH(FrChangeRoomInfoDlg, CGameInfo);

namespace {

/// The players have agreed to the room as it is.
bool IsTooLateToChange(const CGameInfo& game)
{
    // A master alone in the room has nobody whose agreement counts, and privileged users may
    // change the room even when all are ready.
    return game.lobby.currentRoom.players > 1 && !game.user.info.flags.IsPrivileged() &&
           AreAllReady(game.lobby.roomPlayers);
}

// Rounds down and stops at 255, so that the result fits the single byte of the request: 45,500 ms
// in units of 1,000 gives 45, and 300 units give 255.
uint8_t WholeUnits(uint32_t milliseconds, uint32_t unit)
{
    return static_cast<uint8_t>(std::min<uint32_t>(milliseconds / unit, UINT8_MAX));
}

} // namespace

FrChangeRoomInfoDlg::FrChangeRoomInfoDlg(CGameInfo& game)
    : FrRoomForm(game, {RoomCircumstances::Of(game), RoomSettings::Of(game.lobby.currentRoom)},
                 {.captionImage = "cap_12",
                  .title = game.lobby.currentRoom.title.Str(),
                  .password = game.lobby.currentRoom.password.Str()})
{
    auto on = AddEvents(this);
    for (const char* field : {"title", "password"}) {
        on.Enter(field, [this] {
            Apply();
            return false; // the field keeps its text
        });
    }
    on.Click("ok", &FrChangeRoomInfoDlg::Apply);
}

void FrChangeRoomInfoDlg::Apply()
{
    // Readiness can change while the dialog is open, so it is tested on confirming. The dialog
    // then closes without sending what was typed.
    if (IsTooLateToChange(m_game)) {
        OnOK();
        return;
    }
    if (!CheckTitle())
        return;

    if (RoomSettingChanges changes = CollectChanges(); !changes.IsEmpty()) {
        // The hole selection goes along with another change in a tournament channel; by itself it
        // never causes a request.
        if (m_game.lobby.ChannelHas(LobbyChannelEntry::kTournament))
            changes.Add(RoomSetting::HoleSelection, static_cast<uint8_t>(m_game.lobby.currentRoom.holeSelection));
        // The lobby is told the new password as well, and only if it differs from the room's. An
        // emptied field counts as an empty password.
        if (const std::string password = GetTypedPassword().value_or("");
            password != m_game.lobby.currentRoom.password.View())
            TellLobby<LM_SET_JOIN_PASSWORD>(password);
        changes.Send(m_game.OwnUserId());
        // The wait begins only after a request has gone out, since without one no answer would end
        // it.
        BeginWait();
    }
    OnOK();
}

RoomSettingChanges FrChangeRoomInfoDlg::CollectChanges() const
{
    const LobbyRoomEntry& room = m_game.lobby.currentRoom;
    const RoomSettings& chosen = GetSettings();
    const std::string title = GetTypedTitle();
    const std::string password = GetTypedPassword().value_or("");

    RoomSettingChanges changes;
    if (title != room.title.View())
        changes.Add(RoomSetting::Title, title);
    if (password != room.password.View())
        changes.Add(RoomSetting::Password, password);
    if (chosen.holeCount != room.holeCount)
        changes.Add(RoomSetting::HoleCount, chosen.holeCount);
    if (chosen.shotTimeMs != room.shotTimeMs)
        changes.Add(RoomSetting::ShotSeconds, WholeUnits(chosen.shotTimeMs, kSecondMs));
    if (chosen.gameTimeMs != room.gameTimeMs)
        changes.Add(RoomSetting::GameMinutes, WholeUnits(chosen.gameTimeMs, kMinuteMs));
    if (chosen.userLimit != room.maxPlayers)
        changes.Add(RoomSetting::MaxPlayers, chosen.userLimit);
    if (chosen.mode != room.mode)
        changes.Add(RoomSetting::Mode, static_cast<uint8_t>(chosen.mode));
    return changes;
}
