// The lessons on the walk: a new account's first lesson starts once it has chosen a server; the newcomer reads its
// first hint and leaves for the lobby's top page through the quit form.
#include "devkit/player/walk.h"
#include "platform/keys.h"

void Walk::LeaveTheFirstLesson()
{
    m_player.WaitFor("tip.ok");
    Photograph("first-lesson");
    m_player.Tap(Key::kEscape);
    m_player.Click("quit.tolobby");
    m_player.Click("notify_yesno.yes");
}
