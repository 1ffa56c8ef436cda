/*
 * Steps a room's mode, user limit, holes and clock through their permitted values and sends the
 * finished choice to the game server. An editor starts from a channel's defaults or from an
 * existing room, and TakeStep then changes one setting at a time if CanStep allows it. The ways
 * for mode and user limit are worked out from the settings on demand. Those for holes and time are
 * stored, so a step that changes the values behind them has to refresh them too. Tournament modes
 * run on the game time, the others on the shot time.
 */
#include "lobby/dialogs/room_settings.h"

#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/find.h"
#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_lookup.h"
#include "net/packet_writer.h"

#include <algorithm>

namespace {

using Channel = LobbyChannelEntry;

constexpr uint8_t kHalfCourse = kCourseHoles / 2;
constexpr std::array kShotTimes = {40 * kSecondMs, 60 * kSecondMs, 90 * kSecondMs, 120 * kSecondMs};
constexpr uint32_t kLadderShotTime = 60 * kSecondMs;
constexpr uint32_t kGameTimeStep = 5 * kMinuteMs;
constexpr uint32_t kHalfCourseTime = 20 * kMinuteMs;
constexpr uint32_t kFullCourseTime = 40 * kMinuteMs;

/// A length of round, and the game time that comes with it.
struct RoundLength {
    uint8_t holes;
    uint32_t gameTimeMs;
};

// StepHoles moves to the neighbouring entry, so the rows have to stay in ascending order with the
// full course last. A step on from 3 holes gives 6 holes and 14 minutes.
constexpr std::array<RoundLength, 5> kRoundLengths = {{
    {1, 2 * kMinuteMs},
    {3, 7 * kMinuteMs},
    {6, 14 * kMinuteMs},
    {kHalfCourse, kHalfCourseTime},
    {kCourseHoles, kFullCourseTime},
}};
/// Where a step back from a single hole leads.
constexpr RoundLength kWrappedLength = {kCourseHoles, kHalfCourseTime};

/// The game times that an ordinary master may choose.
struct GameTimeRange {
    uint32_t shortest = 0;
    uint32_t longest = UINT32_MAX;
};

GameTimeRange GetGameTimeRange(uint8_t holes)
{
    if (holes == kHalfCourse)
        return {15 * kMinuteMs, 30 * kMinuteMs};
    if (holes == kCourseHoles)
        return {30 * kMinuteMs, 50 * kMinuteMs};
    // Other lengths get the defaults 0 and UINT32_MAX, so a time between those can go both ways.
    return {};
}

/// A mode that the client does not know is stepped like stroke play.
const GameModeInfo& InfoOf(GameMode mode)
{
    const GameModeInfo* info = FindGameMode(mode);
    // The fallback is dereferenced untested, so the mode table has to contain Stroke.
    return info ? *info : *FindGameMode(GameMode::Stroke);
}

int GetUserLimitStep(GameMode mode)
{
    constexpr int kOneForEachTeam = 2;
    constexpr int kLargeRoomStep = 10;
    return IsTournamentMode(mode) ? kLargeRoomStep : mode == GameMode::Match ? kOneForEachTeam : 1;
}

} // namespace

GameMode GetDefaultMode(uint32_t channelFlags)
{
    const bool ladder = channelFlags & Channel::kLadder;
    // Without the ordinary flag a channel starts in a tournament mode, and the ladder flag picks
    // the team variant. With it, ladder is tested before Zel battle and wins when both are set.
    if (!(channelFlags & Channel::kOrdinary))
        return ladder ? GameMode::TeamTournament : GameMode::Tournament;
    if (ladder)
        return GameMode::Ladder;
    return channelFlags & Channel::kZelBattle ? GameMode::ZelBattle : GameMode::Stroke;
}

RoomSettings RoomSettings::Of(const LobbyRoomEntry& room)
{
    // Filled by position, so the order has to match the fields of RoomSettings.
    return {room.mode, room.holeCount, room.maxPlayers, room.shotTimeMs, room.gameTimeMs};
}

RoomSettings RoomSettings::ForNewRoom(GameMode mode, uint32_t channelFlags)
{
    // The clock that the mode does not use stays 0. A tournament starts at 20 minutes whatever its
    // hole count, another mode at 60 seconds in a ladder channel and at 40 elsewhere.
    RoomSettings settings{.mode = mode, .holeCount = InfoOf(mode).minHoles, .userLimit = InfoOf(mode).maxPlayers};
    if (IsTournamentMode(mode))
        settings.gameTimeMs = kHalfCourseTime;
    else
        settings.shotTimeMs = channelFlags & Channel::kLadder ? kLadderShotTime : kShotTimes.front();
    return settings;
}

void RoomSettings::SendCreateRoom(std::string_view title, std::string_view password) const
{
    CPacketWriter packet(ToGame::CreateRoom);
    // The order of the writes is the layout of the packet: both clocks, then limit, mode and
    // holes, then the two strings.
    packet.WriteU32(IsTournamentMode(mode) ? 0 : shotTimeMs);
    packet.WriteU32(IsTournamentMode(mode) ? gameTimeMs : 0);
    WriteFields(packet, userLimit, mode, holeCount);
    packet.WriteString(title);
    packet.WriteString(password);
    SendPacket(packet);
}

std::string RoomSettings::FormatTimeLimit() const
{
    // Integer division, so 1200000 ms gives 20 minutes and any remainder is dropped.
    return IsTournamentMode(mode) ? FormatLocal("%d분"_ko, gameTimeMs / kMinuteMs)
                                  : FormatLocal("%d초"_ko, shotTimeMs / kSecondMs);
}

RoomCircumstances RoomCircumstances::Of(const CGameInfo& game)
{
    return {game.lobby.currentChannel.flags, game.lobby.currentServer.flags, game.user.info.flags.IsPrivileged()};
}

// Setting up

RoomSettingsEditor::RoomSettingsEditor(const RoomCircumstances& where)
    : m_where(where), m_settings(RoomSettings::ForNewRoom(GetDefaultMode(where.channelFlags), where.channelFlags))
{
    // Holes come first, because the range of the game time depends on the hole count.
    SetUpHoles();
    SetUpTimeLimit();
}

RoomSettingsEditor::RoomSettingsEditor(const RoomCircumstances& where, const RoomSettings& room)
    : m_where(where), m_settings(room), m_roomHoles(room.holeCount)
{
    const GameModeInfo& mode = GetModeInfo();
    uint8_t& limit = m_settings.userLimit;
    limit = std::clamp(limit, mode.minPlayers, mode.maxPlayers);
    // A Match limit that cannot be split evenly between the teams is replaced by the mode's
    // maximum rather than rounded.
    if (room.mode == GameMode::Match && limit % kTeams != 0)
        limit = mode.maxPlayers;

    SetUpHoles();
    SetUpTimeLimit();
}

const GameModeInfo& RoomSettingsEditor::GetModeInfo() const
{
    return InfoOf(m_settings.mode);
}

void RoomSettingsEditor::SetUpHoles()
{
    uint8_t& holes = m_settings.holeCount;
    // An existing room goes back to its own hole count and a new one to the mode's minimum, so
    // holes stepped earlier are lost when StepMode calls this.
    holes = m_roomHoles.value_or(GetModeInfo().minHoles);
    // The holes of an existing Zel battle room are fixed in both directions.
    if (m_roomHoles && m_settings.mode == GameMode::ZelBattle) {
        m_holeWays = {};
        return;
    }
    if (!m_where.privileged)
        holes = std::max(holes, GetModeInfo().minHoles);
    // MayPlayFewerHoles reads the hole count through m_settings, so the count has to be final by
    // now.
    m_holeWays = {MayPlayFewerHoles(), holes != kCourseHoles};
}

bool RoomSettingsEditor::MayPlayFewerHoles() const
{
    return m_settings.holeCount > (m_where.privileged ? 1 : GetModeInfo().minHoles);
}

void RoomSettingsEditor::SetUpTimeLimit()
{
    if (ChannelHas(Channel::kLadder) || m_settings.mode == GameMode::GuildBattle) {
        m_timeWays = {};
    } else if (IsTimed()) {
        const uint32_t time = m_settings.gameTimeMs;
        const GameTimeRange range = GetGameTimeRange(m_settings.holeCount);
        // On a server for rookies only, a time of exactly 40 minutes cannot be stepped down.
        const bool rookiesNeedIt = time == kFullCourseTime && (m_where.serverFlags & ServerEntry::kRookiesOnly);
        // Only the exact ends of the range close a direction. Half a course at 20 minutes lies
        // between 15 and 30, so both stay open.
        m_timeWays = {time != range.shortest && !rookiesNeedIt, time != range.longest};
    } else {
        m_timeWays = {m_settings.shotTimeMs != kShotTimes.front(), m_settings.shotTimeMs != kShotTimes.back()};
    }
}

// Which way a setting can go

bool RoomSettingsEditor::CanStep(RoomOption option, Step step) const
{
    const Ways ways = GetWays(option);
    return step == Step::Previous ? ways.previous : ways.next;
}

RoomSettingsEditor::Ways RoomSettingsEditor::GetWays(RoomOption option) const
{
    switch (option) {
    case RoomOption::Mode: return GetModeWays();
    case RoomOption::UserLimit:
        return {m_settings.userLimit > GetModeInfo().minPlayers, m_settings.userLimit < GetModeInfo().maxPlayers};
    case RoomOption::Holes: return m_holeWays;
    case RoomOption::TimeLimit: return m_timeWays;
    }
    return {};
}

/// Modes come in pairs, one for single players and one for teams, and a room never leaves its pair.
RoomSettingsEditor::Ways RoomSettingsEditor::GetModeWays() const
{
    const bool oneModeChannel = ChannelHas(Channel::kLadder | Channel::kZelBattle);
    // With either flag set, an existing room keeps its mode. A new one may change only if the
    // channel also has the tournament flag.
    if (oneModeChannel && (m_roomHoles || !ChannelHas(Channel::kTournament)))
        return {};

    const GameMode mode = m_settings.mode;
    return {mode == GameMode::Match || mode == GameMode::TeamTournament,
            mode == GameMode::Stroke || mode == GameMode::Tournament};
}

// Steps

void RoomSettingsEditor::TakeStep(RoomOption option, Step step)
{
    // The step methods rely on this test: StepMode and StepShotTime move to a neighbour without
    // checking for the end themselves.
    if (!CanStep(option, step))
        return;

    switch (option) {
    case RoomOption::Mode: return StepMode(step);
    case RoomOption::UserLimit: return StepUserLimit(step);
    case RoomOption::Holes: return StepHoles(step);
    case RoomOption::TimeLimit: return IsTimed() ? StepGameTime(step) : StepShotTime(step);
    }
}

void RoomSettingsEditor::StepMode(Step step)
{
    // Plain arithmetic on the enum, so the two modes of a pair have to be adjacent in GameMode,
    // the single one first.
    m_settings.mode = static_cast<GameMode>(static_cast<int>(m_settings.mode) + static_cast<int>(step));
    // Both modes of a tournament pair keep the limit, holes and time already chosen. The small
    // modes take the new mode's maximum and start their holes afresh.
    if (IsTimed())
        return;
    m_settings.userLimit = GetModeInfo().maxPlayers;
    SetUpHoles();
}

void RoomSettingsEditor::StepUserLimit(Step step)
{
    // Worked out as int, so a tournament limit of 5 stepped down by 10 is -5 and clamps to the
    // minimum instead of wrapping round.
    const int limit = m_settings.userLimit + static_cast<int>(step) * GetUserLimitStep(m_settings.mode);
    m_settings.userLimit =
        static_cast<uint8_t>(std::clamp<int>(limit, GetModeInfo().minPlayers, GetModeInfo().maxPlayers));
}

void RoomSettingsEditor::StepHoles(Step step)
{
    const RoundLength* from = FindBy(kRoundLengths, &RoundLength::holes, m_settings.holeCount);
    // A hole count that is not in the table cannot be stepped.
    if (!from)
        return;

    const bool wraps = step == Step::Previous && from == &kRoundLengths.front();
    // Wrapping back from one hole lands on the full course with the next step still open. That
    // step stays on the last entry, where from[1] would lie past the table, and raises the game
    // time from 20 to 40 minutes.
    const bool atEnd = step == Step::Next && from->holes == kCourseHoles;
    const RoundLength& to = wraps ? kWrappedLength : atEnd ? *from : from[static_cast<int>(step)];
    m_settings.holeCount = to.holes;
    m_settings.gameTimeMs = to.gameTimeMs;

    if (step == Step::Next)
        m_holeWays = {true, to.holes != kCourseHoles};
    else
        m_holeWays = {IsTimed() ? to.holes != kHalfCourse : MayPlayFewerHoles(), true};
    // The new length brought its own time and range, so the stored time ways are out of date.
    if (IsTimed())
        SetUpTimeLimit();
}

void RoomSettingsEditor::StepShotTime(Step step)
{
    const auto from = std::find(kShotTimes.begin(), kShotTimes.end(), m_settings.shotTimeMs);
    // A shot time outside the list, which an existing room may bring, is left as it is.
    if (from == kShotTimes.end())
        return;
    m_settings.shotTimeMs = from[static_cast<int>(step)];
    SetUpTimeLimit();
}

void RoomSettingsEditor::StepGameTime(Step step)
{
    const uint32_t amount = m_where.privileged ? kMinuteMs : kGameTimeStep;
    // A privileged user gets a floor of one minute and no practical ceiling. For others half a
    // course goes 20, 25, 30 minutes, and the next step then closes.
    const GameTimeRange range = m_where.privileged ? GameTimeRange{kMinuteMs} : GetGameTimeRange(m_settings.holeCount);
    uint32_t& time = m_settings.gameTimeMs;
    if (step == Step::Next) {
        time += amount;
        m_timeWays = {true, time < range.longest};
    } else if (time > amount) {
        time -= amount;
        m_timeWays = {time > range.shortest, true};
    }
}
