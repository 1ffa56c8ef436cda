#include "lobby/dialogs/change_room_dialog.h"

#include "base/object_factory.h"
#include "gamedata/game_info.h"
#include "gamedata/room_rules.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"

#include <algorithm>

REGISTER_CLASS(FrChangeRoomInfoDlg);

namespace {

/// The players have agreed to the room as it is.
bool IsTooLateToChange()
{
    return GetLobbyState().currentRoom.players > 1 && !IsOwnUserPrivileged() &&
           AreAllReady(GetLobbyState().roomPlayers);
}

uint8_t WholeUnits(uint32_t milliseconds, uint32_t unit)
{
    return static_cast<uint8_t>(std::min<uint32_t>(milliseconds / unit, UINT8_MAX));
}

} // namespace

FrChangeRoomInfoDlg::FrChangeRoomInfoDlg()
    : FrRoomForm({RoomCircumstances::Current(), RoomSettings::Of(GetLobbyState().currentRoom)},
                 {.captionImage = "cap_12",
                  .title = GetLobbyState().currentRoom.title.Str(),
                  .password = GetLobbyState().currentRoom.password.Str()})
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
    if (IsTooLateToChange()) {
        OnOK();
        return;
    }
    if (!CheckTitle())
        return;

    if (RoomSettingChanges changes = CollectChanges(); !changes.IsEmpty()) {
        if (ChannelHas(LobbyChannelEntry::kTournament))
            changes.Add(RoomSetting::HoleSelection, static_cast<uint8_t>(GetLobbyState().currentRoom.holeSelection));
        if (const std::string password = GetTypedPassword().value_or("");
            password != GetLobbyState().currentRoom.password.View())
            TellLobby<LM_SET_JOIN_PASSWORD>(password);
        changes.Send();
        BeginWait();
    }
    OnOK();
}

RoomSettingChanges FrChangeRoomInfoDlg::CollectChanges() const
{
    const LobbyRoomEntry& room = GetLobbyState().currentRoom;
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
