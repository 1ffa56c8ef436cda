#include "devkit/player/walk.h"

#include "lobby/core/shown_page.h"

void Walk::VisitTheFamilyTable()
{
    m_player.WaitForPage(Page::kTop);
    m_player.Click("TOPPAGE.family");
    m_player.WaitFor("FAMILY.start");
    Photograph("family-table");
    m_player.Click("FAMILY.close");
    m_player.WaitForPage(Page::kTop);
    m_player.Wait(kSettleMs); // the menu's buttons come one after another
}
