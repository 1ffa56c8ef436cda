/*
 * Fades a course's logo in at the top centre of the round's screen. OnLoad picks the picture from
 * the course byte, only in the ordinary phase, and OnStart puts alpha back to 0. Update raises
 * alpha while the sprite exists, and dropping the sprite through OnRelease or LOGO_END ends both
 * the fade and the drawing.
 */
#include "round/hud/logo.h"

#include "app/app_state.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/clock_messages.h"
#include "round/data/round_document.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>

REGISTER_ACTOR(CLogo);

namespace {

constexpr uint8_t kLessonCourse = 253;

} // namespace

CLogo::CLogo()
{
    m_layer = kLayer;
}

CLogo::~CLogo() = default;

std::string CLogo::PictureName(uint8_t course)
{
    // Course 133 has the top bit set and gives 5, so it shares "[logo_5.png" with course 5, while
    // 253 keeps its own number.
    const int number = (course & 0x80) && course != kLessonCourse ? course - 128 : course;
    return "[logo_" + std::to_string(number) + ".png";
}

void CLogo::OnInit()
{
    TakeRoundOf(GetDocument());
}

void CLogo::OnLoad()
{
    const RoundDocument* round = FindRound();
    const CGameInfo* game = FindGame();
    if (!round || round->phase != RoundDocument::kOrdinaryPhase || !game || !HasResources())
        return;
    m_logo = Resources().CreateSprite(PictureName(game->round.course));
}

void CLogo::OnStart(CTask&)
{
    alpha = 0;
}

void CLogo::OnRelease()
{
    m_logo.reset();
}

void CLogo::OnMessage(const ActorMessage& message)
{
    if (message.code == LOGO_END)
        OnRelease();
    else
        IActor::OnMessage(message);
}

void CLogo::Update(float seconds)
{
    if (m_logo)
        alpha = std::min(1.0f, alpha + seconds / kFadeSeconds);
}

void CLogo::Render()
{
    VRenderView* view = GetAppState().mainView;
    if (!m_logo || !view)
        return;
    const float width = static_cast<float>(m_logo->ImageWidth()), height = static_cast<float>(m_logo->ImageHeight());
    // Truncated to a whole pixel: a 255 pixel logo on an 800 pixel screen starts at 272, not
    // 272.5.
    const float x = std::trunc((GetAppState().GetScreenWidth() - width) * 0.5f);
    m_logo->Draw(*view, kWholeTexture, {x, 0, width, height}, 0, static_cast<uint32_t>(alpha * 255) << 24 | 0xFFFFFF);
}
