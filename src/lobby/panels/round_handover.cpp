/*
 * Handles the lobby's side of a round: it reports the player back afterwards, announces who took a
 * hole in a match, and switches to the golf task for a new round. StartRound is the shared last
 * step of a normal start and of the first lesson, so the round's settings must be complete in the
 * game info before it runs. SetUpLessonRound just fills in such settings and starts nothing.
 */
#include "lobby/panels/round_handover.h"

#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/text/local_format.h"
#include "gamedata/game_info.h"
#include "net/packet_writer.h"
#include "task/app_services.h"
#include "task/session_query.h"
#include "task/task_manager.h"
#include "task/task_names.h"

namespace {

void ReportBack()
{
    SendPacket(CPacketWriter(ToGame::BackFromRound));
    SendPacket(CPacketWriter(ToGame::BackInChannel));
}

// Fewer strokes win. The nickname is the own player's, so the text tells the result from that
// side: 3 strokes against 4 is a win, 5 against 4 a loss, and a draw names nobody.
std::string DescribeHole(std::string_view nickname, int hole, int strokes, int opponentStrokes)
{
    if (strokes < opponentStrokes)
        return FormatLocal("%s님이 %d홀에서 승리하셨습니다"_ko, nickname, hole);
    if (strokes > opponentStrokes)
        return FormatLocal("%s님은 %d홀에서 패배하셨습니다"_ko, nickname, hole);
    return FormatLocal("%d홀은 무승부가 되었습니다"_ko, hole);
}

/// Tells who took a hole of the own pair in a guild battle, once both have finished it.
void AnnounceMatchHole(CGameInfo& game, UserNumber finisher, int hole)
{
    const bool online = IsOnlineSession(game);
    const RoomPlayerRecord* own = GetSeatPlayerRecord(game, 0, online);
    const RoomPlayerRecord* opponent = GetSeatPlayerRecord(game, 1, online);
    // Seats 0 and 1 hold the own pair, so news about a player of another pair ends here.
    if (!own || !opponent || (finisher != own->userNumber && finisher != opponent->userNumber))
        return;
    // Holes count from 1 but the stroke array from 0: hole 1 reads entry 0. The range has to be
    // checked before the array is read.
    if (hole < 1 || hole > static_cast<int>(kCourseHoles))
        return;
    const int strokes = own->holeStrokeCount[hole - 1];
    const int opponentStrokes = opponent->holeStrokeCount[hole - 1];
    // A count of 0 means that this player has not finished the hole, so nothing is announced until
    // both counts are in.
    if (strokes == 0 || opponentStrokes == 0)
        return;
    PlayCue("shot_good_timing");
    ShowNoticeLine(DescribeHole(own->nickname, hole, strokes, opponentStrokes));
}

/// Nobody is away once the round begins.
void StartRound(CGameInfo& game, const AppServices& services)
{
    for (UserListEntry& player : game.lobby.roomPlayers)
        player.Set(UserListEntry::kAway, false);
    if (CMouseCursor* pointer = services.pointer)
        pointer->SetHold(false);
    if (COptions* options = services.options)
        options->ApplyVideoMode();
    // The switch is requested last, when the away marks, the pointer and the video mode are
    // already settled. A missing service just skips its own step.
    if (CTaskManager* tasks = CTaskManager::Find())
        tasks->RequestSwitch(kGolfTask, kGolfDocument);
}

/// The first start's lesson, without a shot clock, in fine weather.
void StartFirstLesson(CGameInfo& game, const AppServices& services)
{
    SetUpLessonRound(game, GameMode::FirstStart);
    // The time limit and the weather have to be set before StartRound requests the switch.
    game.SetTimeLimit(0);
    game.round.weather = Weather::Fine;
    StartRound(game, services);
    game.account.tutorialPending = false;
}

} // namespace

void SetUpLessonRound(CGameInfo& game, GameMode mode)
{
    game.round.playType = PlayType::Online;
    game.SetCourse(kTutorialCourse);
    game.SetGameMode(mode);
    game.SetHoleCount(1);
    // Wipes what an earlier round left, so the order reads 1, 0, 0 and so on: hole 1 and nothing
    // after it.
    game.round.holeOrder.fill(0);
    game.round.holeOrder[0] = 1;
}

void RoundHandover::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case LM_AFTER_ROUND: return ReportBack();
    case LM_MATCH_HOLE_RESULT: {
        const auto [user, hole] = Unpack<LM_MATCH_HOLE_RESULT>(message);
        return AnnounceMatchHole(Game(), user, hole);
    }
    case LM_START_ROUND: return StartRound(Game(), Services());
    case LM_START_TUTORIAL: return StartFirstLesson(Game(), Services());
    default: return;
    }
}
