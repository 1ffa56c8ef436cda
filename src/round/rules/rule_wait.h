// The wait for the server's answer to a step of the round. The step that sends its request starts the wait, by its
// own name and for its time or from the table of steps that wait; the message that answers ends it; each frame counts
// it down. A wait that runs out, a game link that goes down or a damaged course leaves the round. The rule gathers the
// facts, counts a frame and acts on what the count asks for: the lost wait's report and the notice that leaves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class RuleWait {
public:
    /// What the rule knows for one frame's count.
    struct Facts {
        bool linkLost = false; ///< The round is online and its game link is down.
        bool courseFilesDamaged = false;
    };

    enum class Outcome : uint8_t {
        kGoOn,         ///< The rest of the frame runs.
        kStandStill,   ///< The round was left before: nothing else of the frame may run.
        kLinkLost,     ///< The round stands still from now on; nothing is sent.
        kRanOut,       ///< The wait ran out: report it and leave with the notice.
        kFilesDamaged, ///< Leave with the notice of the damaged files.
    };

    /// What a frame's count asks the rule to do.
    struct Actions {
        Outcome outcome = Outcome::kGoOn;
        std::string lostReport;      ///< For `kRanOut`: "start(tick) / end(tick)", with stand-ins for names not given.
        std::string_view unanswered; ///< For `kRanOut`: the name that started the wait, or its stand-in.
    };

    /// A wait for the seconds, which takes the place of any running one. The name must be a constant text: only its
    /// view is kept.
    void Start(std::string_view name, float seconds, uint32_t nowMs);
    /// Ends whatever wait runs, and notes the name that ended it; a null name is noted as empty.
    void End(std::string_view name, uint32_t nowMs);
    /// The wait of the table's row of that name, for its time, unless the tournament modes go without it. A name
    /// that the table lacks starts nothing.
    void StartStep(std::string_view name, bool tournament, uint32_t nowMs);
    /// One frame of `seconds`. Whatever leaves the round ends the wait; a lost link also leaves the round, and the
    /// notice that the other outcomes open leaves it (`Leave`).
    Actions Count(float seconds, const Facts& facts, uint32_t nowMs);
    /// The round stands still until the answer to a notice leaves it, and never goes on.
    void Leave() { m_roundLeft = true; }

    bool Waiting() const { return m_waiting; }
    bool RoundLeft() const { return m_roundLeft; }
    /// Seconds.
    float Remaining() const { return m_remaining; }
    /// Null before any wait has started.
    std::string_view StartName() const { return m_startName; }
    /// Null before any wait has ended.
    std::string_view EndName() const { return m_endName; }

private:
    bool m_waiting = false;
    bool m_roundLeft = false;
    float m_remaining = 0;
    std::string_view m_startName, m_endName;
    uint32_t m_startTick = 0, m_endTick = 0;
};
