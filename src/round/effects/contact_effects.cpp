/*
 * Simulates and draws short-lived particles and quads around the ball. Start reads the ball, or a
 * `position` set beforehand, and fills the effect's own set; Update moves and fades that set by
 * the seconds passed and clears `active` when it has run out; Render turns what is left into
 * lines, sheets, billboards or world polygons. `context`, and for dust, contact sparks and water
 * also `position`, must therefore be set before Start. Random draws scatter the particles, and in
 * several effects the ball's speed sets their strength. The ripple also owns and drives a set of
 * water drops.
 */
#include "round/effects/contact_effects.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "round/effects/effect_flags.h"
#include "round/effects/effect_world.h"
#include "round/scene/world_polygon.h"
#include "round/sim/ball_state.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstSampleWithSpeed = 3;
constexpr float kGrassGravity = 34.29529571533203f;
constexpr float kPuffGravity = 120.03353881835938f;
constexpr float kGrainGravity = 102.8858871459961f;
constexpr float kSparkGravity = 17.147647857666016f;
constexpr uint32_t kSandColour = 0xF8E9AB;

/// (R(1023)) as a share of one turn, in radians.
float RandomAngle()
{
    // A draw of 512 gives half a turn, pi; the largest, 1022, stops just short of a full turn.
    return static_cast<float>(RandomBelow(1023)) * kPi / 512;
}

// Runs from 0 to 1022/1024, about 0.998, so a blend by this share comes close to its upper end
// without reaching it.
float RandomShare()
{
    return static_cast<float>(RandomBelow(1023)) / 1024;
}

/// The way back along a velocity, zero for one that does not move.
Vec3 Backwards(const Vec3& velocity)
{
    // A zero vector has no direction to normalise. The zero returned instead makes a streak
    // collapse to a point.
    if (IsNearZero(velocity.x) && IsNearZero(velocity.y) && IsNearZero(velocity.z))
        return {};
    return (-velocity).Normalized();
}

// Null until the ball has three samples. Impact sparks and bunker sand take their throw from this
// sample and spawn nothing without it.
const BallSample* SpeedSample(const CBallState& ball)
{
    return ball.sampleCount >= kFirstSampleWithSpeed ? ball.GetSample(kFirstSampleWithSpeed) : nullptr;
}

void PlaySandCue(const RoundEffectContext& context)
{
    if (CWaveSoundTable* sounds = context.sounds)
        sounds->PlayAt("벙커모래날림"_ko, nullptr, kSoundOnce, {}, {}, 0.5f, 200);
}

// Draws one square frame centred on `at`. A null sheet draws nothing, so callers pass theirs
// unchecked.
void DrawSheet(VEffect* sheet, VRenderView& view, const Vec3& at, float width, uint32_t colour, float rotation,
               uint32_t flags, int frame)
{
    if (!sheet)
        return;
    sheet->SetRect(width, width, width / 2, width / 2);
    sheet->SetPosition(at);
    sheet->SetColour(colour);
    sheet->Draw(view, rotation, flags, frame);
}

} // namespace

// The power shot's ring.

void CShockwaveEffect::Start()
{
    size = 0;
    elapsed = 0;
    alpha = 255;
    // The centre is copied once, 1.6 units above the ball, so the ring stays behind when the ball
    // flies off.
    position = context.Ball().position + Vec3{0, 1.6f, 0};
    active = true;
}

void CShockwaveEffect::Update(float seconds)
{
    size += kGrowth * seconds;
    elapsed += seconds;
    // Falls in a straight line: after 0.4 s alpha is 127.5 and size 8. Past 0.8 s it turns
    // negative, but `active` is cleared in the same call, so that value is not drawn.
    alpha = (1 - elapsed / kDuration) * 255;
    if (elapsed > kDuration)
        active = false;
}

void CShockwaveEffect::Render(VRenderView& view)
{
    if (!active)
        return;
    constexpr int kSegments = 16;
    // At size 8 the band runs from radius 9.6 to 16; it widens as it grows.
    const float outer = 2.0f * size, inner = 1.2f * size;
    const uint32_t colour = AlphaColour(alpha);
    const auto at = [this](float radius, float angle) {
        return position + Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)};
    };
    // Each segment is a quad between two neighbouring angles. The last one ends at 2 pi, where the
    // first began, which closes the ring.
    for (int k = 0; k < kSegments; ++k) {
        const float a0 = static_cast<float>(k) * 2 * kPi / kSegments;
        const float a1 = static_cast<float>(k + 1) * 2 * kPi / kSegments;
        const WorldCorner corners[] = {{at(inner, a0), colour, 0, 0},
                                       {at(outer, a0), colour, 0, 1},
                                       {at(outer, a1), colour, 1, 1},
                                       {at(inner, a1), colour, 1, 0}};
        // The texture's number shares one word with the flags, so it must keep to bits that the
        // flags leave free.
        DrawWorldPolygon(view, corners, EffectFlags::kRing | static_cast<uint32_t>(texture));
    }
}

// The impact's spark lines.

void CImpactSparkEffect::Start()
{
    const CBallState& ball = context.Ball();
    const BallSample* sample = SpeedSample(ball);
    // Leaves before `active` is set, so a ball with too few samples starts no sparks.
    if (!sample)
        return;
    for (Spark& spark : sparks) {
        spark.alive = true;
        spark.position = ball.position;
        // Each axis gets a whole number from -20 to 20 plus a tenth of the ball's velocity on it:
        // a velocity of 50 gives -15 to 25.
        for (int axis = 0; axis < 3; ++axis)
            spark.velocity[axis] = static_cast<float>(RandomBelow(41) - 20) + 0.1f * sample->velocity[axis];
        spark.length = 0.7f;
        // Lives run from 0.5 to 0.95 s, and slowing begins when 60% is left: a life of 0.5 s flies
        // freely for 0.2 s and slows over the last 0.3 s.
        spark.life = 0.5f + 0.05f * static_cast<float>(RandomBelow(10));
        spark.slowLife = 0.6f * spark.life;
    }
    count = static_cast<int>(sparks.size());
    active = true;
}

void CImpactSparkEffect::Update(float seconds)
{
    for (Spark& spark : sparks) {
        if (!spark.alive)
            continue;
        // The factor acts on a velocity that earlier updates have already cut, so the braking
        // compounds. With 0.15 s left of a `slowLife` of 0.3, this one step halves the speed.
        if (spark.life < spark.slowLife) {
            spark.velocity *= spark.life / spark.slowLife;
            spark.length *= 0.9f;
        }
        spark.position += spark.velocity * seconds;
        spark.life -= seconds;
        if (spark.life < 0) {
            spark.alive = false;
            --count;
        }
    }
    if (count <= 0)
        active = false;
}

void CImpactSparkEffect::Render(VRenderView& view)
{
    // The line runs from opaque white at the spark to clear at its tail. Dead sparks are skipped
    // one by one, so `active` needs no test here.
    for (const Spark& spark : sparks) {
        if (spark.alive)
            view.DrawLine3D(spark.position, 0xFFFFFFFF, spark.position + Backwards(spark.velocity) * spark.length,
                            0x00FFFFFF, 0);
    }
}

// Thrown grass.

CGrassEffect::CGrassEffect(int bladeCount, const Vec3& base) : blades(std::max(bladeCount, 0)), baseVelocity(base)
{
    // A negative blade count has already become 0 above; as a vector size it would turn into a
    // huge unsigned number.
    count = static_cast<int>(blades.size());
}

void CGrassEffect::Start()
{
    MakeSheet(64);
    const CBallState& ball = context.Ball();
    for (Blade& blade : blades) {
        blade.alive = true;
        // Blades leave from the ball's lowest point, not from its centre.
        blade.position = ball.position - Vec3{0, ball.radius, 0};
        blade.angle = RandomAngle();
        // From -2 pi to nearly 2 pi radians a second, so blades turn both ways, at about one turn
        // a second at most.
        blade.spin = (static_cast<float>(RandomBelow(1023)) / 1024 - 0.5f) * 4 * kPi;
        for (int axis = 0; axis < 3; ++axis) {
            const float base = baseVelocity[axis];
            // The spread is 20% of the base plus 3: a base of 10 gives 5 to 15, and a base of 0
            // still scatters from -3 to 3.
            blade.velocity[axis] = base + static_cast<float>(RandomBelow(1025) - 512) / 512 * (0.2f * base + 3);
        }
        blade.frame = RandomBelow(4);
        blade.alpha = 255;
    }
    active = true;
}

void CGrassEffect::Update(float seconds)
{
    IEffectWorld& world = context.World();
    bool anyAlive = false;
    for (Blade& blade : blades) {
        if (!blade.alive)
            continue;
        blade.alpha -= 255 * seconds / 1.5f;
        blade.velocity.y -= kGrassGravity * seconds;
        blade.position += blade.velocity * seconds;
        blade.angle += blade.spin * seconds;
        // Tested after the move, against the ground under the blade's new place. Blades that stay
        // in the air end by fading, after 1.5 s.
        if (blade.alpha < 0 || blade.position.y < world.GroundHeight(blade.position))
            blade.alive = false;
        anyAlive = anyAlive || blade.alive;
    }
    // With no blades at all, the first update ends the effect.
    active = anyAlive;
}

void CGrassEffect::Render(VRenderView& view)
{
    for (const Blade& blade : blades) {
        if (blade.alive)
            DrawSheet(sheet.get(), view, blade.position, 0.5f, AlphaColour(blade.alpha), blade.angle,
                      EffectFlags::kSoftSprite, blade.frame);
    }
}

// Bunker sand.

CBunkerSandEffect::CBunkerSandEffect(int puffCount, int grainCount)
    : puffs(std::max(puffCount, 0)), grains(std::max(grainCount, 0))
{
}

// The sound and the one-second timer start even when Spawn finds no speed sample; the effect then
// runs out its time without drawing.
void CBunkerSandEffect::Start()
{
    MakeBillboard();
    Spawn();
    timer = 1.0f;
    PlaySandCue(context);
    active = true;
}

// Refills both sets from the ball as it is now and leaves the timer alone, so another call throws
// the sand anew within the time that is left.
void CBunkerSandEffect::Spawn()
{
    const CBallState& ball = context.Ball();
    const BallSample* sample = SpeedSample(ball);
    spawned = sample != nullptr;
    if (!sample)
        return;
    // Puffs scatter by up to 12.5 on each axis around half the ball's velocity; grains, below, by
    // up to 20 around 0.6 of it.
    for (Puff& puff : puffs) {
        puff.position = ball.position;
        for (int axis = 0; axis < 3; ++axis)
            puff.velocity[axis] = static_cast<float>(RandomBelow(11) - 5) * 2.5f + 0.5f * sample->velocity[axis];
    }
    for (Grain& grain : grains) {
        grain.alive = true;
        grain.position = ball.position;
        for (int axis = 0; axis < 3; ++axis)
            grain.velocity[axis] = static_cast<float>(RandomBelow(41) - 20) + 0.6f * sample->velocity[axis];
        grain.length = 0.3f;
        grain.life = 1.0f + 0.05f * static_cast<float>(RandomBelow(10));
        grain.halfLife = 0.5f * grain.life;
    }
}

void CBunkerSandEffect::Update(float seconds)
{
    timer -= seconds;
    // Checked before anything moves. Grains live at least 1 s and the timer starts at 1 s, so the
    // timer ends them and none is retired on its own.
    if (timer < 0) {
        active = false;
        return;
    }
    if (!spawned)
        return;
    for (Puff& puff : puffs) {
        puff.velocity.y -= kPuffGravity * seconds;
        puff.position += puff.velocity * seconds;
    }
    for (Grain& grain : grains) {
        if (!grain.alive)
            continue;
        // Drag acts only on the horizontal axes, once per update; the height is left to gravity.
        grain.velocity.x *= 0.99f;
        grain.velocity.z *= 0.99f;
        grain.velocity.y -= kGrainGravity * seconds;
        grain.position += grain.velocity * seconds;
        grain.life -= seconds;
    }
}

void CBunkerSandEffect::Render(VRenderView& view)
{
    if (!spawned || !active)
        return;
    if (billboard) {
        // Puffs swell towards 40 units as they fade: with 0.75 s left they are 10 wide at alpha
        // 191.
        const float a = (1 - timer) * 40;
        billboard->SetRect(a, a, a / 2, 0);
        // The clamp keeps alpha within one byte, so the shift leaves the colour bits alone and no
        // negative float is converted to unsigned.
        billboard->SetColour(kSandColour | static_cast<uint32_t>(std::clamp(timer * 255, 0.0f, 255.0f)) << 24);
        for (const Puff& puff : puffs) {
            billboard->SetPosition(puff.position);
            billboard->Draw(view, EffectFlags::kSoftSprite, QuadFacing::Upright);
        }
    }
    for (Grain& grain : grains) {
        if (!grain.alive)
            continue;
        Vec3 streak = Backwards(grain.velocity) * grain.length;
        // Shortens per draw, not per second, which is why the loop takes grains it can change.
        // From 0.3 it takes 22 draws to pass below 0.1, where the length then stays.
        if (grain.length > 0.1f)
            grain.length *= 0.95f;
        // Over the second half of its life the streak shrinks towards nothing: 0.25 s left of a
        // `halfLife` of 0.5 halves it.
        if (grain.life < grain.halfLife)
            streak *= grain.life / grain.halfLife;
        view.DrawLine3D(grain.position, 0xFFA08000, grain.position + streak, 0x00A08000, 0);
    }
}

// A puff of bunker sand.

void CBunkerPuffEffect::Start()
{
    MakeBillboard();
    timer = 1.0f;
    position = context.Ball().position;
    PlaySandCue(context);
    active = true;
}

void CBunkerPuffEffect::Update(float seconds)
{
    // Dividing by `kDuration` brings the timer from 1 to 0 in 0.7 s. At 0.35 s it is 0.5, which
    // Render shows as a puff 10 wide at alpha 127.5.
    timer -= seconds / kDuration;
    if (timer < 0)
        active = false;
}

void CBunkerPuffEffect::Render(VRenderView& view)
{
    if (!billboard || !active)
        return;
    const float size = (1 - timer) * 20;
    billboard->SetRect(size, size, size / 2, 0);
    billboard->SetColour(AlphaColour(timer * 255));
    billboard->SetPosition(position);
    billboard->Draw(view, EffectFlags::kSoftSprite, QuadFacing::Upright);
}

// Dust.

CDustPuffEffect::CDustPuffEffect(int puffCount) : puffs(std::max(puffCount, 0))
{
    count = static_cast<int>(puffs.size());
}

void CDustPuffEffect::Start()
{
    MakeBillboard();
    // Half the ball's speed. The smaller of this and 1 is the first size and the larger the last,
    // so puffs do not shrink: ball speed 10 gives 1 to 5, ball speed 1 gives 0.5 to 1.
    const float speed = context.Ball().velocity.Length() * 0.5f;
    for (Puff& puff : puffs) {
        puff.position = position;
        // Between -45 and nearly 45 degrees.
        puff.rotation = 0.5f * kPi * (static_cast<float>(RandomBelow(128)) / 128 - 0.5f);
        puff.startSize = std::min(1.0f, speed);
        puff.endSize = std::max(1.0f, speed);
    }
    timer = 1.0f;
    active = true;
}

void CDustPuffEffect::Update(float seconds)
{
    timer -= seconds;
    if (timer < 0)
        active = false;
}

void CDustPuffEffect::Render(VRenderView& view)
{
    if (!billboard || !active)
        return;
    for (const Puff& puff : puffs) {
        const float d = puff.startSize + (puff.endSize - puff.startSize) * (1 - timer);
        billboard->SetRect(d, d, d / 2, d / 2);
        billboard->SetColour(AlphaColour(timer * 128));
        billboard->SetPosition(puff.position);
        // The turn is scaled by the time left, so each puff untwists to 0 while it fades.
        billboard->DrawRotated(view, puff.rotation * timer, EffectFlags::kSoftSprite);
    }
}

// Contact sparks.

void CContactSparkEffect::Start()
{
    MakeSheet(32);
    n = m_normal;
    // For a normal pointing straight up, (-n.z, 0, n.x) is almost zero and cannot be normalised,
    // so fixed axes are used. Otherwise that vector is level and at right angles to the normal: a
    // wall's (1, 0, 0) gives e = (0, 0, 1) and m = (0, 1, 0). The test expects a normal of unit
    // length.
    if (std::abs(n.y - 1) >= kTolerance) {
        e = Vec3{-n.z, 0, n.x}.Normalized();
        m = Vec3::Cross(e, n).Normalized();
    } else {
        e = {1, 0, 0};
        n = {0, 1, 0};
        m = {0, 0, 1};
    }
    const float speed = context.Ball().velocity.Length();
    scale = std::max(2.0f, 0.1f * speed);
    for (Spark& spark : sparks) {
        spark.position = position;
        const float length = RandomShare();
        const float angle = RandomAngle();
        const float r = RandomShare();
        // Up to 1 sideways but 2 to 5 along the normal, so each spark leaves the surface. At ball
        // speed 50 the scale is 5 and the push 10 to 25; below speed 20 the scale stays at 2.
        const Vec3 local{length * std::cos(angle), (1 - r) * 2 + r * 5, length * std::sin(angle)};
        spark.velocity = (e * local.x + n * local.y + m * local.z) * scale;
    }
    alpha = 255;
    size = std::clamp(0.01f * speed, 0.2f, 0.5f);
    active = true;
}

void CContactSparkEffect::Update(float seconds)
{
    // Fading from 255 takes about 2.7 s. The sparks share this alpha and so end together.
    alpha -= 96 * seconds;
    for (Spark& spark : sparks) {
        spark.velocity.y -= kSparkGravity * seconds;
        spark.position += spark.velocity * seconds;
    }
    if (alpha < 0)
        active = false;
}

void CContactSparkEffect::Render(VRenderView& view)
{
    if (!active)
        return;
    for (const Spark& spark : sparks)
        DrawSheet(sheet.get(), view, spark.position, size, AlphaColour(alpha), 0, EffectFlags::kRing, 7);
}

// Water drops and ripples.

CWaterDropEffect::CWaterDropEffect()
{
    // Without resources the billboard stays null: the drops still move and time out, but nothing
    // is drawn. The size is set once because it does not change.
    if (HasResources()) {
        billboard = Resources().CreateBillboard("w-drop.dds");
        if (billboard)
            billboard->SetRect(0.2f, 0.2f, 0.1f, 0.1f);
    }
}

CWaterDropEffect::~CWaterDropEffect() = default;

void CWaterDropEffect::Start()
{
    for (Drop& drop : drops) {
        drop.position = position;
        // Sideways speed stays just under 6 while upward speed runs from 10 to nearly 40, which
        // makes a tall, narrow splash.
        const float speed = static_cast<float>(RandomBelow(1023)) * 0.005859375f;
        const float angle = RandomAngle();
        const float r = RandomShare();
        drop.velocity = {speed * std::cos(angle), (1 - r) * 10 + r * 40, speed * std::sin(angle)};
    }
    alpha = 255;
    active = true;
}

void CWaterDropEffect::Update(float seconds)
{
    alpha -= seconds * 255 / kLife;
    if (alpha < 0) {
        active = false;
        return;
    }
    for (Drop& drop : drops) {
        drop.velocity.y -= kGrassGravity * seconds;
        drop.position += drop.velocity * seconds;
    }
}

void CWaterDropEffect::Render(VRenderView& view)
{
    if (!billboard || !active)
        return;
    billboard->SetColour(AlphaColour(alpha));
    for (const Drop& drop : drops) {
        billboard->SetPosition(drop.position);
        billboard->DrawRotated(view, 0, EffectFlags::kSoftSprite);
    }
}

CRippleEffect::CRippleEffect()
{
    // Each fade rate equals its start alpha, so a ring shows for one second. With the delays they
    // end after about 1.01, 1.2 and 1.5 s, the last together with the drops. A delay must be above
    // 0, because Update shows a ring only when its countdown runs out.
    rings = {{.startAlpha = 255, .fadeRate = 255, .growth = 15, .delay = 0.01f},
             {.startAlpha = 255, .fadeRate = 255, .growth = 17, .delay = 0.2f},
             {.startAlpha = 128, .fadeRate = 128, .growth = 19, .delay = 0.5f}};
}

void CRippleEffect::Start()
{
    for (Ring& ring : rings) {
        ring.visible = false;
        ring.size = 0;
        ring.alpha = ring.startAlpha;
        ring.countdown = ring.delay;
    }
    count = static_cast<int>(rings.size());
    // The drops need both values before their own Start, which scatters them from `position`.
    drops.context = context;
    drops.position = position;
    drops.Start();
    active = true;
}

void CRippleEffect::Update(float seconds)
{
    for (Ring& ring : rings) {
        // A finished ring keeps a countdown of 0 or less, so it stays hidden until Start resets
        // it.
        if (ring.countdown > 0) {
            ring.countdown -= seconds;
            // A countdown that lands on 0 has run out as well.
            if (ring.countdown <= 0)
                ring.visible = true;
        }
        if (!ring.visible)
            continue;
        ring.size += ring.growth * seconds;
        ring.alpha -= ring.fadeRate * seconds;
        if (ring.alpha < 0) {
            ring.visible = false;
            // The effect lasts until the last ring has faded, not the first.
            if (--count <= 0)
                active = false;
        }
    }
    drops.Update(seconds);
}

void CRippleEffect::Render(VRenderView& view)
{
    for (const Ring& ring : rings) {
        if (!ring.visible)
            continue;
        // `size` is the full width, so the corners lie half of it from the centre. They share one
        // height, and the ripple lies flat.
        const float h = ring.size / 2;
        const uint32_t colour = AlphaColour(ring.alpha);
        const WorldCorner corners[] = {{position + Vec3{-h, 0, -h}, colour, 0, 1},
                                       {position + Vec3{h, 0, -h}, colour, 1, 1},
                                       {position + Vec3{h, 0, h}, colour, 1, 0},
                                       {position + Vec3{-h, 0, h}, colour, 0, 0}};
        DrawWorldPolygon(view, corners, EffectFlags::kGlowQuad | static_cast<uint32_t>(texture));
    }
    drops.Render(view);
}
