#include "round/rules/rule_wait.h"

#include "base/format.h"

#include <array>

namespace {

struct StepWait {
    std::string_view name;
    float seconds;
    bool inTournaments; ///< The tournament modes wait too; their other steps send without waiting.
};

// A row per wait. The steps that wait send their request themselves; the messages that end a wait close any.
constexpr std::array kStepWaits{
    StepWait{"DoDespairPose", 20.0f, false},
    StepWait{"DoHoleInPose", 20.0f, false},
    StepWait{"DoTimeOut", 20.0f, false},
    StepWait{"DoToDefaultCamera", 20.0f, false},
    StepWait{"DoScoreBoard", 40.0f, true},
    StepWait{"DoPlayerPreview", 20.0f, false},
    StepWait{"DoGameOver", 20.0f, true},
    StepWait{"HitShot", 20.0f, false},
    StepWait{"GoStopDlgResult", 20.0f, true},
    StepWait{"PM_NET_CANCEL_SHOT", 20.0f, true},
    // A relayed shot that could not be played: the turn, which would show "WAIT..." for good, waits as long.
    StepWait{"PM_NET_SHOT_REFUSED", 20.0f, false},
};

std::string_view OrUnknown(std::string_view name, std::string_view unknown)
{
    return name.data() ? name : unknown;
}

} // namespace

void RuleWait::Start(std::string_view name, float seconds, uint32_t nowMs)
{
    m_waiting = true;
    m_remaining = seconds;
    m_startName = name;
    m_startTick = nowMs;
}

void RuleWait::End(std::string_view name, uint32_t nowMs)
{
    m_waiting = false;
    m_endName = name.data() ? name : std::string_view("", 0);
    m_endTick = nowMs;
}

void RuleWait::StartStep(std::string_view name, bool tournament, uint32_t nowMs)
{
    for (const StepWait& row : kStepWaits)
        if (row.name == name) {
            if (row.inTournaments || !tournament)
                Start(row.name, row.seconds, nowMs);
            return;
        }
}

RuleWait::Actions RuleWait::Count(float seconds, const Facts& facts, uint32_t nowMs)
{
    Actions actions;
    if (m_roundLeft) {
        actions.outcome = Outcome::kStandStill;
        return actions;
    }
    if (facts.linkLost) {
        End({}, nowMs);
        Leave();
        actions.outcome = Outcome::kLinkLost;
        return actions;
    }
    if (m_waiting) {
        m_remaining -= seconds;
        if (m_remaining < 0.0f) {
            actions.outcome = Outcome::kRanOut;
            actions.unanswered = OrUnknown(m_startName, "UnknownLock");
            actions.lostReport = FormatText("%s(%d) / %s(%d)", actions.unanswered, static_cast<int>(m_startTick),
                                            OrUnknown(m_endName, "UnknownUnlock"), static_cast<int>(m_endTick));
            End({}, nowMs);
            return actions;
        }
    }
    if (facts.courseFilesDamaged) {
        End({}, nowMs);
        actions.outcome = Outcome::kFilesDamaged;
    }
    return actions;
}
