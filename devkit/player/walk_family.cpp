#include "devkit/player/walk.h"

#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/rules/golf_task.h"
#include "round/widgets/running_round.h"
#include "ui/manager.h"
#include "ui/ui.h"

namespace {

/// The stand-in server pays a family round's experience 45 seconds after its start.
constexpr uint32_t kFamilyExperienceMs = 60'000;

} // namespace

void Walk::VisitTheFamilyTable()
{
    m_player.WaitForPage(Page::kTop);
    m_player.Click("TOPPAGE.family");
    m_player.WaitFor("FAMILY.start");
    Photograph("family-table");

    // The table's own two players tee off, and leave from the first tee for the table again.
    m_player.Click("FAMILY.start");
    m_player.WaitUntil("a family player's aim on the first tee", [] {
        const CGolfTask* task = CurrentGolfTask();
        return task && task->IsStarted() && RunningRound() && RunningRound()->stateBits == RS_AIM;
    });
    Photograph("family-round");
    m_player.Tap(Key::kEscape);
    m_player.Click("quit.tolobby");
    m_player.Click("notify_yesno.yes");
    m_player.WaitFor("FAMILY.start");
    // The server tells of the round's experience a while after its start; the table shows it.
    m_player.WaitUntil(
        "the family round's experience",
        [] { return GetUI()->GetManager()->FindVisibleControl("notify.ok") != nullptr; }, kFamilyExperienceMs);
    Photograph("family-experience");
    m_player.Click("notify.ok");

    m_player.Click("FAMILY.close");
    m_player.WaitForPage(Page::kTop);
    m_player.Wait(kSettleMs); // the menu's buttons come one after another
}
