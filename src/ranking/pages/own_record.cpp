/*
 * Fills the panel of the player's own data on the ranking pages. Tables pair a control name with a
 * function that turns the game state into text, and the constructor hooks each pair to the
 * creation of that control, so values are read when a page is built. The three tabbed pages share
 * one table and also bind the school field, while the ladder page has its own table. Later, only
 * RM_OWN_SCHOOL changes a field.
 */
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
#include <span>

namespace {

const RoundStatsRecord& OwnStats(const CGameInfo& game)
{
    return game.user.stats;
}

// The channel decides this, not the ranking page that is open, so the level picture follows the
// same rule on each page.
bool InLadderChannel(const CGameInfo& game)
{
    return (game.lobby.currentChannel.flags & LobbyChannelEntry::kLadder) != 0;
}

/// A text field of the record, and what it shows.
struct RecordField {
    std::string_view control;
    // A plain function pointer, so the table's lambdas can't capture and must take all they show
    // from the game passed in.
    std::string (*text)(const CGameInfo&);
};

const RecordField kUserFields[] = {
    {"id", [](const CGameInfo& game) { return game.user.info.nickname.Str(); }},
    {"exp",
     [](const CGameInfo& game) {
         return FormatText("%d", TotalExperience(OwnStats(game).level, OwnStats(game).experience));
     }},
    {"avg_hit", [](const CGameInfo& game) { return OwnAverageText(OwnStats(game)); }},
    {"fairway", [](const CGameInfo& game) { return OwnFairwayText(OwnStats(game)); }},
    {"putting", [](const CGameInfo& game) { return OwnPuttingText(OwnStats(game)); }},
};

const RecordField kLadderFields[] = {
    {"id", [](const CGameInfo& game) { return game.user.info.nickname.Str(); }},
    {"ladderpoint", [](const CGameInfo& game) { return FormatText("%d", OwnStats(game).ladderPoints); }},
    {"ladderpercent", [](const CGameInfo& game) { return OwnLadderRateText(OwnStats(game)); }},
    {"ladderrecord",
     [](const CGameInfo& game) {
         const RoundStatsRecord& s = OwnStats(game);
         return LadderRecordText(s.ladderWins, s.ladderLosses, s.ladderDraws);
     }},
};

std::string OwnSchoolText(const CGameInfo& game)
{
    // An id without a known name gives an empty string and shows the same "not registered" text as
    // no school.
    const std::string name = FindSchoolName(game.user.info.schoolId);
    return name.empty() ? std::string(GetLocalText("등록안됨"_ko)) : name;
}

void ShowLevel(const CGameInfo& game, FrArea& area)
{
    const RoundStatsRecord& stats = OwnStats(game);
    // In a ladder channel the grade is padded to three digits: grade 7 gives "ladder_007".
    area.SetImage(InLadderChannel(game) ? FormatText("ladder_%03d", LadderGradeOf(stats.ladderPoints))
                                        : GetLevelImageName(stats.level));
}

} // namespace

OwnRecord::OwnRecord(CRankingMain& main) : RankingPiece(main)
{
    const auto bindFields = [this](FrEventTable<OwnRecord>& on, std::span<const RecordField> fields) {
        for (const RecordField& field : fields)
            on.Created(field.control, [this, text = field.text](FrEdit& edit) { edit.SetLineText(1, text(Game())); });
        on.Created("level", [this](FrArea& area) { ShowLevel(Game(), area); });
    };
    for (const std::string_view page : {RankPage::kAll, RankPage::kCourse, RankPage::kSchools}) {
        auto on = main.AddEvents(this, page);
        bindFields(on, kUserFields);
        // Three pages bind the same m_school; the ladder's page doesn't bind it.
        on.Bind("school", m_school, [this](FrEdit& edit) { edit.SetLineText(1, OwnSchoolText(Game())); });
    }
    auto on = main.AddEvents(this, RankPage::kLadder);
    bindFields(on, kLadderFields);
}

void OwnRecord::OnMessage(const ActorMessage& message)
{
    if (message.code == RM_OWN_SCHOOL)
        ShowNewSchool();
}

void OwnRecord::ShowNewSchool()
{
    // Without a school field there is nothing to update, and no ranking is requested either.
    FrEdit* field = m_school;
    if (!field)
        return;
    const uint32_t school = Game().user.info.schoolId;
    const std::string name = FindSchoolName(school);
    // A school without a known name leaves the old text standing, but its ranking is still
    // requested below.
    if (!name.empty())
        field->SetLineText(1, name);
    const RankingQuery& query = m_main.Query();
    m_main.RequestSchoolRanking(query.schoolKind, query.schoolCategory, school,
                                static_cast<uint8_t>(RankPaging::Around));
}
