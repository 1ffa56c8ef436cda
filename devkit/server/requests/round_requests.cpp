// What the players of a round ask while it loads: their loading steps, the hole they are on, that they have loaded,
// the turns that they play, and the end of a stroke round played alone.
#include "devkit/server/requests/requests.h"
#include "devkit/server/round/round_start.h"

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
    if (request.in.Failed() || !InRound(request.user) || hole < 1 || hole > kCourseHoles)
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
    return true;
}

bool OnSwingClick(const Request& request)
{
    return InRound(request.user) && RelaySwingClick(request.user, request.in);
}

bool OnPowerShot(const Request& request)
{
    return InRound(request.user) && RelayPowerShot(request.user, request.in);
}

bool OnReportClub(const Request& request)
{
    return InRound(request.user) && RelayShotClub(request.user, request.in);
}

bool OnReportAim(const Request& request)
{
    return InRound(request.user) && RelayShotAim(request.user, request.in);
}

bool OnShot(const Request& request)
{
    return InRound(request.user) && TakeShot(request.user, request.in);
}

bool OnSwingKeys(const Request& request)
{
    return InRound(request.user) && RelaySwingKeys(request.user, request.in);
}

bool OnShotEnd(const Request& request)
{
    return InRound(request.user) && TakeShotEnd(request.user, request.in);
}

bool OnStepDone(const Request& request)
{
    if (!InRound(request.user))
        return false;
    ShotSeenBy(request.world, request.user);
    return true;
}

/// A stroke round with nobody else in it ends at once.
bool OnQuitAlone(const Request& request)
{
    if (!InRound(request.user))
        return false;
    request.user.Send(Packet(FromGame::RoundAborted));
    return true;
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
    {ToGame::HoleInfo, Place::Room, OnHoleInfo},
    {ToGame::StopStrokeGame, Place::Room, OnQuitAlone},
    {ToGame::LoadingProgress, Place::Room, OnLoadingProgress},
    {ToGame::PreviewDone, Place::Room, OnPreviewDone},
    {ToGame::SwingClick, Place::Room, OnSwingClick},
    {ToGame::PowerShot, Place::Room, OnPowerShot},
    {ToGame::ReportClub, Place::Room, OnReportClub},
    {ToGame::ReportAim, Place::Room, OnReportAim},
    {ToGame::Shot, Place::Room, OnShot},
    {ToGame::SwingKeys, Place::Room, OnSwingKeys},
    {ToGame::ShotEnd, Place::Room, OnShotEnd},
    {ToGame::StepDone, Place::Room, OnStepDone},
};

} // namespace

std::span<const RequestRow> RoundRequests()
{
    return kRows;
}

} // namespace stand_in
