/*
 * Makes five readouts for one round and runs them in one fixed order, the same for updating and
 * drawing, so later ones are drawn over earlier ones. Two things decide whether a readout runs:
 * the public show flags, which the owner sets, and a gate read afresh from the round on each call.
 * A readout that is held back is not updated either, so its timers and fades stand still until it
 * runs again.
 */
#include "round/hud/hud_widgets.h"

#include "app/app_state.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/hud/hole_start.h"

// The group.

CHudWidgetGroup::CHudWidgetGroup(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : m_round(round),
      m_topHole(std::make_unique<CHudTopHole>(round, services)),
      m_lie(std::make_unique<CHudLie>(round, services)),
      m_holeStart(std::make_unique<CHudHoleStart>(round, services, game)),
      m_impactGrade(std::make_unique<CHudImpactGrade>(round, services)),
      m_timeoutsLeft(std::make_unique<CHudTimeoutsLeft>(round, services))
{
}

// Defined here because the header merely declares CHudHoleStart, and unique_ptr needs the whole
// type to delete it.
CHudWidgetGroup::~CHudWidgetGroup() = default;

namespace {

struct GroupGate {
    bool topHole = false, holeStart = false;
};

GroupGate ReadGate(const RoundDocument& round)
{
    const CGameInfo* game = round.FindGame();
    GroupGate gate;
    gate.topHole = round.phase >= 4;
    // Without a game the play type cannot rule the hole start out, so the phase alone decides.
    gate.holeStart = round.phase >= 5 && (!game || game->round.playType != PlayType::SpecialShotPractice);
    return gate;
}

} // namespace

void CHudWidgetGroup::Update(float seconds)
{
    const GroupGate gate = ReadGate(m_round);
    if (showTopHole && gate.topHole)
        m_topHole->Update(seconds);
    if (showLie)
        m_lie->Update(seconds);
    if (gate.holeStart)
        m_holeStart->Update(seconds);
    if (showImpactGrade)
        m_impactGrade->Update(seconds);
    if (showTimeoutsLeft)
        m_timeoutsLeft->Update(seconds);
}

void CHudWidgetGroup::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        Draw(*view);
}

void CHudWidgetGroup::Draw(VRenderView& view)
{
    const GroupGate gate = ReadGate(m_round);
    if (showTopHole && gate.topHole)
        m_topHole->Draw(view);
    if (showLie)
        m_lie->Draw(view);
    if (gate.holeStart)
        m_holeStart->Draw(view);
    if (showImpactGrade)
        m_impactGrade->Draw(view);
    if (showTimeoutsLeft)
        m_timeoutsLeft->Draw(view);
}

void CHudWidgetGroup::OnScreenResized()
{
    m_topHole->Readout().Relayout();
    m_holeStart->Relayout();
}
