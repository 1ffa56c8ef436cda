// What the players of a round ask while it loads: their loading steps, the hole they are on, that they have loaded,
// the turns that they play, and the end of a stroke round played alone.
#include "devkit/server/requests/requests.h"
#include "devkit/server/round/round_asides.h"
#include "devkit/server/round/round_clock.h"
#include "devkit/server/round/round_start.h"
#include "devkit/server/round/round_watch.h"

namespace stand_in {
namespace {

bool InRound(const User& user)
{
    return user.room && user.room->round;
}

bool OnLoadingProgress(const Request& request)
{
    const uint8_t progress = request.in.ReadU8();
    if (request.in.Failed() || !InRound(request.user))
        return false;
    RelayLoading(request.user, progress);
    return true;
}

bool OnHoleInfo(const Request& request)
{
    const uint8_t hole = request.in.ReadU8();
    request.in.Skip(2 * sizeof(uint32_t));
    KnownHole known;
    ReadFields(request.in, known.par, known.teeX, known.teeZ, known.pinX, known.pinZ);
    if (request.in.Failed() || hole < 1 || hole > kCourseHoles)
        return false;
    if (!request.user.room)
        return true; // the first hole of an offline round: nobody else plays it
    if (!InRound(request.user))
        return false;
    KeepHole(request.user, hole, known);
    HoleKnownBy(request.world, request.user, hole);
    return true;
}

bool OnRoundLoaded(const Request& request)
{
    if (!InRound(request.user))
        return false;
    MarkLoaded(request.user);
    HoleLoadedBy(request.world, request.user);
    return true;
}

/// The hole's opening has been shown to the player, who may play.
bool OnPreviewDone(const Request& request)
{
    if (!InRound(request.user))
        return false;
    request.user.Send(Packet(FromGame::TeeShotReadyAck));
    OpeningSeenBy(request.world, request.user);
    return true;
}

/// A packet of the turn in play, for the round to take.
template <bool (*take)(const User&, CPacketReader&)>
bool OnTurnPacket(const Request& request)
{
    return InRound(request.user) && take(request.user, request.in);
}

bool OnMoveBall(const Request& request)
{
    return InRound(request.user) && DropBall(request.world, request.user, request.in);
}

bool OnStepDone(const Request& request)
{
    if (!InRound(request.user))
        return false;
    ShotSeenBy(request.world, request.user);
    return true;
}

bool OnReplayShot(const Request& request)
{
    return ReplayShot(request.user);
}

bool OnReportChat(const Request& request)
{
    return ReportRoundChat(request.user);
}

bool OnGoStopAnswer(const Request& request)
{
    return AnswerGoStop(request.world, request.user, request.in);
}

bool OnFollowPlayer(const Request& request)
{
    return FollowPlayer(request.user, request.in);
}

/// A stroke round with nobody else in it ends at once.
bool OnQuitAlone(const Request& request)
{
    if (!InRound(request.user))
        return false;
    request.user.Send(Packet(FromGame::RoundAborted));
    return true;
}

/// The own totals after a hole or at the round's end: the stand-in keeps no records.
bool OnRoundStats(const Request& request)
{
    constexpr size_t kStatsSize = 173;
    request.in.ReadBytes(kStatsSize);
    return !request.in.Failed() && InRound(request.user);
}

/// A won or halved match or ladder hole's shot bonus: the server takes note and answers nothing.
bool OnHoleBonus(const Request& request)
{
    request.in.ReadBytes(2);
    return !request.in.Failed() && InRound(request.user);
}

/// The client's own shot clock has started; the server keeps its own from the opening.
bool OnShotClockStarted(const Request& request)
{
    return InRound(request.user);
}

/// From a round that the server has ended, or from any other screen.
bool OnBackFromRound(const Request& request)
{
    ComeBackFromRound(request.user);
    return true;
}

constexpr RequestRow kRows[] = {
    {ToGame::BackFromRound, Place::Anywhere, OnBackFromRound},
    {ToGame::HoleLoaded, Place::Room, OnRoundLoaded},
    {ToGame::HoleInfo, Place::Anywhere, OnHoleInfo},
    {ToGame::StopStrokeGame, Place::Room, OnQuitAlone},
    {ToGame::LoadingProgress, Place::Room, OnLoadingProgress},
    {ToGame::PreviewDone, Place::Room, OnPreviewDone},
    {ToGame::SwingClick, Place::Room, OnTurnPacket<RelaySwingClick>},
    {ToGame::PowerShot, Place::Room, OnTurnPacket<RelayPowerShot>},
    {ToGame::ReportClub, Place::Room, OnTurnPacket<RelayShotClub>},
    {ToGame::ReportAim, Place::Room, OnTurnPacket<RelayShotAim>},
    {ToGame::Shot, Place::Room, OnTurnPacket<TakeShot>},
    {ToGame::SwingKeys, Place::Room, OnTurnPacket<RelaySwingKeys>},
    {ToGame::UseItem, Place::Room, OnTurnPacket<UseItem>},
    {ToGame::ShotEnd, Place::Room, OnTurnPacket<TakeShotEnd>},
    {ToGame::MoveBall, Place::Room, OnMoveBall},
    {ToGame::StepDone, Place::Room, OnStepDone},
    {ToGame::Pause, Place::Room, OnTurnPacket<PauseRound>},
    {ToGame::FastForward, Place::Room, OnTurnPacket<FastForward>},
    {ToGame::Emoticon, Place::Room, OnTurnPacket<RelayEmoticon>},
    {ToGame::ReplayShot, Place::Room, OnReplayShot},
    {ToGame::ReplayShotOnline, Place::Room, OnReplayShot},
    {ToGame::ReportChat, Place::Room, OnReportChat},
    {ToGame::GoStopAnswer, Place::Room, OnGoStopAnswer},
    {ToGame::PlayerSync, Place::Room, OnTurnPacket<RelayStanding>},
    {ToGame::FollowPlayer, Place::Channel, OnFollowPlayer},
    {ToGame::RoundStats, Place::Room, OnRoundStats},
    {ToGame::HoleStats, Place::Room, OnRoundStats},
    {ToGame::ShotClockStarted, Place::Room, OnShotClockStarted},
    {ToGame::MatchHoleBonus, Place::Room, OnHoleBonus},
    {ToGame::LadderHoleBonus, Place::Room, OnHoleBonus},
};

} // namespace

std::span<const RequestRow> RoundRequests()
{
    return kRows;
}

} // namespace stand_in
