// The base of everything that windows report to: forms, task mains, tasks, the application.
#pragma once

#include "base/life_token.h"
#include "ui/events/event_table.h"

class FrEventHandler {
public:
    FrEventHandler() = default;
    virtual ~FrEventHandler() = default;
    FrEventHandler(const FrEventHandler&) = delete;
    FrEventHandler& operator=(const FrEventHandler&) = delete;

    /// Starts a table of rows whose member functions are called on `owner`: this object, or a piece of it that lives
    /// as long. Its rows hide those of earlier tables, so a derived class overrides its base. With a screen name,
    /// the rows name controls of that screen.
    template <class Owner>
    FrEventTable<Owner> AddEvents(Owner* owner, std::string_view screen = {})
    {
        return {m_eventMap, owner, screen};
    }

    const FrEventMap& GetEventMap() const { return m_eventMap; }

    /// Runs the row for this path and event and returns its answer; true when there is none.
    bool Dispatch(std::string_view path, FrEvent event, const FrEventArg& arg);

    /// Expires when this object dies; see FrRef.
    std::weak_ptr<const FrEventHandler> WatchLife() const { return m_life.Watch(*this); }

private:
    FrEventMap m_eventMap;
    LifeToken m_life;
};
