#include "lobby/dialogs/map_select_dialog.h"

#include "base/object_factory.h"
#include "gamedata/game_info.h"
#include "gamedata/room_rules.h"
#include "gamedata/tables/game_data_tables.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/core/room_requests.h"
#include "ui/controls/list_box.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

REGISTER_CLASS_WITH(FrMapSelectDlg, CGameInfo);

namespace {

constexpr int kCellsPerGroup = 3;
constexpr Vec2 kSelectionFrameOffset{-6, -6};

const CourseData* CourseOf(const FrListItem* cell)
{
    return cell ? cell->data.AsPointer<const CourseData>() : nullptr;
}

uint8_t NumberOf(const CourseData& course)
{
    return static_cast<uint8_t>(course.id);
}

} // namespace

FrMapSelectDlg::FrMapSelectDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Created("select", &FrMapSelectDlg::Fill);
    on.Click("select", &FrMapSelectDlg::Choose);
    on.Draw("select", &FrMapSelectDlg::DrawCell);
}

void FrMapSelectDlg::Fill(FrListBox& list)
{
    const CGameDataTables& tables = m_game.GetDataTables();
    const CourseData* first = tables.FindCourse(CourseId(kQuickCourses.front()));
    if (first && first->enabled)
        list.AddItem(first);

    int cells = 0;
    for (const CourseData& course : tables.Table<CourseData>()) {
        if (course.enabled && &course != first) {
            list.AddItem(&course);
            ++cells;
        }
    }
    for (; cells % kCellsPerGroup != 0; ++cells)
        list.AddItem({});

    list.Select(list.FindIf([this](const FrListItem& cell) {
        const CourseData* course = CourseOf(&cell);
        return course && NumberOf(*course) == m_game.lobby.currentRoom.course;
    }));
}

void FrMapSelectDlg::Choose(FrListBox& list)
{
    const CourseData* course = CourseOf(list.GetHoveredItem());
    if (!course)
        return;
    SendRoomSetting(m_game.OwnUserId(), RoomSetting::Course, NumberOf(*course));
    BeginWait();
    Close(/*animate=*/true);
}

void FrMapSelectDlg::DrawCell(const FrListItem& cell)
{
    const auto draw = [&](std::string_view pack, std::string_view image, Vec2 offset = {}) {
        GetRenderer().DrawImageAt(GetManager().GetImage(pack, image), cell.Position() + offset);
    };

    const CourseData* course = CourseOf(&cell);
    if (!course)
        return draw("ITEMS", "map_hide");

    draw("ITEMS", course->icon);
    if (m_game.lobby.ChannelHas(LobbyChannelEntry::kRookie) && IsTooHardForRookies(*course))
        draw("ITEMS", "map_lock");
    if (cell.selected)
        draw("RANKING", "map_select", kSelectionFrameOffset);
}
