// The least that the application needs to run: a few files, and two tasks that stand in for the lobby and a round.
//
// The stand-ins tell what happens to them in the log. "Q" switches to the other task and "H" flips the whisper option.
#pragma once

#include "base/object_factory.h"
#include "devkit/formats/named_bytes.h"
#include "net/packet_ids.h"

#include <functional>
#include <vector>

class CGameInfo;
class TempFolder;

constexpr uint32_t kStandInLobbyColour = 0x2060C0;
constexpr uint32_t kSmallGameLogoColour = 0xFF0000; ///< Half transparent, and 16 pixels square.

/// The one packet that the stand-ins handle. Its payload is a text for the log.
constexpr FromGame kStandInPacket = FromGame::RoomList;

std::vector<NamedBytes> SmallGameFiles();
/// Writes them as the folder's archive.
void InstallGame(const TempFolder& folder, const std::vector<NamedBytes>& files = SmallGameFiles());

/// Puts the stand-ins in the place of "CLobbyTask" and "CGolfTask" while it lives, and then gives the names back to
/// the classes that had them, so that a later test in the same process finds the real tasks.
class StandInTasks {
public:
    /// The stand-ins call `onLoad` with their game state on their loader's thread.
    explicit StandInTasks(std::function<void(CGameInfo&)> onLoad = {});
    ~StandInTasks();
    StandInTasks(const StandInTasks&) = delete;
    StandInTasks& operator=(const StandInTasks&) = delete;

    /// Until this ends, or until the next call.
    void OnLoad(std::function<void(CGameInfo&)> onLoad);

private:
    CObjectFactory::Registration m_lobby;
    CObjectFactory::Registration m_round;
};
