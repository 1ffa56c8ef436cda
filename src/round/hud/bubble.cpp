/*
 * Turns two talk messages into speech balloons and draws them at points of the world. OnMessage
 * picks the slot, Say hands it the text and the point, Update dims and advances the visible
 * balloons, and Render projects their points and draws them. Both slots take the same path, but
 * only the first one reports back when its balloon is no longer visible. The balloons exist from
 * OnLoad to OnRelease, and outside that span messages and frames pass without effect.
 */
#include "round/hud/bubble.h"

#include "app/app_state.h"
#include "engine/core/devices/vertex.h"
#include "engine/core/render/render_view.h"
#include "round/data/bubble_messages.h"
#include "round/data/caddie_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/shot/render_toggle.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/widgets/chat_balloon.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>

REGISTER_ACTOR(CBubble);

namespace {

constexpr std::string_view kFramePicture = "[chat_box.jpg";
constexpr int kCentred = 1, kLeftOfPoint = 2;
constexpr uint8_t kGreen = 2;

} // namespace

CBubble::CBubble()
{
    m_layer = kLayer;
    SetFlags(kActorFlags);
}

CBubble::~CBubble() = default;

// The fade is linear and clamped at both ends: 64 units give 1, 192 give 1 - 128 / 256 = 0.5, and
// 320 or more give 0.
float CBubble::DistanceFade(float distance)
{
    return 1 - std::clamp((distance - kNearDistance) / kFadeDistance, 0.0f, 1.0f);
}

void CBubble::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CBubble::OnLoad()
{
    for (Slot& slot : m_slots)
        slot.balloon = std::make_unique<CChatBalloon>(kFramePicture);
}

void CBubble::OnRelease()
{
    for (Slot& slot : m_slots)
        slot.balloon.reset();
}

void CBubble::Say(Slot& slot, std::string_view text, const Vec3* position)
{
    // Without a balloon the text is dropped and pending stays unset, so no closing message
    // follows.
    if (!slot.balloon)
        return;
    slot.balloon->SetText(FindRound(), text);
    // A null position keeps the slot's last point.
    if (position)
        slot.position = *position;
    slot.pending = true;
}

void CBubble::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case BM_SAY: {
        const auto [text, above] = Unpack<BM_SAY>(message);
        Say(m_slots[0], text, above);
        break;
    }
    case BM_SAY_AT: {
        const auto [text, above] = Unpack<BM_SAY_AT>(message);
        Say(m_slots[1], text, above);
        break;
    }
    default: IActor::OnMessage(message); break;
    }
}

void CBubble::Update(float seconds)
{
    // While the swing is drawn the balloons stand still, and the caddie's closing message waits
    // too.
    if (IsSwingDrawing(FindRound()))
        return;
    const Vec3 eye = SceneCamera().translation;
    for (Slot& slot : m_slots) {
        if (!slot.balloon || !slot.balloon->IsVisible())
            continue;
        slot.balloon->distanceFade = DistanceFade((slot.position - eye).Length());
        slot.balloon->Update(seconds);
    }
    // This comes after the loop so that a balloon which goes out in this update is reported in the
    // same frame. Clearing pending first makes it one message for each talk.
    Slot& caddie = m_slots[0];
    if (caddie.pending && caddie.balloon && !caddie.balloon->IsVisible()) {
        caddie.pending = false;
        Send<CM_BUBBLE_CLOSED>(kCaddieActor);
    }
}

void CBubble::Render()
{
    const RoundDocument* round = FindRound();
    if (IsSwingDrawing(FindRound()) || (round && (round->stateBits & RS_TOP_VIEW)))
        return;
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    const auto project = [view](const Vec3& point, VVertex& at) {
        view->ProjectWorldPoint(at, point);
        // A point with clip flags set has no usable place on the screen, so its balloon is skipped
        // for this frame.
        return at.clip == 0;
    };
    VVertex at;
    if (const Slot& second = m_slots[1]; second.balloon && second.balloon->IsVisible() && project(second.position, at))
        second.balloon->Draw(*view, at.x, at.y, kCentred);
    // The caddie's balloon is drawn last and so lies over the second one where they overlap.
    if (const Slot& caddie = m_slots[0];
        caddie.balloon && caddie.balloon->IsVisible() && project(caddie.position, at)) {
        if (World().ball.lie == kGreen)
            caddie.balloon->Draw(*view, at.x - 20, at.y - 10, kLeftOfPoint);
        else
            caddie.balloon->Draw(*view, at.x, at.y, kCentred);
    }
}
