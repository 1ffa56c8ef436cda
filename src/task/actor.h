// An actor is a scene object of one task, which creates it by class name, runs it and delivers its messages.
#pragma once

#include "base/object.h"
#include "task/actor_message.h"
#include "task/app_services.h"

#include <string>

class CGameInfo;
class CTask;
class CTaskDoc;

class IActor : public IObject {
    DECLARE_CLASS(IActor, IObject);

public:
    /// Actors are drawn in layers 0 to 5. The world scene ends this one.
    static constexpr int kWorldLayer = 2;
    static constexpr int kLayerCount = 6;

    // Its life, in order.
    virtual void OnInit() {}
    /// On the task's loader thread.
    virtual void OnLoad() {}
    virtual void OnStart(CTask&) {}
    virtual void OnReset() {}
    virtual void Update(float /*seconds*/) {}
    virtual void Render() {}
    /// Also comes when the task ends while it loads, and then perhaps without `OnLoad` before it.
    virtual void OnRelease() {}

    /// By default, hands a message whose p4 is a time after this frame's to `OnMessageEx`, and drops any other.
    virtual void OnMessage(const ActorMessage& message);
    virtual void OnMessageEx(const ActorMessage&) {}

    virtual int GetLayer() const { return m_layer; }
    /// An actor is neither updated nor drawn while its flags share a bit with its task's suspend mask; one outside a
    /// task never is.
    virtual bool IsSuspended() const;

    void SetFlags(uint32_t bits) { m_flags |= bits; }
    void ClearFlags(uint32_t bits) { m_flags &= ~bits; }

    /// At once, to the named actor of its task, or to all of them if the name is empty.
    void SendMessage(std::string_view target, ActorMessage message);
    IActor* FindActor(std::string_view instanceName) const;
    IActor* CreateActor(std::string_view className, std::string_view instanceName, uint8_t flagsToClear = 0,
                        std::string_view parameters = {}) const;

    /// Both are null during construction.
    CTask* GetTask() const { return m_task; }
    CTaskDoc* GetDocument() const { return m_document; }

    /// The game state: its task's, or for an actor made outside a task the one that it is given; null without one.
    CGameInfo* FindGame() const;
    /// The same, which must exist.
    CGameInfo& Game() const;
    void TakeGame(CGameInfo& game) { m_game = &game; }
    /// The application's services: its task's, or for an actor made outside a task the ones that it is given.
    const AppServices& Services() const;
    void TakeServices(const AppServices& services) { m_services = services; }

protected:
    int m_layer = kWorldLayer;

private:
    friend class CTask;

    uint32_t m_flags = 0; ///< Its own; its task adds its actors' flags when it takes it.
    CTask* m_task = nullptr;
    CTaskDoc* m_document = nullptr;
    CGameInfo* m_game = nullptr; ///< Given to an actor made outside a task.
    AppServices m_services;      ///< The same.
};

/// An actor that does nothing.
class CDummy : public IActor {
    DECLARE_CLASS(CDummy, IActor);

public:
    void OnMessage(const ActorMessage&) override {}
};
