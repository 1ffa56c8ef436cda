/*
 * Carries changed options to the parts that act on them: the round's scene, the UI, the chat input
 * and the game server. `FollowOptionChanges` looks at the flags to learn what changed and reads
 * the new values from `COptions`, so the options must already hold them when it is called.
 * `ApplyTrainingRoom` is separate and writes the practice settings into the game state.
 */
#include "client/apply_options.h"

#include "app/options/options.h"
#include "community/chat/chat_input.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "net/packet_writer.h"
#include "round/course/course_data.h"
#include "round/data/round_document.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/widgets/running_round.h"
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

/// The round's scene takes the video switches that changed, where it has what they switch.
void FollowVideoSwitches(const OptionChanges& changes, const COptions& options)
{
    // Outside a round there is nothing to switch. Each part is looked up and tested for null on
    // its own, so one that is absent does not keep the others from following.
    CWorldScene* scene = CWorldScene::Of(RunningRound());
    if (scene && changes.videoModeSet)
        scene->LoadFog(false);
    if (CShadowManager* shadows = CShadowManager::Of(RunningRound()); shadows && changes.characterShadows)
        shadows->SetMode(options.IsProjectionShadow());
    // The two shadow flags go different ways: the characters' sets the shadow manager's mode, the
    // objects' shows or hides the course's detail tiles.
    if (RoundDocument* round = RunningRound(); round && round->courseData && changes.objectShadows)
        round->courseData->ShowDetailTiles(options.IsShadowmap());
    if (scene && changes.reflection)
        scene->SetReflections(options.IsReflection());
    if (scene && changes.lod)
        scene->SetImpostors(options.IsLod(), true);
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
    FollowVideoSwitches(changes, COptions::Instance());
    if (changes.resized)
        AnnounceNewScreenSize();
    if (changes.screenValues)
        CChatInput::Instance().Layout();
    if (changes.whispers)
        SendWhisperSwitch();
}

void ApplyTrainingRoom(CGameInfo& game, const RuntimeOptions& options)
{
    // With the link up, the course and the limits in the game state are the server's to set, and
    // the options must not overwrite them.
    if (IsLinkUp(Link::Game))
        return;
    game.SetCourse(static_cast<uint8_t>(options.trainingCourse));
    game.round.weather = Weather::Fine;
    game.SetGameTimeLimit(0);
    game.SetTimeLimit(static_cast<uint32_t>(options.GetShotTimeMs()));
}
