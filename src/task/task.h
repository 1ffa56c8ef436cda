// A task is one screen of the game: the lobby, a round, the shop. It owns its actors and its document, and loads them
// on a thread of its own behind a loading screen. A derived task updates and draws the UI itself.
#pragma once

#include "base/name_map.h"
#include "platform/clock.h"
#include "platform/worker_thread.h"
#include "task/actor.h"
#include "ui/events/event_handler.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <exception>

class CGameInfo;
class CPacketReader;
class LoadingScreen;

/// After its last actor, a task's loader waits this long before the task may start, so that the full gauge is seen.
inline constexpr uint32_t kPauseAfterLoadingMs = 100;

/// The base of the state that a task's actors share.
class CTaskDoc : public IObject {
public:
    CTask* GetTask() const { return m_task; }

    /// The game state of its task, or for a document made outside a task the one that it is given; null without
    /// one. A document is made before its task takes it, so its constructor has none.
    CGameInfo* FindGame() const;
    void TakeGame(CGameInfo& game) { m_game = &game; }

private:
    friend class CTask;

    CTask* m_task = nullptr;
    CGameInfo* m_game = nullptr; ///< Given to a document made outside a task.
};

class CTask : public IObject, public FrEventHandler, private IWorkerJob {
    DECLARE_CLASS(CTask, IObject);

public:
    CTask();
    ~CTask() override;

    // Its life, in order.

    /// Creates the actors.
    virtual void OnCreate() {}
    virtual void InitActors();
    /// Shows the loading screen and starts the loader. An override loads its layout first, and calls this last.
    virtual void Load();
    /// Throws what an actor's `OnLoad` threw.
    virtual void UpdateLoading(float seconds);
    virtual void RenderLoading();
    /// Drops the loading screen and starts the actors. A round calls it again for each new hole.
    virtual void Start();
    virtual void Update(float seconds);
    virtual void Render();
    virtual void ResetActors();
    /// Waits for the load step that is running and leaves out the rest.
    void StopLoading() { m_loader.Stop(); }
    virtual void ReleaseActors();

    /// The packet stands on its id. False leaves it to the application.
    virtual bool OnPacket(CPacketReader&) { return false; }
    /// Whether a packet that `OnPacket` took moves on the task's state, so that the packets after it wait for the next
    /// frame, which sees the move; one that only shows something does not.
    virtual bool PacesPacket(uint8_t /*id*/) const { return true; }
    /// To the main actor first, then to the others.
    virtual void Broadcast(const ActorMessage& message);

    /// Null for a class that is not registered as an actor. Parameters reach it as `PM_CREATE_PARAMS`.
    IActor* CreateActor(std::string_view className, std::string_view instanceName = {}, uint32_t flagsToClear = 0,
                        std::string_view parameters = {});
    /// The newest actor of that name.
    IActor* FindActor(std::string_view instanceName) const;

    /// The flags that every actor that the task takes starts with, besides its own.
    void SetActorFlags(uint32_t flags) { m_actorFlags = flags; }
    /// A live word of state bits, or null: see `IActor::IsSuspended`.
    void SetSuspendMask(const uint32_t* mask) { m_suspendMask = mask; }
    const uint32_t* SuspendMask() const { return m_suspendMask; }

    /// The main actor is updated and messaged before the others.
    void SetMain(IActor* actor) { m_main = actor; }
    IActor* GetMain() const { return m_main; }

    void SetDocument(std::unique_ptr<CTaskDoc> document);
    CTaskDoc* GetDocument() const { return m_document.get(); }

    /// The game state, which the task manager hands every task that it makes; null for a task made without one.
    CGameInfo* FindGame() const { return m_game; }
    /// The same, for a task that must have been given one.
    CGameInfo& Game() const
    {
        assert(m_game);
        return *m_game;
    }
    void TakeGame(CGameInfo* game) { m_game = game; }
    /// The application's services, which the task manager hands every task that it makes; none for a task made
    /// without them.
    const AppServices& Services() const { return m_services; }
    void TakeServices(const AppServices& services) { m_services = services; }

    bool IsLoaded() const { return m_loaded.load(); }
    /// Sleeps for so long, or until the loader is done.
    void SleepWhileLoading(uint32_t ms) const { Clock::Sleep(ms, m_loaded); }
    /// Null unless it is loading.
    LoadingScreen* GetLoadingScreen() const { return m_loadingScreen.get(); }

    /// Packets are held back from a task that is not started.
    void SetStarted(bool started) { m_started = started; }
    bool IsStarted() const { return m_started; }

    /// While it is frozen only the main actor is updated.
    void SetFrozen(bool frozen) { m_frozen = frozen; }

protected:
    /// After the `Start` that found it not started.
    virtual void OnStarted() {}
    /// On the loader thread, before each actor's `OnLoad`.
    virtual void OnLoadProgress(int /*loadedCount*/) {}
    /// In a frame that draws the world, once it is drawn and before the depth is cleared for the layers above it.
    virtual void OnWorldDrawn() {}

    // The loading screen; set these before `Load`.
    /// Also starts decoding the picture, which the task's own loading then runs beside.
    void SetLoadingImage(std::string_view name);
    void SetShowTips(bool show) { m_showTips = show; }
    /// Whether the gauge follows the loader.
    void SetShowLoading(bool show) { m_showProgress = show; }

    /// Layers above the world are normally drawn over it, whatever their depth.
    void SetKeepDepth(bool keep) { m_keepDepth = keep; }

private:
    void Run(const MessageArg&, const MessageArg&) override;
    void LoadActors();
    void RenderWorld();

    /// In creation order, those included that are created on the way.
    template <class Visit>
    void ForEachActor(Visit visit);

    std::vector<std::unique_ptr<IActor>> m_actors;
    NameMap<IActor*> m_actorsByName;
    IActor* m_main = nullptr;
    std::unique_ptr<CTaskDoc> m_document;
    CGameInfo* m_game = nullptr;
    AppServices m_services;
    uint32_t m_actorFlags = 0;
    const uint32_t* m_suspendMask = nullptr;

    bool m_started = false;
    bool m_frozen = false;
    bool m_keepDepth = false;

    std::string m_loadingImage;
    bool m_showTips = true;
    bool m_showProgress = true;
    std::unique_ptr<LoadingScreen> m_loadingScreen;

    // The loader writes these under the game lock; the two counters are also read without it.
    std::atomic<int> m_loadedCount = 0;
    std::atomic<bool> m_loaded = false;
    std::exception_ptr m_loadFailure;
    CWorkerThread m_loader;
};
