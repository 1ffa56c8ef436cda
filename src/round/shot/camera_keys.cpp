// The aim control's keys, ramps and automatic turn, and the click on the overhead view.
#include "engine/core/devices/vertex.h"
#include "engine/core/render/render_view.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/data/scene_camera.h"
#include "round/data/spot_messages.h"
#include "round/data/yards.h"
#include "round/shot/camera.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/widgets/help_popup.h"
#include "task/messages/actor_messages.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a frame's input into aim movement: ReadKeys maps keys and ring areas to a turn, lift and
// move direction and calls Turn, Lift or Walk, while UpdateRamps steps the ramps from those
// directions. A click on the overhead view ends in CourseClick, which either picks a club and sets
// up an automatic turn or, with Control held, places the ball. AutoTurnStep then turns by the
// direction the click left in `view`. ReadKeys clears the directions once past its guard, so a
// click's direction lasts only until then.
constexpr std::string_view kRefusedCue = "play_unplayable";

} // namespace

void CCamera::UpdateRamps(float seconds)
{
    StepRamp(view.turnDir, view.lastTurnDir, view.turnRamp, seconds);
    StepRamp(view.liftDir, view.lastLiftDir, view.liftRamp, seconds);
    StepRamp(view.moveDir, view.lastMoveDir, view.moveRamp, seconds);
}

// Any turnDir other than 1, 0 included, turns the negative way, so CourseClick has to set it
// before this runs.
void CCamera::AutoTurnStep(float seconds)
{
    const float sign = view.turnDir == 1 ? 1.0f : -1.0f;
    Turn(sign * kTurnRate * seconds * kAutoTurnFactor);
    // With a total of 1.0 and 0.25 left the progress is 0.75. Total and remainder start as the
    // same signed angle, so the quotient is positive for both directions; a total near zero counts
    // as done and avoids the division.
    float progress =
        std::fabs(view.autoTurnTotal) < kAngleEpsilon ? 1.0f : 1.0f - view.autoTurnLeft / view.autoTurnTotal;
    m_output->Tell(kSpotActor, MakeMessage<PM_SPOT_TURN_PROGRESS>(&progress));
}

void CCamera::ReadKeys(float seconds)
{
    const AimInput& in = *m_in;
    // Returns before the directions are cleared, so they keep their last values while a window is
    // open or the spot view glides.
    if (in.quitMenuOpen || in.itemWindowOpen || view.spotGliding)
        return;
    view.turnDir = view.liftDir = view.moveDir = 0;

    const bool plain = !in.control && !in.shift;
    // A ring area counts only while the button is down. The screen edges below are tested without
    // this, so there the pointer alone is enough.
    const auto area = [&](int n) { return in.area == n && in.primary != kButtonUp; };
    const bool overhead = State() == RS_TOP_VIEW;

    if (area(kAreaRingLeft) || (in.left && plain)) {
        view.turnDir = 1;
        Turn(kTurnRate * seconds);
    }
    if (area(kAreaRingRight) || (in.right && plain)) {
        view.turnDir = -1;
        Turn(-kTurnRate * seconds);
    }
    // The spot view can be turned but not lifted, walked or clicked.
    if (State() == RS_SPOT_VIEW)
        return;

    // Up walks forward in the overhead view; elsewhere it raises the camera until level reaches 1.
    if ((in.area == kAreaTopEdge && in.screenEdges) || area(kAreaRingUp) || (in.up && plain)) {
        if (overhead) {
            view.moveDir = 1;
            Walk(seconds);
        } else if (view.level < 1) {
            view.liftDir = 1;
            Lift(seconds);
        }
    }
    if ((in.area == kAreaBottomEdge && in.screenEdges) || area(kAreaRingDown) || (in.down && plain)) {
        if (overhead) {
            view.moveDir = -1;
            Walk(-seconds);
        } else if (view.level > 0) {
            view.liftDir = -1;
            Lift(-seconds);
        }
    }
    const bool shiftOnly = in.shift && !in.control;
    // Forward and back swap roles with up and down: overhead they change the height, elsewhere
    // they walk, and only on the local turn.
    if (area(kAreaRingForward) || (in.up && shiftOnly) || (in.home && plain)) {
        if (overhead) {
            if (view.level > 0) {
                view.liftDir = -1;
                Lift(-seconds);
            }
        } else if (in.localTurn) {
            view.moveDir = 1;
            Walk(seconds);
        }
    }
    if (area(kAreaRingBack) || (in.down && shiftOnly) || (in.end && plain)) {
        if (overhead) {
            if (view.level < 1) {
                view.liftDir = 1;
                Lift(seconds);
            }
        } else if (in.localTurn) {
            view.moveDir = -1;
            Walk(-seconds);
        }
    }

    // Area 0 keeps a press on the ring or an edge from also counting as a click on the course.
    if (overhead && in.primary == kButtonPressed && in.localTurn && view.liftDir == 0 && view.moveDir == 0 &&
        in.area == 0 && Round().phase > 0 && !in.clickBlocked)
        CourseClick();
}

void CCamera::CourseClick()
{
    if (!m_view)
        return;
    const AimInput& in = *m_in;
    const Matrix43& camera = SceneCamera();
    const Vec3 sight = m_view->Unproject(in.pointer.x, in.pointer.y, 1.0f);
    Vec3 point = m_world->PickGround(camera.translation, sight);
    const CBallState& ball = m_world->Ball();

    if (!in.control) {
        VVertex screen;
        m_view->ProjectWorldPoint(screen, ball.position);
        const float dx = in.pointer.x - screen.x, dy = in.pointer.y - screen.y;
        // Compares squares: with a dead zone of 5, an offset of (3, 3) gives 18 < 25 and the click
        // is ignored.
        if (screen.clip == 0 && dx * dx + dy * dy < kClickDeadZone * kClickDeadZone)
            return;
        Vec3 v = point - ball.position;
        v.y = 0;
        // The club is picked from the level distance, so this has to come before v is normalized.
        m_clubs->ResetSelection(v.Length() * kYardsPerUnit);
        v = v.Normalized();
        const Vec3 up = camera.yAxis;
        // The sign tells the side: up (0, 0, 1) and v (1, 0, 0) give side 1, hence turnDir -1 and
        // an angle of -90 degrees.
        const float side = Vec3::Cross(up, v).y;
        if (std::fabs(side) >= kAngleEpsilon) {
            // Rounding can push the dot product just past 1, where acos has no result.
            float angle = std::acos(std::clamp(Vec3::Dot(up, v), -1.0f, 1.0f));
            if (std::fabs(angle) >= kAngleEpsilon) {
                if (side > 0) {
                    view.turnDir = -1;
                    angle = -angle;
                } else {
                    view.turnDir = 1;
                }
                angle = std::clamp(angle, -kPi, kPi);
                view.autoTurnTotal = view.autoTurnLeft = angle;
                const float aim = angle + Round().aimYaw;
                m_output->Tell(kSpotActor, MakeMessage<PM_SPOT_CLICK_TURN>(&aim, &point));
                return;
            }
        }
        // In line with the aim there is nothing to turn, but the club may have changed.
        m_output->Tell(kSpotActor, MakeMessage<PM_SPOT_RECOMPUTE>());
        return;
    }

    // Lifts the point so that the ball's centre, not its underside, is placed there.
    point.y += ball.radius;
    if (Round().ballMoveMode) {
        const Vec3 cup = m_world->Facts().cup;
        const uint8_t lie = m_world->GetLie(point);
        const HoleLayout* layout = m_world->Layout();
        // Lie 1 needs more than lie 0: within bounds, and nearer the cup than the ball by less
        // than kBallMoveLead.
        const bool fairwayOk = lie == 1 && !(layout && layout->IsOutOfBounds(point)) &&
                               LevelDistance(point, cup) > LevelDistance(ball.position, cup) - kBallMoveLead;
        if (m_world->IsInCharacterZone(point.x, point.y, point.z, 0) || !(lie == 0 || fairwayOk)) {
            // ballMoveMode stays set after a refusal, so another place can be clicked.
            m_output->PlayCue(kRefusedCue);
            ShowHelp(FindRound(), 20); // a place where the ball may not go
            return;
        }
        Round().ballMoveMode = 0;
        if (in.linkUp && in.onlineSession)
            m_output->SendBallPlace(point);
        else
            m_output->Tell(kGolfRuleActor, MakeMessage<PM_NET_DROP_BALL>(&point));
    } else if (!in.linkUp) {
        // Outside ballMoveMode a Control click drops the ball only while the link is down.
        m_output->Tell(kGolfRuleActor, MakeMessage<PM_DROP_BALL_OFFLINE>(&point));
    }
}
