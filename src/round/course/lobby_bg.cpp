/*
 * Loads the lobby's backdrop into the task's round document and changes it by message. OnInit
 * takes the round and makes the shadow manager, both of which OnLoad looks up again. OnLoad then
 * fills the document with course data, water tables and sky, and passes the course on to
 * collision, shadows and scene. The sky and the course data stay in the document, where later
 * messages find them, and a message whose target is absent does nothing.
 */
#include "round/course/lobby_bg.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/format.h"
#include "engine/core/resources/resource_manager.h"
#include "particles/fx_manager.h"
#include "platform/log.h"
#include "round/course/course_data.h"
#include "round/course/golf_bg.h"
#include "round/course/water_tables.h"
#include "round/data/gallery_messages.h"
#include "round/data/golf_bg_messages.h"
#include "round/data/round_document.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/sky.h"
#include "round/scene/world_scene.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/actor_registry.h"
#include "task/task.h"

REGISTER_ACTOR(dvLobbyBg);

namespace {

constexpr int kClouds = 50;

void SetFxEnabled(CFxManager* effects, bool on)
{
    if (effects)
        effects->SetEnabled(on);
}

} // namespace

dvLobbyBg::~dvLobbyBg() = default;

void dvLobbyBg::OnInit()
{
    // The round has to be taken first, since FindRound is asked for it just below. Without options
    // the manager is made with projection shadows off.
    TakeRoundOf(GetDocument());
    const COptions* options = Services().options;
    if (RoundDocument* round = FindRound(); round && HasResources())
        round->shadows = MakeSlot<CShadowManager>(Resources(), options && options->IsProjectionShadow());
}

void dvLobbyBg::OnRelease()
{
    // Only the shadow manager is dropped here; the sky and the course data stay with the document.
    if (RoundDocument* round = FindRound())
        round->shadows.reset();
}

void dvLobbyBg::OnLoad()
{
    RoundDocument* round = FindRound();
    if (!round || !round->courseData)
        return;
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->AttachReceiver("bg");
    // Effects are off while the scene they would play in is replaced, and come back on as the last
    // step.
    SetFxEnabled(Services().effects, false);
    const std::string file = AwardFileName(kCourse);
    if (!round->courseData->Load(file, Services().options)) {
        Log("%s: the lobby's scene does not load; the game ends", file);
        // Without its scene the lobby cannot go on, so a failed load asks the whole application to
        // quit.
        GetAppState().quitRequested = true;
        return;
    }
    LoadWaterTables(*round, kCourse);
    // A reload gives the old sky back before the new one loads.
    round->sky.reset();
    round->sky = OwnedSlot<CSky>(new CSky(round), [](CSky* sky) { delete sky; });
    round->sky->Load(kCourse, 0);
    round->sky->SetTexture(FormatText("%s_cloud.dds", kCourse));
    round->courseData->AttachCollision(World().collision);
    round->sky->LoadBackgroundAnim();
    round->sky->CreateSunFlare();
    round->sky->LoadBackgroundAnim2();
    if (CShadowManager* shadows = CShadowManager::Of(FindRound()))
        shadows->SetLightByName("sun", round->courseData->SunLight());
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->BuildFromCourse();
    // Has to follow the collision, sun light and scene steps above, which work from the loaded
    // course data.
    round->courseData->Release(false);
    SetFxEnabled(Services().effects, true);
}

void dvLobbyBg::OnMessage(const ActorMessage& message)
{
    // A message whose integer p4 is greater than the current frame stamp is not acted on now but
    // handed to the base class.
    if (message.p4.IsInteger() && message.p4.AsUint() > GetAppState().frameStamp) {
        IActor::OnMessage(message);
        return;
    }
    RoundDocument* round = FindRound();
    switch (message.code) {
    case LBG_INIT_CLOUDS:
        // The second argument falls as the wind grows: strength 3 gives 9 / 3 + 1 = 4, strength 9
        // gives 2.
        if (round && round->sky)
            round->sky->InitClouds(kClouds, 9 / World().wind.GetStrength() + 1.0f);
        break;
    case LBG_RELOAD_SKY: ReloadCourseSky(round, kCourse); break;
    case LBG_SET_SKY_TINT:
        if (round && round->sky)
            round->sky->tint = Unpack<LBG_SET_SKY_TINT>(message).colour;
        break;
    case LBG_RELOAD:
        // The ambient actor is stopped before the scene is loaded anew, and the task is started
        // again only once OnLoad has returned.
        SendMessage(kAmbientActor, MakeMessage<AM_STOP>());
        OnLoad();
        if (CTask* task = GetTask())
            task->Start();
        break;
    case LBG_SET_RENDER_MODE:
        if (round && round->courseData)
            round->courseData->SetRenderMode(Unpack<LBG_SET_RENDER_MODE>(message).mode);
        break;
    case LBG_UPDATE_OBJECTS:
        if (round && round->courseData)
            round->courseData->UpdateObjects();
        break;
    default: break;
    }
}
