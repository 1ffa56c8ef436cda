/*
 * Shows the own room's title, course and choice of holes, and lets its master ask for changes.
 * Lobby messages bring in a new title or course picture, while UpdateControls decides from the
 * room, the channel and the rookie rules what is visible and what can be clicked. The arrows do
 * not change the room themselves: they send a setting to the server and start a wait. The handlers
 * are bound by page, so not every page has all of the controls.
 */
#include "lobby/pages/game_room/course_panel.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/room_rules.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"
#include "lobby/dialogs/change_room_dialog.h"
#include "lobby/dialogs/map_select_dialog.h"
#include "lobby/dialogs/room_description.h"
#include "lobby/pages/game_room/room_title.h"
#include "lobby/pages/game_room/start_hint.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"
#include "ui/controls/viewer.h"
#include "ui/manager.h"
#include "ui/text_input/edit_buffer.h"

#include <algorithm>

namespace {

using Channel = LobbyChannelEntry;

constexpr Vec2 kCourseDialogPosition{371, 180};

// An arrow starts out hidden and disabled, and stays so until UpdateControls finds that the user
// may use it.
void SetUpArrow(FrButton& arrow)
{
    arrow.Enable(false);
    arrow.Show(false);
    AcceptEveryClick(arrow);
}

bool IsGuildBattleRoom(const CGameInfo& game)
{
    return game.lobby.currentRoom.mode == GameMode::GuildBattle;
}

bool IsCourseLocked(const CGameInfo& game)
{
    // A course that cannot be found counts as not locked; the test also guards the dereference
    // behind it.
    const CourseData* course = FindRoomCourse(game);
    return AreRookieRulesInForce(game) && course && IsTooHardForRookies(*course);
}

std::string_view GetHolesImage(const LobbyRoomEntry& room)
{
    // A full course always gets the front picture: with kCourseHoles holes, even a selection of
    // Back shows "map_front".
    if (room.holeCount == kCourseHoles || room.holeSelection == HoleSelection::Front)
        return "map_front";
    return room.holeSelection == HoleSelection::Back ? "map_back" : "map_random";
}

/// The players have agreed to the room as it is, and only a privileged master may still change it.
bool IsSettled(const CGameInfo& game, const RoomStatus& status)
{
    // A player alone in the room has nobody to agree with, so the room stays open to changes even
    // if it could start.
    return status.canStart && game.lobby.roomPlayers.size() != 1 && !game.user.info.flags.IsPrivileged();
}

// Sends the setting and waits. The stored room is left as it is, so the page goes on showing the
// old value for now.
void Request(const CGameInfo& game, RoomSetting setting, uint8_t value)
{
    SendRoomSetting(game.OwnUserId(), setting, value);
    BeginWait();
}

} // namespace

CoursePanel::CoursePanel(CLobbyMain& lobby, const StartHint& hint) : LobbyPiece(lobby), m_hint(hint)
{
    // The title belongs to all room pages, the controls just to the waiting rooms and the
    // background to the game room alone. On other pages the missing windows have to be expected.
    for (const std::string_view page : Page::kRooms) {
        lobby.AddEvents(this, page).Bind("title", m_title, [this] {
            ShowTitle({});
            Game().SortLists();
        });
    }
    for (const std::string_view page : Page::kWaitingRooms)
        BindControls(page);
    lobby.AddEvents(this, Page::kGameRoom).Bind("background", m_background);
}

void CoursePanel::BindControls(std::string_view page)
{
    // The picture and the button both open the course dialog, so the checks for it sit in
    // OpenCourseDialog and not only in the state of the button.
    auto on = m_main.AddEvents(this, page);
    on.Bind("roomoption", m_settingsButton);
    on.Click("roomoption", &CoursePanel::OpenSettings);

    on.Bind("map", m_coursePicture);
    on.Click("map", &CoursePanel::OpenCourseDialog);
    on.Bind("quickcourse", m_courseButton);
    on.Click("quickcourse", &CoursePanel::OpenCourseDialog);
    on.Bind("maplock", m_courseLock);
    on.Bind("mapprev", m_previousCourse, &SetUpArrow);
    on.Click("mapprev", [this] { StepCourse(-1); });
    on.Bind("mapnext", m_nextCourse, &SetUpArrow);
    on.Click("mapnext", [this] { StepCourse(+1); });

    on.Bind("maphalf", m_holesPicture);
    on.Bind("mapfront", m_towardsFront, &SetUpArrow);
    on.Click("mapfront", [this] { StepHoles(-1); });
    on.Bind("mapback", m_towardsBack, &SetUpArrow);
    on.Click("mapback", [this] { StepHoles(+1); });
}

void CoursePanel::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_ROOM_TITLE: return ShowTitle(Unpack<LM_ROOM_TITLE>(message).remaining.value_or(""));
    case LM_COURSE_CHANGED: return ShowCourse(Unpack<LM_COURSE_CHANGED>(message).course);
    }
}

// Showing the room

void CoursePanel::ShowTitle(std::string_view timeText)
{
    if (!m_title)
        return;
    std::string line = FormatRoomTitle(Game().lobby.currentRoom, timeText);
    const FrManager& manager = m_title->GetManager();
    const float width = m_title->GetScreenRect().width;
    // If the line is too wide, it is measured again without the title, and the title is cut to the
    // space left over. With a width of 300 and 220 for the rest, the title gets 80; if the rest
    // alone is wider than 300, it gets 0. Without an edit buffer the line is shown uncut.
    if (const FrEditBuffer* fitter = GetEditBuffer(); fitter && manager.GetTextWidth(line) > width) {
        // The room's own title gives way, so that the rest of the line stays whole.
        LobbyRoomEntry shown = Game().lobby.currentRoom;
        // This is a copy, so the room itself keeps its full title.
        shown.title = "";
        const float rest = manager.GetTextWidth(FormatRoomTitle(shown, timeText));
        shown.title = fitter->FitText(Game().lobby.currentRoom.title.View(), std::max(width - rest, 0.0f));
        line = FormatRoomTitle(shown, timeText);
    }
    m_title->SetLineText(1, line);
}

void CoursePanel::ShowCourse(uint8_t course)
{
    // An unknown course leaves the former picture and background on the page.
    const CourseData* data = FindPicturedCourse(course);
    if (!data)
        return;

    const std::string_view picture = data->icon;
    if (m_coursePicture)
        m_coursePicture->SetImages(picture);
    // The picture "map_lagoon" goes with "background_lagoon.jpg".
    if (const size_t suffix = picture.find('_'); m_background && suffix != picture.npos)
        m_background->SetImage(FormatText("background%s.jpg", picture.substr(suffix)));
}

void CoursePanel::UpdateControls(bool isMaster)
{
    // Free means that the room may still be changed. It is worked out once here and handed on, so
    // that the buttons and both pairs of arrows agree.
    const bool free = !IsSettled(Game(), m_main.Room());
    const bool ladder = Game().lobby.ChannelHas(Channel::kLadder);
    m_settingsButton.Enable(isMaster && free);
    m_courseButton.Enable(isMaster && free && !ladder && !IsGuildBattleRoom(Game()));
    if (ladder)
        m_courseButton.Show(false);
    m_courseLock.Show(IsCourseLocked(Game()));
    UpdateCourseArrows(isMaster, free);
    UpdateHoleSelection(isMaster, free);
}

void CoursePanel::UpdateCourseArrows(bool isMaster, bool free)
{
    // Two conditions are kept apart: the first decides whether the arrows are seen, the second
    // whether they work. In a guild battle the master therefore sees them disabled. Being settled
    // only hides them.
    const bool chooses = isMaster && !Game().lobby.ChannelHas(Channel::kLadder);
    const bool usable = chooses && !IsGuildBattleRoom(Game());
    // The choice does not wrap around: at the first quick course the arrow back is disabled, at
    // the last one the arrow forward.
    m_previousCourse.Enable(usable && Game().lobby.currentRoom.course != kQuickCourses.front());
    m_nextCourse.Enable(usable && Game().lobby.currentRoom.course != kQuickCourses.back());
    m_previousCourse.Show(chooses && free);
    m_nextCourse.Show(chooses && free);
}

void CoursePanel::UpdateHoleSelection(bool isMaster, bool free)
{
    const LobbyRoomEntry& room = Game().lobby.currentRoom;
    // Either of the two channel kinds takes the whole choice away, picture included.
    const bool offered = !Game().lobby.ChannelHas(Channel::kLadder | Channel::kFixedHoleSelection);
    // A course locked for rookies hides the picture and both arrows.
    const bool shown = offered && !IsCourseLocked(Game());
    // A full course leaves no holes to choose between, so its arrows are disabled even for the
    // master. Players other than the master see the picture without arrows.
    const bool usable = offered && isMaster && room.holeCount < kCourseHoles && !IsGuildBattleRoom(Game());

    m_towardsFront.Enable(usable && room.holeSelection != HoleSelection::Front);
    m_towardsBack.Enable(usable && room.holeSelection != HoleSelection::Back);
    m_towardsFront.Show(shown && isMaster && free);
    m_towardsBack.Show(shown && isMaster && free);
    m_holesPicture.Show(shown);
    if (m_holesPicture)
        m_holesPicture->SetImage(GetHolesImage(room));
}

// The master's requests

void CoursePanel::OpenSettings()
{
    // The test here is the visible start hint, not IsSettled, and the user gets a notice instead
    // of silence. Privileged users pass.
    if (m_hint.IsVisible() && !Game().user.info.flags.IsPrivileged())
        return Notify("모두 준비가 된 상황에서는 방정보를 변경할 수 없습니다"_ko);

    if (auto* dialog = CreateDialog<FrChangeRoomInfoDlg>(&m_main, "makeroom", Game())) {
        dialog->SetCaptionText(GetLocalText("방의 옵션을 변경하세요."_ko));
        dialog->Open(nullptr, FrOpen::kEscapeCancels);
        dialog->MoveCursorToChild("ok");
    }
}

void CoursePanel::OpenCourseDialog()
{
    const RoomStatus& status = m_main.Room();
    // These conditions repeat those of the course button, because a click on the picture arrives
    // here too and UpdateControls never disables the picture.
    if (status.masterId != Game().OwnUserId() || IsSettled(Game(), status) ||
        Game().lobby.ChannelHas(Channel::kLadder) || IsGuildBattleRoom(Game()))
        return;
    // The dialog is kept in m_courseDialog so that CloseCourseDialog can close it from outside.
    if (FrMapSelectDlg* dialog = CreateOnce(m_courseDialog, "mapselect", Game()))
        dialog->OpenAt(nullptr, kCourseDialogPosition, FrOpen::kKeys);
}

void CoursePanel::CloseCourseDialog()
{
    m_courseDialog.Close(FrResult::Ok);
}

void CoursePanel::StepCourse(int step)
{
    // Once the room is locked for a start, no more changes are asked for.
    if (!m_main.Room().locked)
        Request(Game(), RoomSetting::Course, StepQuickCourse(Game().lobby.currentRoom.course, step));
}

void CoursePanel::StepHoles(int step)
{
    // No value comes back when there is no selection to step to, and then no request goes out and
    // no wait begins.
    const std::optional<HoleSelection> selection = StepHoleSelection(Game().lobby.currentRoom.holeSelection, step);
    if (selection && !m_main.Room().locked)
        Request(Game(), RoomSetting::HoleSelection, static_cast<uint8_t>(*selection));
}
