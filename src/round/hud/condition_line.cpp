/*
 * Keeps a cached model for each ball item and draws the current one with a ring of quads and an
 * effect around one screen point. SetGround works out the lie and its percentage for a new shot
 * position, Update turns the ball and the ring, and Render draws model, ring and effect in that
 * order. ReloadBalls empties the cache and leaves no ball selected, so a select call must follow
 * it. SetGround also writes to shared state: the ball's lie, the round's green angle and the
 * player's putts.
 */
#include "round/hud/condition_line.h"

#include "app/app_state.h"
#include "app/options/option_values.h"
#include "app/options/options.h"
#include "avatar/view/lens.h"
#include "base/format.h"
#include "base/text.h"
#include "engine/core/devices/primitive_flags.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "gamedata/game_info.h"
#include "particles/fx_anchor.h"
#include "particles/sprite_sequence.h"
#include "round/data/round_document.h"
#include "round/data/spin_messages.h"
#include "round/hud/hud_widgets.h"
#include "round/shot/aid_drawing.h"
#include "round/sim/ball_state.h"
#include "round/sim/club_set.h"
#include "round/sim/course_collision.h"
#include "round/sim/lies.h"
#include "round/sim/round_world.h"
#include "task/app_services.h"
#include "task/typed_messages.h"

#include <cmath>

namespace {

constexpr float kGreenAngle = Radians(-13);
constexpr ItemTypeId kPlainBall = 0x14000001;
constexpr size_t kShortestEffect = 5;
constexpr float kGaugeLeft = 140.0f;
constexpr float kViewLeftOfGauge = 82.0f;

VRenderView* MainView()
{
    return GetAppState().mainView;
}

} // namespace

CConditionLine::CConditionLine(RoundDocument& round, const AppServices& services, CGameInfo* game)
    : m_game(game), m_options(services.options), m_effects(std::make_unique<CSpriteSequence>())
{
    TakeRound(round);
    // The view's centre is at x = 140 - 82 = 58. Position and m_tnl must be set before
    // ReloadBalls, since LoadBall places each new model with them.
    m_viewX = kGaugeLeft - kViewLeftOfGauge;
    m_viewY = HudBaseOf(m_options) + 4;
    const VRenderView* view = MainView();
    PlaceCamera(view ? view->Width() : 800.0f);
    m_light.kind = VLightKind::Directional;
    m_light.vector = Vec3{-1, -1, 1}.Normalized();
    m_light.diffuse = 0xFFFFFFFF;
    m_light.ambient = 0xFF808080;
    if (m_options)
        m_tnl = m_options->GetAppliedTnlMode() != kTnlSoftware;
    if (HasResources()) {
        m_ringTexture = Resources().LoadTexture("{condition_line.jpg");
        m_digitTexture = Resources().LoadTexture("[font_conditoin.jpg");
    }
    ReloadBalls();
}

CConditionLine::~CConditionLine()
{
    m_effects->Remove(false);
    if (!HasResources())
        return;
    for (const auto& entry : m_balls)
        ReleaseModel(Resources(), entry->model);
    Resources().ReleaseTexture(m_ringTexture);
    Resources().ReleaseTexture(m_digitTexture);
}

// The camera moves back in proportion to the screen's width: 640 pixels put it 1.8 units away, 800
// put it 2.25 away.
void CConditionLine::PlaceCamera(float width)
{
    m_camera = {};
    m_camera.translation = {0, 0, -width * 0.0015625f * 1.8f};
}

// If true, each model carries its own shift to the view position. If false, as it is without
// options, Render moves the screen centre before it draws the model.
bool CConditionLine::PlacesOnScreen() const
{
    return m_tnl;
}

void CConditionLine::ReloadBalls()
{
    if (HasResources())
        for (const auto& entry : m_balls)
            ReleaseModel(Resources(), entry->model);
    m_balls.clear();
    // This pointer refers to an entry of the cache that was just emptied.
    m_current = nullptr;
    m_effects->Remove(false);
    const CGameInfo* game = m_game;
    const RoundDocument& round = Round();
    if (!game)
        return;
    // Seats index the round's players and the room's slots alike, so the loop ends with the
    // shorter list. Players with the same ball share one entry.
    for (size_t seat = 0; seat < round.players.size() && seat < game->room.slots.size(); ++seat)
        if (!round.players[seat].HasLeft())
            LoadBall(game->room.slots[seat].selection.ballId);
}

const CConditionLine::BallViewEntry* CConditionLine::LoadBall(ItemTypeId ball)
{
    for (const auto& entry : m_balls)
        if (entry->record && entry->record->id == ball)
            return entry.get();
    const CGameInfo* game = m_game;
    const BallData* record = game ? game->GetDataTables().FindBall(ball) : nullptr;
    if (!record)
        return nullptr;
    // The entries are held by pointer, so m_current stays valid when the vector grows. An entry
    // whose model failed to load is kept as well, and the load isn't tried again until
    // ReloadBalls.
    auto entry = std::make_unique<BallViewEntry>();
    entry->record = record;
    if (HasResources()) {
        entry->model = LoadModel(Resources(), FormatText("%s.pet", record->modelName.View()));
        if (entry->model && PlacesOnScreen())
            entry->model->PlaceOnScreen(MainView(), m_viewX, m_viewY);
    }
    m_balls.push_back(std::move(entry));
    return m_balls.back().get();
}

void CConditionLine::SelectBall(ItemTypeId ball)
{
    // A ball without a record shows nothing, rather than the ball of the player before.
    m_current = LoadBall(ball);
    // The old effect goes even if the same ball is selected again, so it starts anew with each
    // selection.
    m_effects->Remove(false);
    if (m_current)
        AttachBallEffect();
}

void CConditionLine::SelectCurrentBall()
{
    const CGameInfo* game = m_game;
    // A seat outside the room's slots leaves the ball shown before.
    if (const uint8_t seat = Round().currentSlot; game && seat < game->room.slots.size())
        SelectBall(game->room.slots[seat].selection.ballId);
}

void CConditionLine::SetGround(const Vec3& normal)
{
    m_ground = normal;
    CBallState& ball = World().ball;
    CCourseCollision& world = World().collision;
    ball.lie = world.GetLie(ball.position);
    world.UpdateCondition();
    RoundDocument& round = Round();
    const bool green = ball.lie == kLieGreen;
    round.greenAngle = green ? kGreenAngle : 0.0f;
    // Off the green the current player's putts for this hole are set back to 0. Hole numbers start
    // at 1, hence the range test before the index is formed.
    if (!green)
        if (PlayerRoundRecord* player = round.GetPlayer(round.currentSlot);
            player && round.holeNumber >= 1 && round.holeNumber <= kCourseHoles)
            player->holePutts[round.holeNumber - 1u].Set(0);
    m_liePercentage = LiePercentageOf(ball.lie, green ? 1.0f : world.GetLiePowerMinAt(ball.position));
    // A ring that shows a number has 16 segments, one without has 12.
    m_segments = m_liePercentage != 0 ? 16 : 12;
}

Matrix43 CConditionLine::GetRingFrame() const
{
    const Vec3& n = m_ground;
    // u and v are both perpendicular to n. On level ground, with n = (0, 1, 0), they are the x and
    // z axes and the ring lies flat. The normal needs an x or y part, or both would have no
    // length.
    const Vec3 u = Vec3{n.y, -n.x, 0}.Normalized();
    const Vec3 v = Vec3{-n.x * n.z, -n.y * n.z, n.x * n.x + n.y * n.y}.Normalized();
    Matrix43 basis;
    basis.xAxis = u;
    basis.yAxis = n;
    basis.zAxis = v;
    // Read from left to right: the ring first spins about its own axis, then tilts with the slope,
    // and last turns against the aim about the vertical.
    return Matrix43::Rotation(Axis::Y, -2 * m_ringPhase) * basis * Matrix43::Rotation(Axis::Y, -m_aimAngle);
}

void CConditionLine::Update(float seconds)
{
    if (Round().phase < 3)
        return;
    const CBallState& ball = World().ball;
    if (ball.replayIndex < 0) {
        // The spin actor writes its answer straight into these two fields. A spin of 1 turns the
        // ball by 4 pi a second, which is two full turns.
        Send<PM_SPIN_GET_SPIN>(kSpinActor, &m_spinX, &m_spinY);
        const float x = m_spinX * kPi * seconds * 4;
        const float y = m_spinY * kPi * seconds * 4;
        // With the putter the ball keeps the rotation it had.
        if (World().clubs.GetCurrentClubKind() != ClubKind::Putter)
            m_ballRotation = m_ballRotation * Matrix43::Rotation(Axis::Y, x) * Matrix43::Rotation(Axis::X, y);
    } else {
        const Matrix43 turned =
            Matrix43::Rotation(Axis::Y, ball.spinAngles[1]) * Matrix43::Rotation(Axis::X, ball.spinAngles[0]);
        // In a replay the rotation is replaced by the real ball's angles rather than added to, so
        // it can't drift away from them.
        m_ballRotation = turned;
    }
    // GetRingFrame uses twice this phase, so the ring goes round once in ten seconds.
    m_ringPhase += seconds * kPi * 0.1f;
    m_effects->OnPreUpdate();
    // The effects count in milliseconds.
    m_effects->Update(seconds * 1000.0f);
}

void CConditionLine::Render()
{
    if (VRenderView* view = MainView())
        Render(*view);
}

void CConditionLine::Render(VRenderView& view)
{
    if (Round().phase < 3)
        return;
    const ScopedLens lens(view, m_camera, {0.1f, 10.0f});
    if (!PlacesOnScreen())
        view.SetScreenCentre(m_viewX, m_viewY);
    if (m_current && m_current->model) {
        VModel& model = *m_current->model;
        model.SetWorldMatrix(nullptr, m_ballRotation);
        model.UpdateTransforms(&view);
        model.ApplyLight(m_light);
        model.RenderFrames(view, false);
    }
    // A model placed on the screen carries its own shift; the ring is always drawn about the view position.
    view.SetScreenCentre(m_viewX, m_viewY);
    // The ring belongs to the aiming of a shot and is left out while a replay runs.
    if (World().ball.replayIndex < 0)
        DrawRing(view);
    m_effects->Render(view);
}

int CConditionLine::LiePercentageOf(uint8_t lie, float factor)
{
    // A factor of 0.8 gives 100 - 80 = 20. The added 0.1 keeps a product that falls just short of
    // a whole number from being cut to the one below.
    return lie == kLieGreen ? 0 : 100 - static_cast<int>(factor * 100 + 0.1f);
}

CConditionLine::SegmentCorner CConditionLine::CornerOf(int i, int k, int segments, int percentage)
{
    SegmentCorner corner;
    const int half = segments / 2;
    // The number takes two neighbouring segments and stands on both sides of the ring: segments 0,
    // 1, 8 and 9 of 16, or 0, 1, 6 and 7 of 12.
    if (i % half >= 2) {
        corner.u = k & 1 ? 1.0f : 0.0f;
        corner.v = k >= 2 ? 0.0f : 1.0f;
        return corner;
    }
    corner.digits = true;
    const float f = percentage != 0 ? 0.85f : 1.0f;
    const float h = i & 1 ? 0.125f : 0.0f;
    const float c = k & 1 ? 1.0f : 0.0f;
    // The digit texture has four columns of 16 numbers, and an odd segment shows the right half of
    // its cell. For 20 percent u starts at 0.25 and v at 1.25, so the texture must repeat for v to
    // land on row 4.
    corner.u = static_cast<float>(percentage / 16) * 0.25f + f * (h + c * 0.125f);
    corner.v = static_cast<float>(percentage + (k >= 2 ? 1 : 0)) * 0.0625f;
    return corner;
}

void CConditionLine::DrawRing(VRenderView& view)
{
    // With the putter the ring is plain whatever the lie. The stored values stay as they are, so
    // another club brings the number back.
    const bool putter = World().clubs.GetCurrentClubKind() == ClubKind::Putter;
    const int segments = putter ? 12 : m_segments;
    const int percentage = putter ? 0 : m_liePercentage;
    const Matrix43 frame = GetRingFrame();
    // Corners 0 and 1 run along the top edge, 2 and 3 along the bottom; the ring goes round 0, 1, 3, 2.
    constexpr std::array<int, 4> kRingOrder = {0, 1, 3, 2};
    for (int i = 0; i < segments; ++i) {
        std::array<Vec3, 4> corners;
        QuadUv uv;
        bool digits = false;
        for (size_t place = 0; place < kRingOrder.size(); ++place) {
            const int k = kRingOrder[place];
            // Odd corners lie at the segment's far end, which is where the next segment begins, so
            // the ring has no gaps. Of 12 segments, number 3 runs from 90 to 120 degrees.
            const float angle = static_cast<float>(i + (k & 1)) * 2 * kPi / static_cast<float>(segments);
            const Vec3 local{std::cos(angle) * kRingRadius, k < 2 ? kRingHalfHeight : -kRingHalfHeight,
                             std::sin(angle) * kRingRadius};
            corners[place] = frame.TransformVector(local);
            const SegmentCorner corner = CornerOf(i, k, segments, percentage);
            uv[place] = {corner.u, corner.v};
            // This is the same for all four corners, because CornerOf decides it from the segment
            // alone.
            digits = corner.digits;
        }
        DrawWorldQuad(view, corners, uv, kRingColour,
                      Prim::WithTexture(0, static_cast<uint32_t>(digits ? m_digitTexture : m_ringTexture)));
    }
}

// Plays the ball's first effect, unless the ball is the plain one, has no model or names too short
// a file. It follows the named frame, else a skeleton frame, else the model's root.
void CConditionLine::AttachBallEffect()
{
    if (!m_current || !m_current->model || !m_current->record || m_current->record->id == kPlainBall)
        return;
    const std::string_view file = m_current->record->effectFiles[0].View();
    if (file.size() < kShortestEffect)
        return;
    const std::string_view node = m_current->record->effectFrames[0].View();
    const VModel& model = *m_current->model;
    const VFrame* frame = node.empty() ? nullptr : model.FindFrame(node);
    if (!frame)
        frame = model.FindFrameInSkeleton(node.empty() ? "center" : node);
    if (!frame)
        frame = model.RootFrame();
    FxAnchor anchor;
    if (frame)
        anchor = FxAnchor::OnFrame(*frame);
    // The screen point is set even if no frame was found, so the effect still has a place.
    anchor.screenPoint = {m_viewX, m_viewY};
    m_effects->Play(anchor, file, false);
}

void CConditionLine::OnScreenResized()
{
    // Only the height follows the screen's size. It is set first because the models and the effect
    // below are moved to it, and balls loaded later use it too.
    m_viewY = HudBaseOf(m_options) + 4;
    VRenderView* view = MainView();
    if (PlacesOnScreen())
        for (const auto& entry : m_balls)
            if (entry->model)
                entry->model->PlaceOnScreen(view, m_viewX, m_viewY);
    m_effects->SetScreenPoint({m_viewX, m_viewY});
    PlaceCamera(view ? view->Width() : 800.0f);
}
