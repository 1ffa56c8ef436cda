/*
 * Runs the schools' ranking page. Clicks open dialogs or page through the list, and each ends in
 * RequestSchoolRanking on the main actor, built from the shared query. The reply lands in
 * GetRankLists().schools, after which the base class calls Fill and ShowTitle; Draw then paints
 * from those stored entries. Registering a school is the exception: it sends its own packet, and
 * the reply comes back as a notice and RM_OWN_SCHOOL.
 */
#include "ranking/pages/school_page.h"

#include "base/encoding.h"
#include "base/text.h"
#include "dialogs/options/school_dialog.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/school_result.h"
#include "net/packet_writer.h"
#include "ranking/dialogs/id_search_dialog.h"
#include "ranking/dialogs/rank_type_dialog.h"
#include "ranking/pages/page_names.h"
#include "ranking/pages/rank_dialogs.h"
#include "ranking/rank_lists.h"
#include "ranking/ranking_messages.h"
#include "ranking/rows/rank_rows.h"
#include "ui/controls/area.h"
#include "ui/controls/list_box.h"
#include "ui/controls/list_rows.h"
#include "ui/controls/skin_frame.h"

#include <charconv>

namespace {

constexpr uint8_t kAround = static_cast<uint8_t>(RankPaging::Around);
constexpr uint8_t kAfter = static_cast<uint8_t>(RankPaging::After);

struct SchoolTitle {
    SchoolCategory category;
    const char* caption;
    std::string_view image;
    std::string_view recordTab;
};

// Each caption has exactly one %d, which ShowTitle fills with the total number of schools.
const SchoolTitle kSchoolTitles[] = {
    {SchoolCategory::Experience, "경험치 순위: 총 %d 개 학교"_ko, "rank_school_ex", "tab_school_ex"},
    {SchoolCategory::HolesPlayed, "라운딩 홀 순위: 총 %d 개 학교"_ko, "rank_school_round_hole",
     "tab_school_round_hole"},
    {SchoolCategory::AverageStrokes, "평균타수 순위: 총 %d 개 학교 - 10명 이상인 학교의 랭킹을 높게 측정합니다"_ko,
     "rank_school_score", "tab_school_shot"},
    {SchoolCategory::LongestDrive, "최고 비거리 순위: 총 %d 개 학교"_ko, "rank_school_fly", "tab_school_fly"},
    {SchoolCategory::HolesInOne, "홀인원 순위: 총 %d 개 학교"_ko, "rank_school_holeinone", "tab_school_holeinone"},
};

/// The rank typed as digits; 0 for nothing, and the low bits of a number too large for them.
uint32_t RankOf(std::string_view digits)
{
    // "37" goes 0, 3, 37. Other characters than digits would give nonsense, so CheckRankText has
    // to pass the text first.
    uint32_t rank = 0;
    for (const char digit : digits)
        rank = rank * 10 + static_cast<uint32_t>(digit - '0');
    return rank;
}

} // namespace

SchoolRankPage::SchoolRankPage(CRankingMain& main) : RankListPage(main, RankPage::kSchools)
{
    auto on = main.AddEvents(this, RankPage::kSchools);
    // Fill runs as soon as the list is bound, so a page kept from an earlier visit appears before
    // any reply.
    on.Bind("school_list", m_list, [this] { Fill(); });
    on.Draw("school_list", &SchoolRankPage::Draw);
    on.Click("rank_type", &SchoolRankPage::OpenTypeDialog);
    on.Click("id_search", &SchoolRankPage::OpenSchoolSearch);
    on.Click("rank_search", &SchoolRankPage::OpenRankSearch);
    on.Click("setup", &SchoolRankPage::OpenRegistration);
    on.Click("prev_page", [this] { Page(RankPaging::Before); });
    on.Click("next_page", [this] { Page(RankPaging::After); });
}

void SchoolRankPage::Fill()
{
    // Looks made for the previous rows must not be drawn for the new ones.
    m_looks.Forget();
    const uint32_t key = m_main.Query().schoolKey;
    FillRankList(m_list, GetRankLists().schools, [key](const SchoolRankEntry& entry) { return entry.schoolId == key; });
}

void SchoolRankPage::ShowTitle(uint32_t category, uint32_t total)
{
    // A category that isn't in the table leaves the caption and the pictures unchanged.
    for (const SchoolTitle& title : kSchoolTitles) {
        if (static_cast<uint32_t>(title.category) != category)
            continue;
        if (FrFrame* frame = m_frame)
            frame->SetCaption(FormatLocal(title.caption, total));
        if (FrArea* area = m_title)
            area->SetImage(title.image);
        if (FrArea* area = m_recordTab)
            area->SetImage(title.recordTab);
    }
}

void SchoolRankPage::Draw(FrListBox& list, const FrListItem* row)
{
    const RankingQuery& query = m_main.Query();
    // A null row asks for the band of the list instead of an entry.
    if (!row)
        return DrawRankBand(list, RankListKind::Schools, query.schoolCategory);
    const SchoolRankEntry* entry = EntryOf<SchoolRankEntry>(row);
    const RankRowContext context{query.schoolCategory, false, GetRankLists().firstPlaceWins};
    if (!entry)
        return;
    // The look is kept between frames and is looked up with the category and first place's wins,
    // since both shape what a row shows.
    if (const RankRowLook* look =
            m_looks.Find(list.GetManager(), GetRankLists().schools, *entry, context, LookOfSchoolRow))
        DrawRankRow(list, *row, *look);
}

void SchoolRankPage::OpenTypeDialog()
{
    // The callback runs when OK is pressed, after this method has returned, and reads the query as
    // it stands then.
    FrRankTypeDlg* dialog = OpenRankDialog<FrRankTypeDlg>(m_main, "srank_type", [this](FrRankTypeDlg& chosen) {
        DisableOk(chosen);
        m_main.RequestSchoolRanking(static_cast<uint32_t>(chosen.GetSchoolKind()),
                                    static_cast<uint32_t>(chosen.GetCategory()), m_main.Query().schoolKey, kAround);
        return true;
    });
    // The marks start on the category and kind now shown, so OK without a choice asks for the same
    // ranking again.
    if (dialog) {
        dialog->SelectCategory(static_cast<int>(m_main.Query().schoolCategory));
        dialog->SelectKind(static_cast<int>(m_main.Query().schoolKind));
    }
}

void SchoolRankPage::OpenRankSearch()
{
    OpenSearchDialog(m_main, "find_rank", "검색할 순위를 넣으세요"_ko, [this](FrIdSearchDlg& dialog) {
        const std::string digits = dialog.GetText();
        if (!CheckRankText(m_main, digits))
            return false;
        // Only after the check: disabling OK earlier would leave a rejected dialog open with no
        // way to confirm a corrected rank.
        DisableOk(dialog);
        const RankingQuery& query = m_main.Query();
        // kSchoolRankKey marks the number as a rank, because the same argument otherwise carries a
        // school id. Typing "25" sends 25 | kSchoolRankKey.
        m_main.RequestSchoolRanking(query.schoolKind, query.schoolCategory, RankOf(digits) | kSchoolRankKey, kAfter);
        return true;
    });
}

void SchoolRankPage::OpenSchoolSearch()
{
    // Search and registration share this reference and the same layout, so while one is open the
    // other can't open either.
    if (m_schoolDialog)
        return;
    m_schoolDialog = OpenRankDialog<FrSchoolDlg>(
        m_main, "search_school",
        [this](FrSchoolDlg& dialog) {
            const RankingQuery& query = m_main.Query();
            // Id 0 means that no school was picked; the dialog then closes without a request.
            if (dialog.GetSelectedId() != 0)
                m_main.RequestSchoolRanking(query.schoolKind, query.schoolCategory, dialog.GetSelectedId(), kAround);
            return true;
        },
        FrOpen::kEscapeCancels);
}

void SchoolRankPage::OpenRegistration()
{
    if (m_schoolDialog)
        return;
    m_schoolDialog = OpenRankDialog<FrSchoolDlg>(
        m_main, "search_school",
        [this](FrSchoolDlg& dialog) {
            const uint32_t school = dialog.GetSelectedId();
            // Nothing picked, or the school the player already has: close without sending
            // anything.
            if (school == 0 || school == Game().user.info.schoolId)
                return true;
            // The wait starts before the packet leaves; OnSchoolRegistered ends it with
            // RM_WAIT_END when the answer arrives.
            m_main.OnMessage(MakeMessage<RM_WAIT_BEGIN>());
            CPacketWriter packet(ToGame::ChangeSchool);
            SchoolRegisterPacket{school}.Write(packet);
            SendPacket(packet);
            return true;
        },
        FrOpen::kEscapeCancels);
}

void SchoolRankPage::Page(RankPaging paging)
{
    const SchoolRankList& schools = GetRankLists().schools;
    if (schools.empty())
        return;
    const RankingQuery& query = m_main.Query();
    // A copy, because the query is a reference to shared state and the request below may overwrite
    // the key in it.
    const uint32_t key = query.schoolKey;
    // Paging continues from an edge of the page on show. With schools 12, 7 and 30, Before starts
    // from 12 and After from 30.
    const SchoolRankEntry& edge = paging == RankPaging::Before ? schools.front() : schools.back();
    m_main.RequestSchoolRanking(query.schoolKind, query.schoolCategory, edge.schoolId, static_cast<uint8_t>(paging));
    // Put back so that Fill still highlights the school that was looked for, not the edge row.
    m_main.Query().schoolKey = key;
}
