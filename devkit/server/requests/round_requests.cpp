// What the players of a round ask while it loads: their loading steps, the hole they are on, that they have loaded,
// and the end of a stroke round played alone.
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
    return true;
}

bool OnRoundLoaded(const Request& request)
{
    if (!InRound(request.user))
        return false;
    MarkLoaded(request.user);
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
};

} // namespace

std::span<const RequestRow> RoundRequests()
{
    return kRows;
}

} // namespace stand_in
