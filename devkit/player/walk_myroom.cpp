// My room, from the room list and back: each room, the upgrade overview, and the way out.
#include "devkit/player/walk.h"

#include "base/format.h"
#include "lobby/core/shown_page.h"
#include "task/messages/myroom_entry.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/manager.h"

namespace {

// True once the my-room task is current, has started and shows this room's page. The null test
// comes first, so a moment without a current task reads as "not yet" and the wait goes on.
bool IsRoomShown(std::string_view room)
{
    const CTask* task = CurrentTask();
    return task && task->IsStarted() && IsCurrentTask(kMyRoomTask) && IsPageShown(room);
}

} // namespace

void Walk::VisitMyRoom()
{
    const auto waitForRoom = [this](std::string_view room) {
        m_player.WaitUntil(FormatText("the room %s", room), [room] { return IsRoomShown(room); });
    };

    m_player.WaitForPage(Page::kRoomList);
    m_player.Click("my_room");
    waitForRoom(MyRoomName::kDress);
    Photograph("myroom-dress");

    // The overview's own cancel button tells that it is open and is also the way out of it; it is
    // put away before the tabs are clicked.
    m_player.Click("upgrade");
    m_player.WaitFor("downgrade.cancel");
    Photograph("myroom-upgrades");
    m_player.Click("downgrade.cancel");

    // Each tab's button beside the page that its click must bring up. The photograph takes the
    // button's name: "itemroom" gives "myroom-itemroom".
    const struct {
        const char* tab;
        std::string_view room;
    } kTabs[] = {
        {"itemroom", MyRoomName::kItem},
        {"giftroom", MyRoomName::kGift},
        {"skinroom", MyRoomName::kSkin},
        {"collection", MyRoomName::kCollection},
    };
    for (const auto& tab : kTabs) {
        m_player.Click(tab.tab);
        waitForRoom(tab.room);
        Photograph(FormatText("myroom-%s", tab.tab));
    }

    m_player.Click("close");
    m_player.WaitForPage(Page::kRoomList);
}
