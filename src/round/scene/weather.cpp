/*
 * Moves particles in world space around the camera and draws them, then lays the weather's shade
 * over the result. Constructors scatter the particles; Update shifts them, wraps them into a box
 * rebuilt around the camera and sets the visible flag that Render reads. Sprites and flowers share
 * Drift, while rain follows a direction cached by OnWindChanged, which has to run again when the
 * wind or the round changes. MakeEnvironment builds an element, then gives it its fall factor and
 * round.
 */
#include "round/scene/weather.h"

#include "app/app_state.h"
#include "base/color.h"
#include "base/random.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/render/effect.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/motion.h"
#include "gamedata/game_info.h"
#include "round/data/scene_camera.h"
#include "round/scene/model_actor.h"
#include "round/scene/render_flags.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFallSpeed = 34.2953f;
constexpr float kSwayReach = 4.0f;
// These match the half-widths in x and z of the boxes set in the two constructors, so reach and
// box change together.
constexpr float kSpriteReach = 160.0f, kFlowerReach = 112.0f;
constexpr uint32_t kSpriteShade = 0x4C3C3C3C, kWeatherShade = 0x60303030;
constexpr uint32_t kStreakColour = 0xA0E0E0E0;
constexpr float kRainSpeed = 10.0f;
// Weighs against the wind to set the slant only. The speed along that slant stays kRainSpeed,
// however strong the wind is.
constexpr float kRainDownward = 20.0f;

VRenderView* MainView()
{
    return GetAppState().mainView;
}

// No game counts as fine, so DarkenScreen then draws nothing.
bool FineWeather(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return !game || game->round.weather == Weather::Fine;
}

Vec3 CameraPosition()
{
    return SceneCamera().translation;
}

/// random(lo, hi) on each axis, around a centre.
Vec3 Scatter(const Vec3& centre, float reach)
{
    return centre + Vec3{RandomRange(-1, -1, 1), RandomRange(-1, -1, 1), RandomRange(-1, -1, 1)} * reach;
}

Vec3 Wrapped(const Vec3& value, const BoundingBox& box)
{
    return {WrapIntoBox(value.x, box.min.x, box.max.x), WrapIntoBox(value.y, box.min.y, box.max.y),
            WrapIntoBox(value.z, box.min.z, box.max.z)};
}

/// Drift with the wind, fall, sway; true when it is in front of the camera.
template <class Item>
void Drift(const CEnvElement& element, Item& item, float seconds, float fallFactor, const BoundingBox& box)
{
    // The wind is sampled at the base, not at the swayed position, so the sway never feeds back
    // into the drift.
    item.base += element.WindAt(item.base) * seconds;
    // With the flowers' own factor of 0.025 this is about 0.86 units a second; a negative factor
    // makes the item rise.
    item.base.y -= seconds * fallFactor * kFallSpeed;
    // A quarter turn each second, so one full swing takes four seconds. The angle stays fixed and
    // gives the level direction of the swing.
    item.swayPhase += seconds * kPi * 0.5f;
    item.sway = Vec3{kSwayReach * std::cos(item.swayAngle), 0, kSwayReach * std::sin(item.swayAngle)} *
                std::sin(item.swayPhase);
    // Only the base is wrapped. The sway is added afterwards, so an item near a side may be drawn
    // up to kSwayReach outside the box instead of jumping across in mid-swing.
    item.base = Wrapped(item.base, box);
    item.position = item.base + item.sway;
    item.visible = Vec3::Dot(item.position - CameraPosition(), SceneCamera().zAxis) > 0;
}

BoundingBox AroundCamera(const BoundingBox& relative)
{
    const Vec3 camera = CameraPosition();
    return {camera + relative.min, camera + relative.max};
}

} // namespace

Vec3 CEnvElement::WindAt(const Vec3& point) const
{
    const RoundWorld* world = FindWorld();
    return world ? world->wind.GetWindAt(point) : Vec3{};
}

float WrapIntoBox(float value, float min, float max)
{
    const float extent = max - min;
    // Written as a negation so that a NaN extent leaves here too, along with an empty or reversed
    // box; the divisions below need a positive extent.
    if (!(extent > 0))
        return value;
    // For a box from 0 to 10, 23 is over by 13, so two extents come off and leave 3. A value equal
    // to max stays where it is.
    if (value > max)
        return value - std::ceil((value - max) / extent) * extent;
    if (value < min)
        return value + std::ceil((min - value) / extent) * extent;
    return value;
}

void CEnvElement::DarkenScreen(uint32_t colour) const
{
    VRenderView* view = MainView();
    if (!view || FineWeather(FindRound()))
        return;
    VDrawRect(*view, Rect{0, 0, view->Width(), view->Height()}, Prim::kOverlay, colour);
}

// Sprites

CAmbientSprites::CAmbientSprites(int count, std::string_view image, int cell, int cellSize)
    : m_box{{-160, -112, -160}, {160, 48, 160}}, m_reach(kSpriteReach), m_cell(cell)
{
    if (HasResources())
        m_sheet = Resources().CreateEffect(image, 0, cellSize, cellSize);
    // A virtual call from a constructor stops at this class, so an override of Reset in a derived
    // class would not run here.
    Reset(count, 1.0f);
}

CAmbientSprites::~CAmbientSprites() = default;

CAmbientSprites2::CAmbientSprites2(int count, std::string_view image, int cell)
    : CAmbientSprites(count, image, cell, 32)
{
}

void CAmbientSprites::Reset(int count, float size)
{
    m_size = size;
    if (m_sheet)
        m_sheet->SetRect(size, size, 0.5f, 0.5f);
    // At least one cell, also without a sheet, because the random choice below divides by this
    // number.
    const int cells = m_sheet ? std::max(m_sheet->FrameCount(), 1) : 1;
    m_sprites.assign(size_t(std::max(count, 0)), Sprite{});
    for (Sprite& sprite : m_sprites) {
        sprite.cell = m_cell >= 0 ? m_cell : Random() % cells;
        sprite.swayAngle = RandomRange(-1, 0, 2 * kPi);
        sprite.swayPhase = RandomRange(-1, 0, kPi);
        // The scatter reaches 160 up and down, but the box only spans -112 to 48 in height. The
        // first Update folds the rest in: 100 above the camera becomes 60 below it.
        sprite.base = Scatter(CameraPosition(), m_reach);
        sprite.position = sprite.base + sprite.sway;
    }
}

void CAmbientSprites::Update(float seconds)
{
    const BoundingBox box = AroundCamera(m_box);
    for (Sprite& sprite : m_sprites)
        Drift(*this, sprite, seconds, fallFactor, box);
}

void CAmbientSprites::Render()
{
    VRenderView* view = MainView();
    if (view && m_sheet) {
        for (const Sprite& sprite : m_sprites) {
            if (!sprite.visible)
                continue;
            m_sheet->SetPosition(sprite.position);
            m_sheet->Draw(*view, 0, SceneFlags::kGlowSprite, sprite.cell);
        }
    }
    DarkenScreen(kSpriteShade);
}

// Flowers

CFlowerField::CFlowerField(int count, RoundDocument* round, CWaveSoundTable* sounds)
    : m_sounds(sounds), m_box{{-112, -78.4f, -112}, {112, 33.6f, 112}}
{
    // Has to come before Reset, which passes FindRound() to each actor it creates.
    if (round)
        TakeRound(*round);
    fallFactor = 0.025f;
    Reset(count, 1.0f);
}

CFlowerField::~CFlowerField() = default;

void CFlowerField::Reset(int count, float)
{
    // Flowers own their actors and can't be copied, so the list is emptied and regrown rather than
    // assigned from one sample. The size argument is ignored.
    m_flowers.clear();
    m_flowers.resize(size_t(std::max(count, 0)));
    for (Flower& flower : m_flowers) {
        flower.swayAngle = RandomRange(-1, 0, 2 * kPi);
        flower.swayPhase = RandomRange(-1, 0, kPi);
        flower.base = Scatter(CameraPosition(), kFlowerReach);
        flower.position = flower.base;
        const int number = Random() % 2 + 1;
        flower.actor = std::make_unique<CModelActor>(number == 1 ? "*pet pinkflower01.pet" : "*pet pinkflower02.pet",
                                                     FindRound(), m_sounds);
        if (const VModel* model = flower.actor->GetModel(); model && !model->Motions().empty())
            flower.actor->PlayMotion(model->Motions().front().name, false);
        // A random start of up to two seconds keeps the flowers from moving in step.
        flower.actor->Update(RandomRange(-1, 0, 2));
    }
}

void CFlowerField::Update(float seconds)
{
    const BoundingBox box = AroundCamera(m_box);
    for (Flower& flower : m_flowers) {
        Drift(*this, flower, seconds, fallFactor, box);
        // Hidden flowers are advanced too, so their motion has not stood still when they come back
        // into view.
        flower.actor->Update(seconds);
    }
}

void CFlowerField::Render()
{
    for (Flower& flower : m_flowers) {
        if (!flower.visible || !flower.actor->GetModel())
            continue;
        flower.actor->SetPosition(flower.position);
        // Placed first, so that its light and its visibility are taken where it stands now.
        flower.actor->ApplyPose();
        flower.actor->UpdateLighting();
        flower.actor->Render();
    }
    DarkenScreen(kSpriteShade);
}

// Rain

CRain::CRain() : m_streaks(kStreaks)
{
    const Vec3 camera = CameraPosition();
    for (Streak& streak : m_streaks) {
        // Gives -0.5 to just under 0.5, as the remainder is at most 1022; over a width of 256 that
        // is -128 to 127.5 from the camera.
        const auto spread = [] { return float(Random() % 1023) * (1.0f / 1024) - 0.5f; };
        const float x = spread(), y = spread(), z = spread();
        streak.position = camera + Vec3{x * m_size.x, y * m_size.y, z * m_size.z};
    }
    OnWindChanged();
}

void CRain::OnWindChanged()
{
    const RoundWorld* world = FindWorld();
    // Unit length, and used both as the direction of travel and as the streak itself, from head to
    // tail. Wind (20, 0, 0) gives (20, -20, 0), a 45 degree slant; without a world the rain falls
    // straight down.
    m_fall = ((world ? world->wind.GetVector() : Vec3{}) - Vec3{0, kRainDownward, 0}).Normalized();
}

void CRain::Update(float seconds)
{
    const Vec3 camera = CameraPosition();
    m_box = {camera - m_size * 0.5f, camera + m_size * 0.5f};
    for (Streak& streak : m_streaks) {
        streak.position += m_fall * (seconds * kRainSpeed);
        // Either end within the radius is enough, so a streak crossing the edge is kept.
        streak.visible = (streak.position - camera).Length() <= kVisibleRadius ||
                         (streak.position + m_fall - camera).Length() <= kVisibleRadius;
        for (int axis = 0; axis < 3; ++axis) {
            float& value = streak.position[axis];
            const float size = m_size[axis];
            // Takes off whole box sizes at once, so a camera jump of any length is caught up in
            // one update. With a size of 256, a streak 3 past max lands 253 below max.
            if (value > m_box.max[axis])
                value -= (std::floor((value - m_box.max[axis]) / size) + 1) * size;
            else if (value < m_box.min[axis])
                value += (std::floor((m_box.min[axis] - value) / size) + 1) * size;
        }
    }
}

void CRain::Render()
{
    VRenderView* view = MainView();
    if (view) {
        // Treats the streak as a ball around its middle. With a length of 1, a middle 0.3 outside
        // a plane is still drawn and one 0.6 outside is skipped.
        const float halfLength = m_fall.Length() * 0.5f;
        for (const Streak& streak : m_streaks) {
            if (!streak.visible)
                continue;
            const Vec3 middle = streak.position + m_fall * 0.5f;
            const bool inside =
                std::all_of(view->FrustumPlanes().begin(), view->FrustumPlanes().end(), [&](const Plane& plane) {
                    return Vec3::Dot(plane.normal, middle) + plane.d <= halfLength;
                });
            if (inside)
                view->DrawLine3D(streak.position, kStreakColour, streak.position + m_fall, kStreakColour);
        }
    }
    DarkenScreen(kWeatherShade);
}

void CWeatherShade::Render()
{
    DarkenScreen(kWeatherShade);
}

std::unique_ptr<ISceneryElement> MakeEnvironment(const EnvironmentRequest& request, RoundDocument* round)
{
    using Kind = EnvironmentRequest::Kind;
    std::unique_ptr<CEnvElement> element;
    switch (request.kind) {
    case Kind::Flowers: element = std::make_unique<CFlowerField>(request.count, round, request.sounds); break;
    case Kind::AmbientSprites:
        element = std::make_unique<CAmbientSprites>(request.count, request.image, request.cell);
        break;
    case Kind::AmbientSprites2:
        element = std::make_unique<CAmbientSprites2>(request.count, request.image, request.cell);
        break;
    case Kind::WeatherShade: element = std::make_unique<CWeatherShade>(); break;
    case Kind::Rain: element = std::make_unique<CRain>(); break;
    }
    // Replaces whatever factor the constructor set, the flowers' 0.025 included.
    element->fallFactor = request.fallFactor;
    if (round) {
        element->TakeRound(*round);
        // Rain worked out its direction in its constructor, before it had a round, so it is told
        // again once the round is in place.
        element->OnWindChanged();
    }
    return element;
}
