/*
 * Turns the server's ranking replies into stored lists and messages to the ranking screen. The
 * On... functions read a packet and drop it if reading failed; the Take... functions report a
 * missing record, then replace the stored page. Around that replacement they send a "cleared"
 * message first and a "page" message last, which the pages answer by emptying and refilling their
 * lists.
 */
#include "ranking/rank_replies.h"

#include "base/byte_reader.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "gamedata/school_names.h"
#include "gamedata/school_result.h"
#include "platform/log.h"
#include "ranking/rank_lists.h"
#include "ranking/ranking_messages.h"

namespace {

constexpr size_t kLongestNotice = 1023;

void Notice(std::string text)
{
    // The limit counts bytes, not characters; a text of 1023 bytes still passes whole.
    if (text.size() > kLongestNotice)
        text.resize(kLongestNotice);
    TellRanking<RM_NOTICE>(text);
}

bool IsOwnNickname(const CGameInfo& game, std::string_view name)
{
    return name == game.user.info.nickname.View();
}

/// A page without a record of the name asked for.
void NoteMissingUser(const CGameInfo& game, std::string_view name)
{
    RankLists& lists = GetRankLists();
    if (lists.ownRankNoticePending) {
        // The first miss gets the long explanation whoever was searched, and returns before the
        // search is restored.
        lists.ownRankNoticePending = false;
        return Notice(FormatLocal("%s 님의 랭킹 기록이 없습니다. 랭킹은 \\c0xffff0000\\c매주 화요일 "
                                  "아침\\c0xff000000\\c에 \\c0xffff0000\\c레벨 비기너 이상\\c0xff000000\\c인 "
                                  "분들을 대상으로 만들어집니다."_ko,
                                  name));
    }
    // Later misses of the player's own name stay silent and keep the search as it is.
    if (IsOwnNickname(game, name))
        return;
    Notice(FormatLocal("%s 님의 랭킹 기록이 없습니다."_ko, name));
    TellRanking<RM_RESTORE_SEARCH>();
}

void NoteMissingSchool(const RankSchoolPagePacket& page)
{
    RankLists& lists = GetRankLists();
    // A school can't appear in a ranking of another kind, so that miss stays silent and leaves the
    // notice pending. Kind 0 skips this comparison.
    if (!lists.schoolRankNoticePending || (page.schoolKind != 0 && page.schoolKind != SchoolKindOf(page.schoolId)))
        return;
    lists.schoolRankNoticePending = false;
    const std::string name = FindSchoolName(page.schoolId);
    if (name.empty())
        return Notice(GetLocalText("학교 기록이 없습니다. 학교를 등록해주세요."_ko));
    Notice(FormatLocal("%s의 랭킹 기록이 없습니다. 랭킹은 \\c0xffff0000\\c매주 화요일 아침\\c0xff000000\\c에 "
                       "만들어집니다."_ko,
                       name));
}

} // namespace

void TakeUserRankPage(const CGameInfo& game, RankUserPagePacket page)
{
    // A missing record doesn't end the work: the reply may still carry rows, and these are shown.
    if (page.status != static_cast<uint8_t>(RankStatus::Found))
        NoteMissingUser(game, page.name);
    if (!page.HasRows())
        return;
    RankLists& lists = GetRankLists();
    // Sent before the entries are replaced, so that the list on show lets go of its rows first.
    TellRanking<RM_USERS_CLEARED>();
    lists.users = std::move(page.rows);
    lists.firstPlaceWins = page.firstPlaceWins;
    // Comes last, because the page reads the new rows and first place's wins while handling it.
    TellRanking<RM_USER_PAGE>(page.category, page.total);
}

void TakeSchoolRankPage(RankSchoolPagePacket page)
{
    if (page.status != static_cast<uint8_t>(RankStatus::Found))
        NoteMissingSchool(page);
    if (!page.HasRows())
        return;
    // Names are looked up here by id, before the rows are stored, so drawing finds them ready.
    for (SchoolRankEntry& row : page.rows)
        row.name = FindSchoolName(row.schoolId);
    RankLists& lists = GetRankLists();
    TellRanking<RM_SCHOOLS_CLEARED>();
    lists.schools = std::move(page.rows);
    lists.firstPlaceWins = page.firstPlaceWins;
    TellRanking<RM_SCHOOL_PAGE>(page.category, page.total);
}

void OnUserRankPage(const CGameInfo& game, ByteReader& in)
{
    RankUserPagePacket page = RankUserPagePacket::Read(in);
    // The stored page stays untouched when the packet can't be read in full.
    if (in.Failed())
        return Log("ranking: a user page that is cut short or wild");
    TakeUserRankPage(game, std::move(page));
}

void OnSchoolRankPage(ByteReader& in)
{
    RankSchoolPagePacket page = RankSchoolPagePacket::Read(in);
    if (in.Failed())
        return Log("ranking: a school page that is cut short or wild");
    TakeSchoolRankPage(std::move(page));
}

void OnRankClose()
{
    TellRanking<RM_CLOSE>();
}

void OnSchoolRegistered(CGameInfo& game, ByteReader& in)
{
    const SchoolResult result = SchoolResult::Read(in);
    if (in.Failed())
        return;
    // The result is applied before RM_OWN_SCHOOL goes out, since its handler reads the player's
    // school id from the game state.
    Notice(GetLocalText(ApplySchoolResult(game, result)));
    TellRanking<RM_WAIT_END>();
    if (result.changed)
        TellRanking<RM_OWN_SCHOOL>();
}
