#include "client/apply_options.h"

#include "app/options/options.h"
#include "community/chat/chat_input.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "ui/desktop.h"
#include "ui/ui.h"

namespace {

void AnnounceNewScreenSize()
{
    if (CTask* task = CurrentTask())
        task->Broadcast({PM_SCREEN_RESIZED});
    if (FrDesktop* desktop = GetUI()->GetDesktop())
        desktop->Resize();
}

void SendWhisperSwitch()
{
    CPacketWriter packet(ToGame::AllowWhispers);
    packet.WriteU8(COptions::Instance().IsWhisperAllowed());
    SendPacket(packet);
}

} // namespace

void FollowOptionChanges(const OptionChanges& changes)
{
    // TODO(round): the scene follows videoModeSet (its fog), characterShadows, objectShadows, reflection and lod.
    if (changes.resized)
        AnnounceNewScreenSize();
    if (changes.screenValues)
        CChatInput::Instance().Layout();
    if (changes.whispers)
        SendWhisperSwitch();
}

void ApplyTrainingRoom(const RuntimeOptions& options)
{
    if (IsLinkUp(Link::Game))
        return;
    CGameInfo& game = GetGameInfo();
    game.SetCourse(static_cast<uint8_t>(options.trainingCourse));
    game.round.weather = Weather::Fine;
    game.SetGameTimeLimit(0);
    game.SetTimeLimit(static_cast<uint32_t>(options.GetShotTimeMs()));
}
