// A table-driven state machine over two enumerations.
#pragma once

#include <map>

/// An event that the current state does not list leads to the state numbered 0. A move to a state that has no
/// transition of its own is refused.
template <class State, class Event>
class CStateMachine {
public:
    void AddTransition(State state, Event event, State next) { m_states[state][event] = next; }

    void RemoveTransition(State state, Event event)
    {
        const auto found = m_states.find(state);
        if (found == m_states.end())
            return;
        found->second.erase(event);
        if (found->second.empty())
            m_states.erase(found);
    }

    void SetState(State state)
    {
        if (m_states.contains(state))
            m_current = state;
    }

    State GetState() const { return m_current; }

    /// Where the event would lead.
    State Peek(Event event) const
    {
        const auto state = m_states.find(m_current);
        return state != m_states.end() && state->second.contains(event) ? state->second.at(event) : State{};
    }

    State Fire(Event event)
    {
        SetState(Peek(event));
        return m_current;
    }

private:
    std::map<State, std::map<Event, State>> m_states;
    State m_current{};
};
