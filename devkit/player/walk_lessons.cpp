// The lessons on the walk: a new account's first lesson starts once it has chosen a server; the newcomer reads its
// first hint and leaves for the lobby's top page through the quit form. From the top page a golfer practises alone,
// and begins the caddie's lessons.
#include "devkit/player/walk.h"

#include "lobby/core/shown_page.h"
#include "platform/keys.h"
#include "round/data/round_document.h"
#include "round/data/round_states.h"
#include "round/rules/golf_rule.h"
#include "round/rules/golf_task.h"
#include "round/widgets/running_round.h"
#include "ui/controls/list_item.h"

void Walk::LeaveTheFirstLesson()
{
    m_player.WaitFor("tip.ok");
    Photograph("first-lesson");
    m_player.Tap(Key::kEscape);
    m_player.Click("quit.tolobby");
    m_player.Click("notify_yesno.yes");
}

void Walk::PractiseAlone()
{
    m_player.WaitForPage(Page::kTop);
    m_player.Click("TOPPAGE.training");
    m_player.WaitFor("training.training");
    Photograph("training-choice");
    // The second of the two choices: a round alone.
    m_player.ClickRow("training.training", [](const FrListItem& row) { return row.viewIndex == 1; });
    m_player.WaitUntil("the practice's own aim on the first tee", [] {
        const CGolfTask* task = CurrentGolfTask();
        const CGolfRule* rule =
            task && task->IsStarted() ? ObjectCast<CGolfRule>(task->FindActor("GolfRule")) : nullptr;
        return rule && RunningRound() && RunningRound()->stateBits == RS_AIM && rule->swing.IsReady();
    });
    TourThePractice();
    m_player.Wait(kSettleMs); // the guide book's zoom shut, which Escape would not pass
    m_player.Tap(Key::kEscape);
    m_player.Click("quit.tolobby");
    m_player.Click("notify_yesno.yes");
    m_player.WaitForPage(Page::kTop);
    m_player.Wait(kSettleMs); // the menu's buttons come one after another
}

void Walk::BeginTheCaddiesLessons()
{
    m_player.WaitForPage(Page::kTop);
    m_player.Click("TOPPAGE.training");
    m_player.WaitFor("training.training");
    m_player.ClickRow("training.training", [](const FrListItem& row) { return row.viewIndex == 0; });
    m_player.WaitFor("tip.ok");
    Photograph("caddie-lesson");
    m_player.Tap(Key::kEscape);
    m_player.Click("quit.tolobby");
    m_player.Click("notify_yesno.yes");
    m_player.WaitForPage(Page::kTop);
    m_player.Wait(kSettleMs); // the menu's buttons come one after another
}
