// The real application on the small game, off the screen and on a manual clock.
#pragma once

#include "client/client.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/window.h"
#include "support/client/small_game.h"
#include "support/common/temp_folder.h"

class ClientRig {
public:
    /// The lobby has started by the end of this.
    explicit ClientRig(const std::vector<NamedBytes>& files = SmallGameFiles());

    /// False once the game has ended.
    bool Step(uint32_t ms = 20);
    void StepUntilStarted();
    void SwitchTo(std::string_view taskClass);
    void Send(const WindowEvent& event) { client->GetWindow().PushEvent(event); }
    /// False if the game ends meanwhile.
    bool Tap(int key);

    LogRecorder log;
    TempGameFolder folder;
    ManualClock clock;
    StandInTasks standIns; ///< Outlives the client.
    std::unique_ptr<Client> client;
};
