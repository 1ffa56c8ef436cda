// The ranking screens: a frame of 22 rows costs little more than the rows' texts and pictures drawn straight onto an
// empty page, school rows cost no more than rows whose names are in hand, and a school search grows with the file.
#include "benchmarks/support/targets.h"
#include "support/ranking/ranking_rig.h"

#include "base/format.h"
#include "gamedata/school_names.h"
#include "ranking/rank_lists.h"
#include "ranking/rows/rank_rows.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

#include <bit>

namespace {

constexpr int kFrames = 300;
constexpr uint8_t kAverage = 1;

/// A ranking page of 22 rows, or of none, on a device that draws nothing.
struct RankBenchRig : RankingRig {
    RankBenchRig(std::string_view page, bool filled) : RankingRig(RigVideo::DrawsNothing)
    {
        Open(page);
        if (page == "SRANK")
            ReceiveSchools(SchoolsPage(kAverage, filled ? 22 : 0));
        else
            ReceiveUsers(UsersPage(kAverage, 1, filled ? 22 : 0));
        Frame();
    }

    /// When set, every frame also draws the rows' pictures and texts at their places, as plainly as can be.
    bool drawUsersDirectly = false;
    /// When set, every frame also draws 22 school rows whose names are already known.
    bool drawSchoolsWithNames = false;

    void DrawScene() override
    {
        RankingRig::DrawScene();
        if (drawUsersDirectly)
            DrawUsers();
        if (drawSchoolsWithNames)
            DrawSchools();
    }

    void DrawUsers()
    {
        auto& list = Find<FrListBox>("user");
        FrRenderer& renderer = list.GetRenderer();
        FrManager& manager = list.GetManager();
        const VDib* up = manager.GetImage("RANKING", "up");
        const VDib* male = manager.GetImage("ICONS", "i_male");
        const VDib* level = manager.GetImage("LEVELS", "level_012");
        const Rect area = list.GetScreenRect();
        for (int row = 0; row < 22; ++row) {
            const Vec2 corner{area.x, area.y + 20.0f * static_cast<float>(row)};
            renderer.DrawText(corner + Vec2{10, 0}, FrAlign::Left, FormatText("%d", row + 1));
            renderer.DrawImageAt(up, corner + Vec2{65, 2});
            renderer.DrawText(corner + Vec2{77, 0}, FrAlign::Left, "1");
            renderer.DrawImageAt(male, corner + Vec2{113, -7});
            manager.DrawText(corner + Vec2{133, 0}, FrAlign::Left, "Player12", kAnyWidth);
            renderer.DrawText(corner + Vec2{395, 0}, FrAlign::Centre, "120");
            renderer.DrawText(corner + Vec2{482, 0}, FrAlign::Centre, "71.50");
            renderer.DrawImageAt(level, corner + Vec2{285, -2});
        }
    }

    void DrawSchools()
    {
        auto& list = Find<FrListBox>("school_list");
        if (m_looks.empty()) {
            for (const SchoolRankEntry& school : m_schools)
                m_looks.push_back(LookOfSchoolRow(list.GetManager(), school, {kAverage, false, 3}));
        }
        const Rect area = list.GetScreenRect();
        for (size_t row = 0; row < m_looks.size(); ++row) {
            FrListItem item;
            item.x = area.x;
            item.y = area.y + 20.0f * static_cast<float>(row);
            DrawRankRow(list, item, m_looks[row]);
        }
    }

    /// Their names in hand.
    std::vector<SchoolRankEntry> m_schools = [] {
        std::vector<SchoolRankEntry> schools = SchoolsPage(kAverage, 22).rows;
        for (SchoolRankEntry& school : schools)
            school.name = FindSchoolName(school.schoolId);
        return schools;
    }();
    std::vector<RankRowLook> m_looks;
};

void RankFrame(benchmark::State& state)
{
    RankBenchRig rig("RANK", true);
    for (auto _ : state)
        rig.Frame();
}

void EmptyRankWithRowsDrawnDirectly(benchmark::State& state)
{
    RankBenchRig rig("RANK", false);
    rig.drawUsersDirectly = true;
    for (auto _ : state)
        rig.Frame();
}

void SchoolFrame(benchmark::State& state)
{
    RankBenchRig rig("SRANK", true);
    for (auto _ : state)
        rig.Frame();
}

void EmptySchoolPageWithNamedRows(benchmark::State& state)
{
    RankBenchRig rig("SRANK", false);
    rig.drawSchoolsWithNames = true;
    for (auto _ : state)
        rig.Frame();
}

/// A school file of that many lines, none of which holds the part looked for.
SchoolList SchoolsOf(int64_t lines)
{
    std::string text;
    for (int64_t line = 0; line < lines; ++line)
        text += FormatText("%d Sunny Meadow School %d(North)\r\n", 100'001 + line, line);
    return SchoolList::Parse(text);
}

void SearchSchools(benchmark::State& state)
{
    const SchoolList schools = SchoolsOf(state.range(0));
    for (auto _ : state) {
        std::vector<const SchoolEntry*> found = schools.Search("Harbour", 10);
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(RankFrame)->Iterations(kFrames);
BENCHMARK(EmptyRankWithRowsDrawnDirectly)->Iterations(kFrames);
RATIO_TARGET("a ranking frame of 22 rows against an empty page with the same drawn directly", "RankFrame",
             "EmptyRankWithRowsDrawnDirectly", 1.5);
BENCHMARK(SchoolFrame)->Iterations(kFrames);
BENCHMARK(EmptySchoolPageWithNamedRows)->Iterations(kFrames);
RATIO_TARGET("a school ranking frame of 22 rows against the same rows with their names in hand", "SchoolFrame",
             "EmptySchoolPageWithNamedRows", 1.2);
BENCHMARK(SearchSchools)->Arg(10'000)->Arg(100'000);
RATIO_TARGET("a school search over 100,000 lines against 10,000", "SearchSchools/100000", "SearchSchools/10000", 15.0);

} // namespace
