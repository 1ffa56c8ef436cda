// Owns the one current task, switches to the next behind a white fade, and holds the messages that were posted.
#pragma once

#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"
#include "task/actor_message.h"
#include "task/app_services.h"

#include <deque>
#include <memory>
#include <optional>

class CGameInfo;
class CScreenOverlay;
class CTask;

class CTaskManager : public VObject, public ProcessWide<CTaskManager> {
public:
    /// Every task that it makes is handed the game state, when there is one, and the application's services.
    explicit CTaskManager(CGameInfo* game = nullptr, const AppServices& services = {});
    ~CTaskManager() override;

    CTask* GetCurrentTask() const { return m_task.get(); }
    /// For the services that are made after the manager; the tasks made from now on get them.
    void TakeServices(const AppServices& services) { m_services = services; }

    /// Starts the fade; the switch itself waits for `ProcessSwitch`. Ignored while another is pending.
    void RequestSwitch(std::string_view taskClass, std::string_view documentClass = {});
    bool IsSwitchPending() const { return m_pendingSwitch.has_value(); }
    /// Once a frame, before `Update`.
    void ProcessSwitch();
    /// At once and without a fade. False, and the current task stays, if there is no such task class.
    bool SwitchTask(std::string_view taskClass, std::string_view documentClass = {});
    void ReleaseCurrent();

    /// See `PostActorMessage`.
    void PostMessage(std::string_view target, ActorMessage message);

    void Update(float seconds);
    void Render();

    bool IsFading() const { return m_fade != nullptr; }

private:
    struct PendingSwitch {
        std::string taskClass;
        std::string documentClass;
    };

    struct PostedMessage {
        std::string target;
        ActorMessage message;
    };

    void UpdateFade(float seconds);
    void DeliverPostedMessages();

    CGameInfo* m_game = nullptr;
    AppServices m_services;
    std::unique_ptr<CTask> m_task;
    /// Whether the current task has had its first `Start`.
    bool m_running = false;
    std::optional<PendingSwitch> m_pendingSwitch;
    std::deque<PostedMessage> m_posted;

    std::unique_ptr<CScreenOverlay> m_fade;
    float m_fadeAlpha = 0;
};

/// Null while there is no task, or no manager.
CTask* CurrentTask();
/// Whether a task runs that is of the named class or derives from it.
bool IsCurrentTask(std::string_view className);
