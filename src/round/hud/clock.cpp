/*
 * Runs the countdown of a stroke in the round document, from the room's limit down to zero. Reset
 * fills the time, CLOCK_START and CLOCK_STOP switch only the running flag, and Update subtracts
 * the frame's time and passes the new angle and colour to the screen. At zero a local round gets a
 * fresh clock and a time-out message, while an online one stops and waits for the server.
 */
#include "round/hud/clock.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "net/packet_ids.h"
#include "net/packet_writer.h"
#include "round/data/clock_messages.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/screen_messages.h"
#include "round/shot/aim_input.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "task/task.h"

#include <algorithm>

REGISTER_ACTOR(CClock);

namespace {

/// The warning of the last ten seconds.
std::string_view WarningCue()
{
    return "타임"_ko;
}

uint32_t RoomLimit(const CGameInfo* game)
{
    return game ? game->GetTimeLimit() : 0;
}

/// This client plays the round's current stroke in an online round that the game server referees.
bool OwnOnlineTurn(const CGameInfo* game, const RoundDocument* round)
{
    return game && IsOnlineSession(*game) && IsLocalTurn(round);
}

void StopWarning(CWaveSoundTable* sounds)
{
    if (sounds)
        sounds->Stop(WarningCue());
}

} // namespace

CClock::CClock()
{
    SetFlags(kActorFlags);
}

void CClock::OnInit()
{
    TakeRoundOf(GetDocument());
}

// Holds flat colours above 20 s, from 15 down to 10 s and from 5 s down, with ramps between them.
// In each ramp u grows from 0 to 254 as the time falls. At 17500 ms u is 127, red is 0x81 and
// green 0x48, which gives 0xFE8148FE.
uint32_t CClock::ColourFor(uint32_t t)
{
    if (t > 20000)
        return kFullColour;
    if (t > 15000) {
        const uint32_t u = (5100000 - 255 * t) / 5000;
        const uint32_t red = ((0x13ECFE + 0xDC00 * u) >> 16) & 0xFF;
        const uint32_t green = ((0x7D82 - 106 * u) >> 8) & 0xFF;
        return 0xFE0000FE | red << 16 | green << 8;
    }
    if (t > 10000)
        return 0xFFF014FF;
    if (t > 5000) {
        const uint32_t u = (2550000 - 255 * t) / 5000;
        // The unsigned subtraction is meant to wrap: at 10000 ms u is 0, v becomes 0xEF10FE01 and
        // the colour 0xFEEF13FE, close to the flat colour before it.
        const uint32_t v = 196573u * 5u * u - 0x10EF01FFu;
        return 0xFE001300 | ((v >> 24) & 0xFF) << 16 | ((v >> 8) & 0xFF);
    }
    return 0xFFFF1450;
}

void CClock::OnStart(CTask&)
{
    Reset();
}

void CClock::TellScreen()
{
    Send<SM_CLOCK_TICK>(kRoundScreenActor, colour, &handAngle);
}

void CClock::Reset()
{
    if (RoundDocument* round = FindRound()) {
        round->roundTimeMs = RoomLimit(FindGame());
        round->shotTimeMs = 0;
    }
    handAngle = kFullAngle;
    colour = kFullColour;
    running = false;
    TellScreen();
    StopWarning(Services().sounds);
}

void CClock::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case CLOCK_START: {
        running = true;
        // The server hears of the start only for this client's own stroke and only if the room has
        // a limit. The clock is set running in either case.
        if (FindRound() && RoomLimit(FindGame()) > 0 && OwnOnlineTurn(FindGame(), FindRound()))
            SendPacket(CPacketWriter(ToGame::ShotClockStarted));
        break;
    }
    case CLOCK_STOP: running = false; break;
    case PM_RESET: Reset(); break;
    default: IActor::OnMessage(message); break;
    }
}

void CClock::Update(float seconds)
{
    RoundDocument* round = FindRound();
    if (!round || round->paused || round->hold || round->phase < RoundDocument::kOrdinaryPhase)
        return;
    const uint32_t step = static_cast<uint32_t>(seconds * 1000);
    // The stroke's elapsed time grows even when the countdown is stopped or the room has no limit.
    round->shotTimeMs += step;
    const uint32_t limit = RoomLimit(FindGame());
    if (!running || limit == 0)
        return;

    // The test comes before the subtraction because the unsigned time would wrap below zero.
    const uint32_t left = round->roundTimeMs > step ? round->roundTimeMs - step : 0;
    round->roundTimeMs = left;
    // With 10000 of 40000 ms left the hand stands at 0.75 * 278 + 12 = 220.5 degrees.
    handAngle = ((1 - static_cast<float>(left) / static_cast<float>(limit)) * 278 + 12) * (3.14159265f / 180);
    if (left < kWarningMs && round->swingStep == 0) {
        CWaveSoundTable* sounds = Services().sounds;
        if (sounds && !sounds->IsPlaying(WarningCue()))
            sounds->PlayAt(WarningCue(), nullptr, kSoundLoop, WarningCue());
    }
    colour = ColourFor(left);
    TellScreen();

    // A swing under way holds the time-out back: the time stays at 0 and this test runs again each
    // frame.
    if (round->swingStep != 0 || left > 0)
        return;
    running = false;
    const CGameInfo* game = FindGame();
    if (game && IsOnlineSession(*game))
        return; // the game server decides
    // The reset comes first, so the rules get the time-out with the clock already full and
    // stopped.
    Reset();
    Send<PM_SET_STATE>(kGolfRuleActor, RS_TIME_OUT);
}
