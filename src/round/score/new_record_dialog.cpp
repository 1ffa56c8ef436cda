/*
 * Shows either a new course record or a grand slam, told apart by one number in the game's
 * aftermath. The caption and info pictures are chosen when their areas are created, while the
 * course pictures and their tints are worked out at each drawing.
 */
#include "round/score/new_record_dialog.h"

#include "base/object_factory.h"
#include "gamedata/game_info.h"
#include "gamedata/tables/game_data_tables.h"
#include "ui/controls/area.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <string>

REGISTER_CLASS_WITH(FrNewRecordDlg, CGameInfo);

namespace {

constexpr std::string_view kCaptionPack = "CAPTION";

bool IsCourseRecord(const CGameInfo& game)
{
    // 15 is still a course record, 16 already a grand slam.
    return game.aftermath.newRecord < FrNewRecordDlg::kFirstGrandSlam;
}

} // namespace

FrNewRecordDlg::FrNewRecordDlg(CGameInfo& game) : m_game(game)
{
    auto on = AddEvents(this);
    on.Created("caption",
               [this](FrArea& area) { area.SetImage(IsCourseRecord(m_game) ? "new_record" : "grand_slam"); });
    on.Created("info1", [this](FrArea& area) {
        if (IsCourseRecord(m_game))
            area.SetImage("new_record_info01");
    });
    for (size_t k = 0; k < kCourses; ++k) {
        const std::string name = "map" + std::to_string(k);
        on.Bind(name, m_maps[k]);
        // `k` is captured by value because the handler runs long after the loop has ended.
        on.Draw(name, [this, k] { DrawCourse(k); });
    }
}

uint32_t FrNewRecordDlg::CourseTint(size_t course) const
{
    const auto& records = m_game.user.courseRecords;
    // The size test must stay first, as it guards the index. A best score of exactly 0 is par and
    // stays dimmed.
    const bool underPar =
        course < records.size() && records[course].bestScore != kNoBestScore && records[course].bestScore < 0;
    return underPar ? kWhite : kDimmed;
}

void FrNewRecordDlg::DrawCourse(size_t course)
{
    FrManager* manager = GetUIManager();
    const FrArea* map = m_maps.at(course);
    if (!manager || !map)
        return;
    const CourseData* data = m_game.GetDataTables().FindCourse(CourseId(static_cast<uint8_t>(course)));
    const VDib* image = data ? manager->GetImage(kCaptionPack, data->icon.View()) : nullptr;
    if (image)
        manager->GetRenderer().DrawImage(image, map->GetScreenRect(), CourseTint(course));
}
