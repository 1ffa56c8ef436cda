#include "task/task_manager.h"

#include "app/app_state.h"
#include "app/sound/wave_sound_table.h"
#include "base/color.h"
#include "base/object_factory.h"
#include "engine/core/devices/video_device.h"
#include "platform/clock.h"
#include "platform/game_lock.h"
#include "platform/log.h"
#include "task/task.h"
#include "task/task_scene.h"
#include "ui/desktop.h"
#include "ui/render/screen_overlay.h"
#include "ui/ui.h"

#include <algorithm>

namespace {

constexpr float kMusicFadeSeconds = 1.0f;

/// So the fade lasts 25 updates or more, however long the first of them take.
constexpr float kMaxFadeStep = 0.04f;

/// The main thread's gift to the loader in each update.
constexpr uint32_t kLoadingSleepMs = 30;

/// The main thread lets the loader have the lock for a while. The video device takes the start of that time to make
/// ready what it needs to show the first frames, which the loader never touches. The gift ends with the loading: the
/// next update starts the task.
void GiveTimeToLoader(const CTask& task)
{
    const uint32_t startMs = Clock::NowMs();
    if (VVideoDevice* device = GetAppState().videoDevice) {
        const GameUnlock unlock;
        device->PrepareToPresent();
    }
    task.SleepWhileLoading(kLoadingSleepMs - std::min(Clock::NowMs() - startMs, kLoadingSleepMs));
}

/// A document that is made with the application's services is handed the task manager's.
std::unique_ptr<CTaskDoc> CreateDocument(std::string_view className, AppServices& services)
{
    // Documents have no class record in common.
    std::unique_ptr<IObject> object = CObjectFactory::Instance().Create(className, CreationContext::Of(services));
    if (!dynamic_cast<CTaskDoc*>(object.get()))
        return nullptr;
    return std::unique_ptr<CTaskDoc>(static_cast<CTaskDoc*>(object.release()));
}

} // namespace

CTaskManager::CTaskManager(CGameInfo* game, const AppServices& services) : m_game(game), m_services(services) {}

CTaskManager::~CTaskManager()
{
    ReleaseCurrent();
}

void CTaskManager::RequestSwitch(std::string_view taskClass, std::string_view documentClass)
{
    if (m_pendingSwitch)
        return;
    m_pendingSwitch = PendingSwitch{std::string(taskClass), std::string(documentClass)};
    if (CWaveSoundTable* sounds = m_services.sounds)
        sounds->SetFadeTime(kMusicFadeSeconds);
    m_fade = std::make_unique<CScreenOverlay>("", VImageLayerMode::Backdrop);
    m_fadeAlpha = 1;
}

void CTaskManager::ProcessSwitch()
{
    if (const std::optional<PendingSwitch> next = m_pendingSwitch)
        SwitchTask(next->taskClass, next->documentClass);
}

bool CTaskManager::SwitchTask(std::string_view taskClass, std::string_view documentClass)
{
    const CObjectFactory& factory = CObjectFactory::Instance();
    if (!factory.CanCreate(taskClass, CTask::kClassInfo)) {
        Log("there is no task \"%s\" to switch to", taskClass);
        m_pendingSwitch.reset();
        return false;
    }

    ReleaseCurrent();
    m_task = ObjectCast<CTask>(factory.Create(taskClass));
    m_task->TakeGame(m_game);
    m_task->TakeServices(m_services);
    m_task->SetDocument(CreateDocument(documentClass, m_services));
    m_task->OnCreate();
    m_task->InitActors();
    m_pendingSwitch.reset();
    m_task->Load();
    return true;
}

void CTaskManager::ReleaseCurrent()
{
    GetTaskScene().EndSwingView();
    if (!m_task)
        return;
    m_task->StopLoading();
    m_task->ReleaseActors();
    m_task.reset();
    m_running = false;
    for (PostedMessage& posted : m_posted)
        posted.message.sender = nullptr;
}

void CTaskManager::PostMessage(std::string_view target, ActorMessage message)
{
    m_posted.push_back({std::string(target), std::move(message)});
}

void CTaskManager::Update(float seconds)
{
    UpdateFade(seconds);
    if (!m_task)
        return;
    if (!m_task->IsLoaded()) {
        m_task->UpdateLoading(seconds);
        GiveTimeToLoader(*m_task);
        return;
    }
    if (!m_running) {
        // The task's screen was made as it began to load, and has waited for the loading, not for a frame of its own.
        if (FrDesktop* desktop = GetUI() ? GetUI()->GetDesktop() : nullptr)
            desktop->GoLive();
        m_task->Start();
        m_running = true;
    }
    DeliverPostedMessages();
    m_task->Update(seconds);
}

void CTaskManager::Render()
{
    if (m_task && !m_running)
        m_task->RenderLoading();
    else if (m_task && !m_pendingSwitch)
        m_task->Render();

    if (m_fade)
        m_fade->Draw(WithAlpha(kWhite, static_cast<uint32_t>(m_fadeAlpha * 255)));
}

void CTaskManager::UpdateFade(float seconds)
{
    if (!m_fade)
        return;
    m_fadeAlpha -= std::min(seconds, kMaxFadeStep);
    if (m_fadeAlpha < 0)
        m_fade.reset();
}

void CTaskManager::DeliverPostedMessages()
{
    // What a handler posts is delivered in this same loop, unless it has asked for a switch: then it is meant for the
    // next task.
    while (!m_posted.empty() && !m_pendingSwitch) {
        const PostedMessage posted = std::move(m_posted.front());
        m_posted.pop_front();
        SendActorMessage(posted.target, posted.message);
    }
}

CTask* CurrentTask()
{
    const CTaskManager* manager = CTaskManager::Find();
    return manager ? manager->GetCurrentTask() : nullptr;
}

bool IsCurrentTask(std::string_view className)
{
    const CTask* task = CurrentTask();
    return task && task->IsKindOf(className);
}

IActor* FindCurrentActor(std::string_view target)
{
    const CTask* task = CurrentTask();
    return task ? task->FindActor(target) : nullptr;
}

void DeliverActorMessage(IActor& receiver, const ActorMessage& message)
{
    receiver.OnMessage(message);
}

void SendActorMessage(std::string_view target, const ActorMessage& message)
{
    if (IActor* actor = FindCurrentActor(target))
        DeliverActorMessage(*actor, message);
}

void PostActorMessage(std::string_view target, ActorMessage message)
{
    if (CTaskManager* manager = CTaskManager::Find())
        manager->PostMessage(target, std::move(message));
}
