/*
 * Lays a grid of points over the ground and draws it with slope markers, the cells the ball has
 * crossed and the cell of the hole. Messages set the aim, the centre and the flags; `Setup` picks
 * one of three layouts. The far grid is built there at once, while the near ones wait for
 * `Update`, which rebuilds them when `kRebuild` is set, and drawing only reads the result. Points
 * are addressed by column, which runs along `along`, and row, which runs along `across`.
 */
#include "round/shot/grid.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/game_info.h"
#include "round/data/grid_messages.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/data/screen_messages.h"
#include "round/scene/world_scene.h"
#include "round/shot/aid_drawing.h"
#include "round/shot/aim_geometry.h"
#include "round/shot/render_toggle.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "task/actor_registry.h"
#include "task/messages/actor_messages.h"
#include "task/task.h"

#include <algorithm>
#include <cmath>
#include <string_view>

REGISTER_ACTOR(CGrid);

namespace {

constexpr int kGridLayer = 1;
constexpr uint32_t kTutorialPhases = 4; ///< Phases below it are the tutorial's first lessons.
constexpr std::string_view kOnePutter = "1PT";

} // namespace

uint32_t GridLineColour(uint8_t course)
{
    // Numbers from 128 up share the colour of the course 128 below: 134 is drawn like 6. 253 is
    // exempt and gets the default colour.
    if ((course & 0x80) && course != 253)
        course = static_cast<uint8_t>(course - 128);
    switch (course) {
    case 6: return 0xFF509E75;
    case 9: return 0xFF677943;
    case 11: return 0xFF3E7D30;
    default: return 0xFF00562F;
    }
}

CGrid::CGrid()
{
    m_layer = kGridLayer;
}

CGrid::~CGrid() = default;

bool CGrid::OnePutter() const
{
    // The club is recognised by its name, and the answer changes the grid's size and spacing. A
    // club change must therefore lead to a rebuild, or the points no longer fit the counts.
    return Clubs().Current().name.View().find(kOnePutter) != std::string_view::npos;
}

int32_t CGrid::Rows() const
{
    // The clamp keeps the loops inside the point array whatever the layout and the extra add up
    // to.
    return std::clamp(layout.rows + (OnePutter() ? layout.rowOffset : 0), 0, kMaxPoints);
}

int32_t CGrid::Columns() const
{
    return std::clamp(layout.columns + (OnePutter() ? layout.columnExtra : 0), 0, kMaxPoints);
}

float CGrid::Spacing() const
{
    return layout.spacing + (OnePutter() ? layout.spacingExtra : 0);
}

Vec3 CGrid::GroundUnder(const Vec3& p) const
{
    // Lifted by the ball's radius, so the grid lies at the height of a resting ball's centre
    // rather than in the ground.
    return CollisionWorld().GetGroundHeight(p.x, p.y, p.z, true) + Vec3{0, CollisionWorld().Ball().radius, 0};
}

void CGrid::OnInit()
{
    // The round is taken first because the scene lookup below goes through `FindRound`.
    TakeRoundOf(GetDocument());
    aimAngle = 0;
    Reset();
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->AddModel(SceneDrawClass::kGroundOverlay, nullptr, this, "그리드"_ko);
}

void CGrid::OnLoad()
{
    if (HasResources())
        m_slopeTexture = Resources().LoadTexture("[slope.jpg");
}

void CGrid::OnRelease()
{
    if (m_slopeTexture && HasResources())
        Resources().ReleaseTexture(m_slopeTexture);
    // Cleared even when there was no manager to release it, so a stale handle is never drawn or
    // released again.
    m_slopeTexture = 0;
}

// Clears the marks and the hiding by request but leaves the positions, the aim and `kRebuild`
// alone, so it may run after the far grid is built and does not lose a pending rebuild.
void CGrid::Reset()
{
    for (auto& column : points) {
        for (GridPoint& point : column)
            point.marked = false;
    }
    holeComputed = false;
    pathMarking = false;
    flags &= ~kHiddenByRequest;
    const CGameInfo* game = FindGame();
    lineColour = GridLineColour(game ? game->round.course : 0);
}

void CGrid::Setup()
{
    const RoundDocument* round = FindRound();
    const CBallState& ball = CollisionWorld().Ball();
    const PlayerRoundRecord* player =
        round ? const_cast<RoundDocument*>(round)->GetPlayer(round->currentSlot) : nullptr;
    const HoleEntry* hole = round ? const_cast<RoundDocument*>(round)->CurrentHole() : nullptr;
    const bool green = ball.lie == kLieGreen;
    // The far grid needs a ball off the green, a known player and hole, and enough level distance
    // to the pin; if one is lacking, a near layout is used.
    if (!green && player && hole && LevelDistance(player->ballPosition, hole->pinPosition) >= kFarFromPin) {
        flags |= kFarMode;
        // The layout has to be set before the build, which takes its rows, columns and spacing
        // from it.
        layout = kFar;
        BuildFarGrid();
        Reset();
        return;
    }
    flags &= ~kFarMode;
    const CClubSet& clubs = Clubs();
    layout = green && clubs.GetCurrentClubKind() == ClubKind::Putter && !clubs.longPutt ? kPutting : kNear;
    Reset();
}

void CGrid::BuildFarGrid()
{
    // The axes are fixed, whatever the aim. They must agree with the positions below, rows along X
    // and columns along Z, because PlaceMarkers moves its markers along them.
    along = {0, 0, 1};
    across = {1, 0, 0};
    const int rows = Rows(), columns = Columns();
    const float spacing = Spacing();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            Point(c, r).position = GroundUnder(
                {centre.x + float(r - rows / 2) * spacing, centre.y, centre.z + float(c - columns / 2) * spacing});
        }
    }
    PlaceMarkers();
}

void CGrid::BuildAroundBall()
{
    const Vec3 ball = CollisionWorld().Ball().position;
    const int rows = Rows(), columns = Columns();
    const float spacing = Spacing();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // The ball sits midway between the two middle rows and on column 0: 4 rows lie at
            // -1.5, -0.5, 0.5 and 1.5 spacings across, and the columns run ahead from the ball.
            const Vec3 offset = (across * (float(r) + 0.5f - float(rows / 2)) + along * float(c)) * spacing;
            Point(c, r).position = GroundUnder(ball + offset);
        }
    }
}

void CGrid::PlaceMarkers()
{
    CCourseCollision& world = CollisionWorld();
    const int rows = Rows(), columns = Columns();
    const float spacing = Spacing();
    const auto height = [&](int c, int r) { return world.GetGreenPlaneHeight(Point(c, r).position); };
    // The last row and column get no marker, as a slope needs the next point.
    for (int c = 0; c + 1 < columns; ++c) {
        for (int r = 0; r + 1 < rows; ++r) {
            const float h = height(c, r);
            // The marker leaves the middle of its cell towards the lower neighbour. Level ground
            // gives 0 and a place at 0.5; a drop of 0.05 per unit gives about 8 * 0.05 = 0.4, so
            // 0.9 of the way across, unless `kSlopeLimit` cuts it shorter.
            const float s1 = std::clamp(8 * std::atan((h - height(c + 1, r)) / spacing), -kSlopeLimit, kSlopeLimit);
            const float s2 = std::clamp(8 * std::atan((h - height(c, r + 1)) / spacing), -kSlopeLimit, kSlopeLimit);
            GridPoint& point = Point(c, r);
            point.marker = GroundUnder(point.position + (across * (s2 + 0.5f) + along * (s1 + 0.5f)) * spacing);
        }
    }
}

void CGrid::MarkPath()
{
    const Vec3 ball = CollisionWorld().Ball().position;
    const Vec3 first = Point(0, 0).position;
    const float spacing = Spacing();
    // Level offset from the first point, counted in spacings. With a spacing of 2, a ball 5 along
    // and 3 across gives 2.5 and 1.5, which is cell (2, 1).
    const Vec3 d{(ball.x - first.x) / spacing, 0, (ball.z - first.z) / spacing};
    // Truncated towards zero: less than a spacing behind the first point still counts as the first cell.
    const int column = static_cast<int>(Vec3::Dot(d, along));
    const int row = static_cast<int>(Vec3::Dot(d, across));
    // There is one cell fewer than points each way. A ball outside the grid marks nothing.
    if (column >= 0 && row >= 0 && column < Columns() - 1 && row < Rows() - 1)
        Point(column, row).marked = true;
}

void CGrid::FindHoleCell()
{
    RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? round->CurrentHole() : nullptr;
    if (!hole)
        return;
    const CBallState& ball = CollisionWorld().Ball();
    const CClubSet& clubs = Clubs();
    const int rows = Rows(), columns = Columns();
    const float spacing = Spacing();
    const Vec3 d{hole->pinPosition.x - ball.position.x, 0, hole->pinPosition.z - ball.position.z};
    holeColumn = static_cast<int>(Vec3::Dot(d, along) / spacing);
    // Rows lie half a spacing off the ball, hence the 0.5. With 8 rows and a spacing of 1, a hole
    // 2.3 ahead and 0.2 across gives column 2 and row floor(-0.3) + 4 = 3, the cell between -0.5
    // and 0.5.
    holeRow = static_cast<int>(std::floor(Vec3::Dot(d, across) / spacing - 0.5f)) + rows / 2;
    // The last cell starts at the last point but one. A negative index, from here or from the sum
    // above, means that the hole is off the grid, and drawing skips it.
    if (holeColumn > columns - 2)
        holeColumn = -1;
    if (holeRow > rows - 2)
        holeRow = -1;
    holeComputed = true;

    const float step = clubs.distanceCategory > 1 || OnePutter() ? 6.4f : 3.2f;
    // Whole steps, cut down: 20 units make 6 steps of 3.2 or 3 of 6.4.
    const int32_t steps = static_cast<int32_t>(LevelDistance(ball.position, hole->pinPosition) / step);
    const int m = rows / 2;
    // The profile is the height of the ground straight ahead, averaged over the two middle rows.
    // It reads the points, so they must be built first, and `m` must be above 0 for row m - 1 to
    // exist.
    if (ball.lie == kLieGreen && clubs.GetCurrentClubKind() == ClubKind::Putter && m > 0) {
        std::array<float, kMaxPoints> profile{};
        profile[0] = (Point(0, m - 1).position.y + Point(0, m).position.y) / 2;
        for (int k = 1; k < columns; ++k) {
            profile[size_t(k)] = (Point(k - 1, m - 1).position.y + Point(k - 1, m).position.y +
                                  Point(k, m - 1).position.y + Point(k, m).position.y) /
                                 4;
        }
        // `profile` is local and is gone once this function returns, so the receiver must not keep
        // the pointer.
        Send<SM_SLOPE_PROFILE>(kScreenActor, steps, columns - 1, profile.data());
    } else {
        Send<SM_SLOPE_PROFILE>(kScreenActor, steps, columns - 1, static_cast<const float*>(nullptr));
    }
}

void CGrid::Update(float)
{
    const RoundDocument* round = FindRound();
    if (!round || round->phase < kTutorialPhases || IsSwingDrawing(FindRound()))
        return;
    // Noted before the tests for hiding, so a club changed while the grid is hidden still leads to
    // a rebuild when it shows again.
    if (Clubs().changeFlags & 1)
        flags |= kRebuild;
    if (flags & kHiddenByRequest)
        return;
    if (LevelDistance(SceneCamera().translation, centre) > kHiddenBeyond) {
        flags |= kHiddenByDistance;
        return;
    }
    flags &= ~kHiddenByDistance;
    if (!(flags & kFarMode)) {
        if (flags & kRebuild) {
            along = AimDirection(aimAngle);
            across = {std::cos(aimAngle), 0, std::sin(aimAngle)};
            // The order matters: the markers and the hole's slope profile both read the positions
            // built first.
            BuildAroundBall();
            PlaceMarkers();
            FindHoleCell();
            flags &= ~kSettled;
        } else {
            // Set by the first frame without a rebuild, so the hole's cell is not drawn while the
            // aim keeps turning.
            flags |= kSettled;
        }
        flags &= ~kRebuild;
    }
    // Marks only the cell under the ball in this frame; earlier marks stay until Reset.
    if (CollisionWorld().Ball().motion != kBallAtRest && pathMarking)
        MarkPath();
}

void CGrid::OnMessage(const ActorMessage& message)
{
    switch (message.code) {
    case PM_GRID_AIM_TURNED:
        if (const float* delta = Unpack<PM_GRID_AIM_TURNED>(message).delta) {
            aimAngle += *delta;
            flags |= kRebuild;
        }
        break;
    case PM_GRID_SETUP:
        // Without a point the old centre is kept.
        if (const Vec3* point = Unpack<PM_GRID_SETUP>(message).centre)
            centre = *point;
        Setup();
        break;
    case PM_GRID_SHOW: flags &= ~kHiddenByRequest; break;
    case PM_GRID_HIDE:
        // Ignored while the path is being marked, so the grid stays up under the moving ball.
        if (!pathMarking)
            flags |= kHiddenByRequest;
        break;
    case PM_GRID_GET_SIZE: {
        const auto [spacing, columns] = Unpack<PM_GRID_GET_SIZE>(message);
        if (spacing)
            *spacing = Spacing();
        if (columns)
            *columns = Columns();
        break;
    }
    case PM_GRID_MARK_PATH: pathMarking = Unpack<PM_GRID_MARK_PATH>(message).on; break;
    case PM_GRID_FIND_HOLE: FindHoleCell(); break;
    case PM_SET_AIM:
        if (const float* aim = message.p1.AsPointer<const float>()) {
            aimAngle = *aim;
            // The layout is chosen afresh along with the aim, and marks and a hiding by request
            // are dropped with it.
            Setup();
            flags |= kRebuild;
        }
        break;
    default: IActor::OnMessage(message); break;
    }
}

void CGrid::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        DrawInto(*view);
}

void CGrid::DrawInto(VRenderView& view) const
{
    const RoundDocument* round = FindRound();
    if (!round || IsSuspended() || round->phase < kTutorialPhases || IsSwingDrawing(FindRound()) ||
        (flags & (kHiddenByDistance | kHiddenByRequest)))
        return;
    const int rows = Rows(), columns = Columns();
    const auto cell = [&](int c, int r) -> std::array<Vec3, 4> {
        // The corners go round the edge of the cell, so the quad does not cross itself.
        return {Point(c, r).position, Point(c, r + 1).position, Point(c + 1, r + 1).position, Point(c + 1, r).position};
    };
    // The crossed cells are drawn first, ahead of the lines and the markers.
    for (int c = 0; c + 1 < columns; ++c) {
        for (int r = 0; r + 1 < rows; ++r) {
            if (Point(c, r).marked)
                DrawWorldQuad(view, cell(c, r), kWholeQuadUv, kCrossedColour, 0);
        }
    }
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r + 1 < rows; ++r)
            view.DrawLine3D(Point(c, r).position, lineColour, Point(c, r + 1).position, lineColour);
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c)
            view.DrawLine3D(Point(c, r).position, lineColour, Point(c + 1, r).position, lineColour);
    }
    for (int c = 0; c + 1 < columns; ++c) {
        for (int r = 0; r + 1 < rows; ++r) {
            const GridPoint& point = Point(c, r);
            const Vec3 m = point.marker;
            const std::array<Vec3, 4> quad = {
                m + Vec3{-kMarkerHalf, 0, -kMarkerHalf}, m + Vec3{-kMarkerHalf, 0, kMarkerHalf},
                m + Vec3{kMarkerHalf, 0, kMarkerHalf}, m + Vec3{kMarkerHalf, 0, -kMarkerHalf}};
            DrawWorldQuad(view, quad, kWholeQuadUv, point.marked ? kMarkedMarker : lineColour,
                          Prim::WithTexture(0, m_slopeTexture));
        }
    }
    // The far grid has no hole cell: Update looks for the hole only when it rebuilds a near one.
    if (!(flags & kFarMode) && (flags & kSettled) && holeColumn >= 0 && holeRow >= 0)
        DrawWorldQuad(view, cell(holeColumn, holeRow), kWholeQuadUv, kHoleColour, 0);
}
