/*
 * Carries a task through its life on two threads. The main thread creates the actors, shows the
 * loading screen and later updates and draws, while the worker behind m_loader runs the actors'
 * OnLoad. The worker reports through m_loadedCount, m_loaded and m_loadFailure, and CTaskManager
 * calls Start once m_loaded is set. Updates, drawing and messages walk m_actors in creation order,
 * the main actor going first for updates and messages.
 */
#include "task/task.h"

#include "app/app_state.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/game_lock.h"
#include "task/actor_registry.h"
#include "task/loading_screen.h"
#include "task/task_scene.h"
#include "ui/desktop.h"
#include "ui/ui.h"

REGISTER_CLASS(CTask);

namespace {

/// What the device has deferred is drawn before the world and before the top layer.
bool EndsDrawingPhase(int layer)
{
    // With a world layer of 3 and 10 layers, say, this holds for layers 2 and 8.
    return layer == IActor::kWorldLayer - 1 || layer == IActor::kLayerCount - 2;
}

} // namespace

template <class Visit>
void CTask::ForEachActor(Visit visit)
{
    // The size is read again at each step and no iterator is kept, because a visit may call
    // CreateActor, which can reallocate the vector.
    for (size_t i = 0; i < m_actors.size(); ++i)
        visit(*m_actors[i]);
}

CTask::CTask() = default;

CTask::~CTask()
{
    // The loader walks m_actors, so it has to end before they go.
    StopLoading();

    // An actor's destructor may still send messages: they must find nobody.
    m_main = nullptr;
    m_actorsByName.clear();
    // The list is emptied first, so a Broadcast from a destructor finds no half-destroyed
    // neighbour. The document outlives the actors, which hold raw pointers to it.
    for (std::unique_ptr<IActor>& actor : std::exchange(m_actors, {}))
        actor.reset();

    m_document.reset();
    m_loadingScreen.reset();
    GetTaskScene().OnActorsDeleted();
}

void CTask::InitActors()
{
    ForEachActor([](IActor& actor) { actor.OnInit(); });
}

void CTask::ResetActors()
{
    ForEachActor([](IActor& actor) { actor.OnReset(); });
}

void CTask::ReleaseActors()
{
    ForEachActor([](IActor& actor) { actor.OnRelease(); });
}

void CTask::SetLoadingImage(std::string_view name)
{
    m_loadingImage = name;
    Resources().LoadImageLayerAhead(name, VImageLayerMode::Backdrop);
}

void CTask::Load()
{
    m_loadingScreen = std::make_unique<LoadingScreen>(m_loadingImage);
    if (m_showTips)
        m_loadingScreen->ShowTip(static_cast<int>(m_actors.size()));
    if (!m_loader.Start(*this))
        throw VSysException("The loader thread cannot be started.");
}

void CTask::Run(const MessageArg&, const MessageArg&)
{
    try {
        LoadActors();
    } catch (...) {
        // UpdateLoading rethrows this on the main thread. m_loaded stays false, so CTaskManager
        // does not start the task.
        m_loadFailure = std::current_exception();
    }
}

void CTask::LoadActors()
{
    for (size_t i = 0; i < m_actors.size(); ++i) {
        OnLoadProgress(m_loadedCount.load());
        m_actors[i]->OnLoad();
        ++m_loadedCount;
        GameLock::Yield();
        if (CWorkerThread::StopRequested())
            return;
    }
    Clock::Sleep(kPauseAfterLoadingMs);
    m_loaded = true;
}

void CTask::UpdateLoading(float seconds)
{
    if (m_loadFailure)
        std::rethrow_exception(m_loadFailure);
    if (!m_loadingScreen)
        return;
    m_loadingScreen->Update(seconds);
    if (m_showProgress)
        m_loadingScreen->ShowProgress(m_loadedCount.load());
}

void CTask::RenderLoading()
{
    if (m_loadingScreen)
        m_loadingScreen->Draw();
}

void CTask::Start()
{
    if (FrDesktop* desktop = GetUI() ? GetUI()->GetDesktop() : nullptr)
        desktop->TakeOverWallpaper(m_loadingImage);
    m_loadingScreen.reset();
    ForEachActor([this](IActor& actor) { actor.OnStart(*this); });
    // Later calls start the actors again but skip OnStarted, unless SetStarted(false) came
    // between.
    if (!std::exchange(m_started, true))
        OnStarted();
}

void CTask::Update(float seconds)
{
    // Runs before the freeze is tested, so the main actor can freeze or thaw the others within the
    // same frame.
    if (m_main)
        m_main->Update(seconds);
    if (m_frozen)
        return;
    ForEachActor([&](IActor& actor) {
        if (&actor != m_main && !actor.IsSuspended())
            actor.Update(seconds);
    });
    if (!GetTaskScene().IsSwingViewOn())
        GetTaskScene().UpdateWorld(seconds);
}

void CTask::Render()
{
    for (int layer = 0; layer < IActor::kLayerCount; ++layer) {
        ForEachActor([layer](IActor& actor) {
            if (actor.GetLayer() == layer && !actor.IsSuspended())
                actor.Render();
        });
        if (EndsDrawingPhase(layer))
            GetAppState().mainView->SetDeviceState();
        else if (layer == IActor::kWorldLayer && !GetTaskScene().IsSwingViewOn())
            RenderWorld();
    }
}

void CTask::RenderWorld()
{
    VRenderView& view = *GetAppState().mainView;
    GetTaskScene().RenderWorld(view);
    OnWorldDrawn();
    if (!m_keepDepth)
        view.BeginFrame(0, FrameStart::kClearDepth);
}

void CTask::Broadcast(const ActorMessage& message)
{
    if (m_main)
        m_main->OnMessage(message);
    ForEachActor([&](IActor& actor) {
        if (&actor != m_main)
            actor.OnMessage(message);
    });
}

IActor* CTask::CreateActor(std::string_view className, std::string_view instanceName, uint32_t flagsToClear,
                           std::string_view parameters)
{
    std::unique_ptr<IActor> created = CActorRegistry::Instance().CreateActor(className);
    if (!created)
        return nullptr;

    IActor& actor = *m_actors.emplace_back(std::move(created));
    actor.m_task = this;
    // The pointer is copied once: a document set later does not reach this actor, so SetDocument
    // comes before CreateActor.
    actor.m_document = m_document.get();
    actor.SetFlags(m_actorFlags);
    // Clearing comes last and wins: task flags of 0x6 with flagsToClear of 0x2 leave 0x4.
    actor.ClearFlags(flagsToClear);
    // A repeated name goes to the new actor; the older one stays in m_actors and is still updated,
    // but FindActor no longer returns it.
    if (!instanceName.empty())
        m_actorsByName[std::string(instanceName)] = &actor;
    // Sent last, so the handler already has its task, document, flags and name.
    if (!parameters.empty())
        actor.OnMessage({PM_CREATE_PARAMS, parameters});
    return &actor;
}

IActor* CTask::FindActor(std::string_view instanceName) const
{
    IActor* const* actor = FindValue(m_actorsByName, instanceName);
    return actor ? *actor : nullptr;
}

CGameInfo* CTaskDoc::FindGame() const
{
    // Inside a task the document's own m_game is ignored, even when the task has none.
    return m_task ? m_task->FindGame() : m_game;
}

void CTask::SetDocument(std::unique_ptr<CTaskDoc> document)
{
    m_document = std::move(document);
    if (m_document)
        m_document->m_task = this;
}
