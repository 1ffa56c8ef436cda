#include "ranking/pages/own_record.h"

#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/school_names.h"
#include "ranking/pages/page_names.h"
#include "ranking/ranking_messages.h"
#include "ranking/rows/rank_texts.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"

namespace {

const RoundStatsRecord& OwnStats()
{
    return GetGameInfo().user.stats;
}

bool InLadderChannel()
{
    return (GetLobbyState().currentChannel.flags & LobbyChannelEntry::kLadder) != 0;
}

/// A text field of the record, and what it shows.
struct RecordField {
    std::string_view control;
    std::string (*text)();
};

const RecordField kUserFields[] = {
    {"id", [] { return GetGameInfo().user.info.nickname.Str(); }},
    {"exp", [] { return FormatText("%d", TotalExperience(OwnStats().level, OwnStats().experience)); }},
    {"avg_hit", [] { return OwnAverageText(OwnStats()); }},
    {"fairway", [] { return OwnFairwayText(OwnStats()); }},
    {"putting", [] { return OwnPuttingText(OwnStats()); }},
};

const RecordField kLadderFields[] = {
    {"id", [] { return GetGameInfo().user.info.nickname.Str(); }},
    {"ladderpoint", [] { return FormatText("%d", OwnStats().ladderPoints); }},
    {"ladderpercent", [] { return OwnLadderRateText(OwnStats()); }},
    {"ladderrecord",
     [] {
         const RoundStatsRecord& s = OwnStats();
         return LadderRecordText(s.ladderWins, s.ladderLosses, s.ladderDraws);
     }},
};

std::string OwnSchoolText()
{
    const std::string name = FindSchoolName(GetGameInfo().user.info.schoolId);
    return name.empty() ? std::string(GetLocalText("등록안됨"_ko)) : name;
}

void ShowLevel(FrArea& area)
{
    const RoundStatsRecord& stats = OwnStats();
    area.SetImage(InLadderChannel() ? FormatText("ladder_%03d", LadderGradeOf(stats.ladderPoints))
                                    : GetLevelImageName(stats.level));
}

template <size_t N>
void BindFields(FrEventTable<OwnRecord>& on, const RecordField (&fields)[N])
{
    for (const RecordField& field : fields)
        on.Created(field.control, [text = field.text](FrEdit& edit) { edit.SetLineText(1, text()); });
}

} // namespace

OwnRecord::OwnRecord(CRankingMain& main) : RankingPiece(main)
{
    for (const std::string_view page : {RankPage::kAll, RankPage::kCourse, RankPage::kSchools}) {
        auto on = main.AddEvents(this, page);
        BindFields(on, kUserFields);
        on.Created("level", ShowLevel);
        on.Bind("school", m_school, [](FrEdit& edit) { edit.SetLineText(1, OwnSchoolText()); });
    }
    auto on = main.AddEvents(this, RankPage::kLadder);
    BindFields(on, kLadderFields);
    on.Created("level", ShowLevel);
}

void OwnRecord::OnMessage(const ActorMessage& message)
{
    if (message.code == RM_OWN_SCHOOL)
        ShowNewSchool();
}

void OwnRecord::ShowNewSchool()
{
    FrEdit* field = m_school;
    if (!field)
        return;
    const uint32_t school = GetGameInfo().user.info.schoolId;
    const std::string name = FindSchoolName(school);
    if (!name.empty())
        field->SetLineText(1, name);
    const RankingQuery& query = m_main.Query();
    m_main.RequestSchoolRanking(query.schoolKind, query.schoolCategory, school,
                                static_cast<uint8_t>(RankPaging::Around));
}
