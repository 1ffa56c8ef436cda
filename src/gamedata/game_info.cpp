// The game state's life, and the settings of the round.
#include "gamedata/game_info.h"

#include "base/random.h"
#include "base/text.h"
#include "gamedata/game_mode_info.h"
#include "platform/log.h"

#include <utility>

namespace {

// Runs the game state through its life: construction, table loading, log-in at a game server,
// rounds and the end of a session. Course checks look into m_tables, so LoadGameData has to come
// before a course can be set. SetRoundRules tests everything through CanPlay first and then uses
// the plain setters, while TakeRoundResults reads the whole packet into locals before it stores
// anything. Both therefore either take effect in full or leave the round alone.
constexpr uint32_t kDefaultShotTimeMs = 40000;

} // namespace

CGameInfo::CGameInfo()
{
    // Holes are numbered from 1 but indexed from 0, so before a server sends its plan hole 5 sits
    // at index 4.
    for (size_t index = 0; index < kCourseHoles; ++index) {
        round.holeOrder[index] = static_cast<uint8_t>(index + 1);
        round.SetHoleSeed(index, static_cast<uint32_t>(Random()));
    }
}

CGameInfo::~CGameInfo()
{
    lobby.avatars.clear(); // Their models point into the tables.
    // Unregisters only its own tables; if another object's tables have been registered since, they
    // stay.
    if (&GetGameDataTables() == &m_tables)
        SetGameDataTables(nullptr);
}

Session CGameInfo::EndSession()
{
    // Wiped before the exchange, as the digest would otherwise travel on in the returned session,
    // which the caller may hold for a while.
    WipeText(account.passwordDigest);
    // Only the Session base is swapped. Members of CGameInfo itself, such as the log-in text and
    // the shown character, have to be cleared by hand below.
    Session ended = std::exchange(static_cast<Session&>(*this), Session{});
    lobby.currentServer.flags = ended.lobby.currentServer.flags;
    m_serverLoginText.clear();
    m_currentEquip = CharacterEquip{};
    m_currentAuxParts = {};
    return ended;
}

void CGameInfo::BeginGameServerLogIn()
{
    inventory = {};
    social.userCache = {};
    social.friends.Clear();
    account.blockedHours = 0;
    ClearPlayType();
}

bool CGameInfo::LoadGameData()
{
    const bool loaded = m_tables.Load();
    // Registered even when loading failed, so only the returned value tells whether the tables can
    // be used.
    SetGameDataTables(&m_tables);
    return loaded;
}

void CGameInfo::ResetRoomSettings()
{
    SetCourse(0);
    SetGameMode(GameMode::Stroke);
    round.holeSelection = HoleSelection::Front;
    round.holeCount = kCourseHoles;
    round.weather = Weather::Fine;
    round.shotTimeMs = kDefaultShotTimeMs;
    round.gameTimeMs = 0;
}

bool CGameInfo::SetCourse(uint8_t course)
{
    // CanPlay derives the id in the same way; if the two differed, SetRoundRules could accept a
    // course that is refused here. round.course keeps the byte as it was given.
    const CourseData* data = m_tables.FindCourse(CourseId(CourseNumberOf(course)));
    if (!data)
        return false;
    round.course = course;
    round.courseData = data;
    return true;
}

void CGameInfo::SetGameMode(GameMode mode)
{
    round.mode = mode;
    if (FindGameMode(mode))
        round.modeName = GetGameModeName(mode);
}

bool CGameInfo::CanPlay(const RoundRules& rules) const
{
    if (rules.holeCount > 0 && FindGameMode(rules.mode) && m_tables.FindCourse(CourseId(CourseNumberOf(rules.course))))
        return true;
    Log("a round of %u holes on course %u in mode %u cannot be played", rules.holeCount, rules.course,
        static_cast<unsigned>(rules.mode));
    return false;
}

bool CGameInfo::SetRoundRules(const RoundRules& rules, std::span<const PlannedHole> holes)
{
    if (!CanPlay(rules))
        return false;
    SetCourse(rules.course);
    SetGameMode(rules.mode);
    SetHoleSelection(rules.holeSelection);
    SetHoleCount(rules.holeCount);
    SetTimeLimit(rules.shotTimeMs);
    SetGameTimeLimit(rules.gameTimeMs);
    round.matchId = rules.matchId;
    // A shorter plan leaves the remaining entries as they were: nine holes fill indices 0 to 8.
    // Holes past the eighteenth are ignored.
    for (size_t i = 0; i < holes.size() && i < kCourseHoles; ++i) {
        round.SetHoleSeed(i, holes[i].seed);
        round.holeOrder[i] = holes[i].number;
    }
    return true;
}

bool CGameInfo::TakeRoundResults(ByteReader& in, GameMode mode)
{
    if (room.results.HasArrived())
        return false;
    const RoundResultsHead head = RoundResultsHead::Read(in);
    // The guild block is in the packet only for a guild battle, so a wrong mode would make the
    // awards be read from the wrong place.
    const GuildBattleResult guild = mode == GameMode::GuildBattle ? GuildBattleResult::Read(in) : GuildBattleResult{};
    const AwardTable awards = AwardTable::Read(in);
    if (in.Failed())
        return false;
    RoundResults& taken = room.results;
    taken.stats[0].experience = head.experience;
    taken.trophyPlace = head.trophyPlace;
    taken.winningTeam = head.winningTeam;
    if (mode == GameMode::GuildBattle) {
        taken.guildZel = guild.zel;
        taken.guildContribution = guild.contribution;
    }
    taken.awards = awards;
    round.matchId = head.matchId;
    return true;
}

uint8_t CGameInfo::FindSlot18(uint8_t hole) const
{
    const auto& order = round.holeOrder;
    // A missing hole gives end() and so 18 + 1 = 19; a hole at index 2 gives 3.
    return static_cast<uint8_t>(std::find(order.begin(), order.end(), hole) - order.begin() + 1);
}

uint8_t CGameInfo::GetHoleAt(size_t position) const
{
    // Position 0 must be caught before the subtraction, which would wrap round to a huge index.
    return position >= 1 && position <= kCourseHoles ? round.holeOrder[position - 1] : RoundSettings::kEndOfHoles;
}

bool IsOnlineSession(const SessionStatus& session, const RoundSettings& round)
{
    const bool roundIsOnline = round.playType == PlayType::Online && !IsLessonMode(round.mode);
    return session.gameLinkUp && (session.inLobbyOrShop || roundIsOnline);
}

RoomPlayerRecord* GetSeatPlayerRecord(CGameInfo& game, size_t seat, bool online)
{
    const MatchPair& pair = game.room.guildBattle.ownPair;
    // With kNoPlayerSlot as the turn slot, an offline call finds no slot instead of the player
    // whose turn it is.
    return game.room.Player(game.GetSlotOfUser(seat == 0 ? pair.first : pair.second, kNoPlayerSlot, online));
}
