/*
 * Turns shot messages into running ball trails and draws them through a single scene model. OnInit
 * finds the round and the ball, and OnLoad then builds the reusable trails with a copy of that
 * context, so the order matters. A message starts a trail and puts it in a free slot of m_running,
 * which holds plain pointers to trails owned elsewhere; Update and drawing walk those slots. Putt
 * traces are made anew for each message, and those with markers outlive their shot until room is
 * needed.
 */
#include "round/effects/trajectory.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "round/effects/hole_effects.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"
#include "task/actor_registry.h"
#include "task/task.h"

#include <algorithm>

REGISTER_ACTOR(CTrajectory);

namespace {

const char* DrawKey()
{
    return "궤적"_ko;
}

} // namespace

// The last field picks the layer: the skid mark and the shot trace lie on the ground and are drawn
// as overlay, the others late in the air.
const CTrajectory::Handler CTrajectory::kHandlers[] = {
    {TM_COMET_TAIL, &CTrajectory::Comet, false}, {TM_BALL_RIBBON, &CTrajectory::Ribbon, false},
    {TM_SKID_MARK, &CTrajectory::Skid, true},    {TM_WIND_STREAKS, &CTrajectory::Streaks, false},
    {TM_RINGS, &CTrajectory::Rings, false},      {TM_SHOT_TRACE, &CTrajectory::NewTrace, true},
};

CTrajectory::CTrajectory() = default;

CTrajectory::~CTrajectory() = default;

void CTrajectory::OnInit()
{
    TakeRoundOf(GetDocument());
    context.round = FindRound();
    // A ball already set in the context is kept; the world's ball is only the fallback.
    if (RoundWorld* world = FindWorld(); world && !context.ball)
        context.ball = &world->ball;
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->AddModel(SceneDrawClass::kLateEffect, nullptr, this, DrawKey());
}

void CTrajectory::OnLoad()
{
    CreateTrails();
}

void CTrajectory::CreateTrails()
{
    const auto make = [this](auto& trail) {
        trail = std::make_unique<typename std::remove_reference_t<decltype(trail)>::element_type>();
        trail->context = context;
    };
    make(m_straight);
    make(m_circle);
    make(m_swing);
    make(m_skid);
    make(m_line);
    m_tracesMade = true;
}

void CTrajectory::OnRelease()
{
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModelFlag(DrawKey(), false);
    // The slots are emptied before the trails are destroyed, so that none is left pointing at a
    // freed trail.
    m_running = {};
    m_straight.reset();
    m_circle.reset();
    m_swing.reset();
    m_skid.reset();
    m_line.reset();
    m_tracesMade = false;
    Clear();
}

void CTrajectory::Update(float seconds)
{
    if (context.Ball().replayIndex < 0)
        return;
    for (CTrailEffect* trail : m_running) {
        if (trail)
            trail->Update(seconds);
    }
}

void CTrajectory::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        DrawInto(*view);
}

void CTrajectory::DrawInto(VRenderView& view)
{
    // Kept traces are drawn even while the actor is suspended or no replay is under way; the
    // running trails are not.
    for (const Kept& kept : m_traces) {
        if (kept.trace)
            kept.trace->Render(view);
    }
    if (IsSuspended() || context.Ball().replayIndex < 0)
        return;
    for (CTrailEffect* trail : m_running) {
        // A running trace is one of the kept ones, drawn above.
        if (trail && trail != m_latest)
            trail->Render(view);
    }
}

void CTrajectory::SetDrawType(int type)
{
    CWorldScene* scene = CWorldScene::Of(FindRound());
    if (scene && scene->GetModelType(DrawKey()) != type)
        scene->SetModelType(DrawKey(), type);
}

CTrailEffect* CTrajectory::Skid()
{
    if (!m_skid)
        return nullptr;
    const int from = context.Ball().checkStartStep;
    // Sets the range before the caller runs Start, which sizes the mark from it: at most 76
    // points, cut short by the end of the samples.
    m_skid->SetRange(from, from + 75);
    return m_skid.get();
}

CTrailEffect* CTrajectory::NewTrace()
{
    if (!m_tracesMade)
        return nullptr;
    const auto free = std::find_if(m_traces.begin(), m_traces.end(), [](const Kept& kept) { return !kept.trace; });
    if (free == m_traces.end())
        return nullptr;
    free->trace = std::make_unique<CShotTrace>();
    free->trace->context = context;
    // A rising number marks the age of each trace, so EndShot can find the oldest.
    free->keptAt = m_keepCounter++;
    m_latest = free->trace.get();
    return m_latest;
}

void CTrajectory::EndShot()
{
    SetBallAlpha(FindRound(), 255);
    m_running = {};
    if (m_latest) {
        // Must run after m_running is emptied: a finished trace must not be updated again, and one
        // without markers is deleted here.
        if (m_latest->HasMarkers()) {
            m_latest->Finish();
        } else {
            for (Kept& kept : m_traces) {
                if (kept.trace.get() == m_latest)
                    kept.trace.reset();
            }
        }
        // Forgotten either way: a later shot end must not finish or delete it again.
        m_latest = nullptr;
    }
    const bool full =
        std::all_of(m_traces.begin(), m_traces.end(), [](const Kept& kept) { return kept.trace != nullptr; });
    // Leaves one slot free for the next trace: if all are taken and the numbers are 3, 4 and 5,
    // trace 3 goes.
    if (full) {
        const auto oldest = std::min_element(m_traces.begin(), m_traces.end(),
                                             [](const Kept& a, const Kept& b) { return a.keptAt < b.keptAt; });
        oldest->trace.reset();
    }
}

void CTrajectory::Clear()
{
    SetBallAlpha(FindRound(), 255);
    m_latest = nullptr;
    for (Kept& kept : m_traces)
        kept.trace.reset();
}

void CTrajectory::OnMessage(const ActorMessage& message)
{
    // Handled before the search for a free slot, since a shot end must also get through when all
    // slots are taken; it is what empties them.
    if (message.code == TM_SHOT_END) {
        EndShot();
        return;
    }
    const auto slot = std::find(m_running.begin(), m_running.end(), nullptr);
    if (slot == m_running.end())
        return;
    if (message.code == TM_CLEAR) {
        Clear();
        return;
    }
    for (const Handler& handler : kHandlers) {
        if (handler.code != message.code)
            continue;
        CTrailEffect* trail = (this->*handler.trail)();
        // Without trails or a free trace slot the message is dropped, and neither the running slot
        // nor the draw layer changes.
        if (!trail)
            return;
        trail->Start();
        *slot = trail;
        // All trails share one model, so the trail started last decides the layer for the whole
        // set.
        SetDrawType(handler.overlay ? SceneDrawClass::kGroundOverlay : SceneDrawClass::kLateEffect);
        return;
    }
}
