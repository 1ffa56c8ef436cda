/*
 * Simulates and draws the light effects around the hole and ball: the pin's beam, bouncing coins,
 * particles drawn into a point, and sprites orbiting the ball. `Start` loads or resets, `Update`
 * advances the state, and `Render` draws from what `Update` left behind. The world, ball and round
 * are reached through `context`, which has to be filled before an effect starts; the beam also
 * reads `facts`. Stardust and comet share one particle ring, in which `cursor` names the next slot
 * to overwrite. Coins, vortex, stardust and comet clear `active` themselves when they finish,
 * while the beam stays on after a fade.
 */
#include "round/effects/hole_effects.h"

#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/render/render_view.h"
#include "engine/core/render/scene_light.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "round/effects/effect_flags.h"
#include "round/effects/effect_world.h"
#include "round/scene/model_actor.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_polygon.h"
#include "round/scene/world_scene.h"
#include "round/sim/ball_state.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstBeamPicture = 10;
constexpr const char* kShadowGroup = "coin";
constexpr uint32_t kShadowGroupFlags = 16;

float HorizontalDistance(const Vec3& a, const Vec3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

int LoadTexture(const std::string& name)
{
    // Handle 0 stands for no texture: it comes back when there is no resource manager, and
    // `ReleaseTexture` skips it.
    return HasResources() ? Resources().LoadTexture(name) : 0;
}

void ReleaseTexture(int handle)
{
    if (handle && HasResources())
        Resources().ReleaseTexture(handle);
}

void DrawFrame(VEffect* sheet, VRenderView& view, const Vec3& at, float width, float height, uint32_t colour,
               float rotation, uint32_t flags, int frame)
{
    if (!sheet)
        return;
    // The origin is half the size, which centres the sprite on `at`. Rectangle, position and
    // colour are set anew for each sprite because an effect draws all of its sprites through one
    // sheet.
    sheet->SetRect(width, height, width / 2, height / 2);
    sheet->SetPosition(at);
    sheet->SetColour(colour);
    sheet->Draw(view, rotation, flags, frame);
}

/// A tall quad between two heights, `halfWidth` to each side along `side`.
void DrawBeam(VRenderView& view, const Vec3& base, const Vec3& side, float from, float to, uint32_t bottomColour,
              uint32_t topColour, float vBottom, float vTop, uint32_t flags)
{
    // The corners run round the outline, the two lower ones and then the upper two in reverse, so
    // the quad does not cross itself. The picture spans the width once; the caller's v range
    // decides how often it repeats in height.
    const WorldCorner corners[] = {{base - side + Vec3{0, from, 0}, bottomColour, 0, vBottom},
                                   {base + side + Vec3{0, from, 0}, bottomColour, 1, vBottom},
                                   {base + side + Vec3{0, to, 0}, topColour, 1, vTop},
                                   {base - side + Vec3{0, to, 0}, topColour, 0, vTop}};
    DrawWorldPolygon(view, corners, flags);
}

} // namespace

void SetBallAlpha(const RoundDocument* round, uint8_t alpha)
{
    // Without a scene or a ball model this does nothing, so callers need not check for either.
    if (const CWorldScene* scene = CWorldScene::Of(round)) {
        if (VModel* ball = scene->FindModelValue("공"_ko))
            ball->SetAlpha(alpha);
    }
}

// The hole marker.

CHoleInEffect::~CHoleInEffect()
{
    for (int beam : beams)
        ReleaseTexture(beam);
    ReleaseTexture(scan);
}

void CHoleInEffect::Start()
{
    for (size_t i = 0; i < beams.size(); ++i) {
        // Releasing first lets `Start` run again without losing the old handles; on the first run
        // they are 0 and are skipped. The loop asks for pictures 10 to 14.
        ReleaseTexture(beams[i]);
        beams[i] = LoadTexture(FormatText("[hole_ef_nomal_%d.jpg", kFirstBeamPicture + static_cast<int>(i)));
    }
    ReleaseTexture(scan);
    scan = LoadTexture("hole_scr01.jpg");
    scroll = 0;
    fade = kNoFade;
    beamAlpha = scanAlpha = 255;
    active = true;
}

int CHoleInEffect::BeamIndex() const
{
    if (facts.zelBattleFlag)
        return 4;
    // At par 4, 3 strokes give 0, 4 give 1, 5 give 2, and 7 give 4, which is clamped to 3. The
    // result therefore stays within `beams` however far the score runs.
    return std::clamp(facts.strokes - facts.par + 1, 0, 3);
}

void CHoleInEffect::Update(float seconds)
{
    if (!active)
        return;
    const Vec3 camera = context.World().Camera().translation;
    // The width grows with the camera's distance, so a far beam does not shrink to a hairline: 300
    // units away it is at least 3 wide. Close up, ten ball radii are the lower limit.
    size = std::max(10 * context.Ball().radius, 0.01f * HorizontalDistance(camera, facts.pin));
    scroll -= 2 * seconds;
    if (fade == kFadingIn) {
        // Fades move by 20 per update, whatever the frame's length, starting from the current
        // alpha. From 0 to 255 takes 13 updates.
        beamAlpha = std::min(beamAlpha + 20, 255);
        scanAlpha = std::min(scanAlpha + 20, 255);
    } else if (fade == kFadingOut) {
        // Tested before the subtraction, so the step that brings both alphas to 0 also ends the
        // fade. From 255, twelve steps leave 15 and the thirteenth leaves 0. `active` stays set,
        // so a later fade-in can bring the beam back.
        const bool last = beamAlpha <= 20 && scanAlpha <= 20;
        beamAlpha = std::max(beamAlpha - 20, 0);
        scanAlpha = std::max(scanAlpha - 20, 0);
        if (last)
            fade = kNoFade;
    }
}

void CHoleInEffect::Render(VRenderView& view)
{
    if (!active || facts.overheadView)
        return;
    const Vec3 camera = context.World().Camera().translation;
    const Vec3 toPin = facts.pin - camera;
    // The direction to the pin, turned a quarter in the ground plane. Spanning the quads along it
    // makes them face the camera while they stay upright.
    const Vec3 side = Vec3{-toPin.z, 0, toPin.x}.Normalized();
    // The texture handle travels in the same word as the draw flags.
    const uint32_t beamFlags = EffectFlags::kSoftSprite | static_cast<uint32_t>(beams[BeamIndex()]);
    const float split = kLowerShare * kHeight;
    const uint32_t beam = AlphaColour(static_cast<float>(beamAlpha));
    const uint32_t clear = AlphaColour(0);
    // The beam is two stacked quads: up to 960 it keeps its full alpha, and from there to 1600 it
    // fades to nothing. Both must use the same `split`, or a gap or overlap would show.
    DrawBeam(view, facts.pin, side * (0.5f * size), 0, split, beam, beam, 1, 0, beamFlags);
    DrawBeam(view, facts.pin, side * (0.5f * size), split, kHeight, beam, clear, 1, 0, beamFlags);
    // From 320 units on, the scan lines are left out and the plain beam is all that is drawn.
    if (HorizontalDistance(camera, facts.pin) >= kScanReach)
        return;
    // Half a unit beyond the pin as seen from the camera, which keeps the scan quads from sharing
    // a plane with the beam.
    const Vec3 behind = facts.pin - (camera - facts.pin).Normalized() * 0.5f;
    const uint32_t scanFlags = EffectFlags::kGlowSprite | static_cast<uint32_t>(scan);
    const uint32_t scanColour = AlphaColour(static_cast<float>(scanAlpha));
    // The scan texture repeats 200 times along each quad and scrolls.
    DrawBeam(view, behind, side * (0.25f * size), 0, split, scanColour, scanColour, 200 + scroll, scroll, scanFlags);
    DrawBeam(view, behind, side * (0.25f * size), split, kHeight, scanColour, clear, 200 + scroll, scroll, scanFlags);
}

// Coins.

CCoinDropEffect::CCoinDropEffect(int coinCount, const Vec3& where) : coins(std::max(coinCount, 0))
{
    position = where;
    count = static_cast<int>(coins.size());
}

// A virtual call made in a destructor stays in this class, so this runs the `SetActive` below,
// which removes the shadow group.
CCoinDropEffect::~CCoinDropEffect()
{
    // The shadows must not keep the coins' models past their actors.
    if (active)
        SetActive(false);
}

void CCoinDropEffect::Start()
{
    timer = 1.0f;
    duration = 3.0f;
    MakeSheet(32);
    bounceSounds = 0;
    // Has to come before `SetActive`, which collects the shadow casters from the actors that
    // `Spawn` creates.
    Spawn();
    SetActive(true);
}

void CCoinDropEffect::Spawn()
{
    const int n = static_cast<int>(coins.size());
    for (int i = 0; i < n; ++i) {
        Coin& coin = coins[i];
        // Actors are made once and kept, so a second `Spawn` just throws the same coins again.
        // Without resources the coins still move but have no model.
        if (!coin.actor && HasResources())
            coin.actor = std::make_unique<CModelActor>("*pet coin.pet *shadow 0", context.round, context.sounds);
        coin.position = position;
        coin.yaw = static_cast<float>(RandomBelow(32)) * kPi / 16;
        float up = 0, outward = 0, angle = 0;
        if (i == 0) {
            up = 1.5f + static_cast<float>(RandomBelow(5) - 2) * 0.1f;
            outward = 0.3f;
            angle = 2 * kPi / static_cast<float>(RandomBelow(32) + 1);
        } else {
            up = 1.3f + static_cast<float>(RandomBelow(5) - 2) * 0.1f;
            outward = 0.25f + static_cast<float>(RandomBelow(51) - 25) * 0.005f;
            // The first coin goes up steeply in a random direction; the others share a full circle
            // evenly. With five coins, numbers 1 to 4 leave at 90, 180, 270 and 360 degrees. With
            // one coin this branch is not reached, so `n - 1` is never zero here.
            angle = static_cast<float>(i) * 2 * kPi / static_cast<float>(n - 1);
        }
        coin.velocity = {outward * std::cos(angle), up, outward * std::sin(angle)};
        // Kept apart from the velocity, which gravity changes: bounces are computed from this
        // launch speed and not from the speed of impact.
        coin.bounceSpeed = up;
    }
    for (size_t i = 0; i < sparkles.size(); ++i) {
        Sparkle& sparkle = sparkles[i];
        sparkle.alive = true;
        sparkle.position = position;
        const float speed = 1.3f + static_cast<float>(RandomBelow(5) - 2) * 0.02f;
        const float angle = static_cast<float>(i) * 2 * kPi / 49;
        sparkle.velocity = {speed * std::cos(angle), 2.0f + static_cast<float>(RandomBelow(21) - 10) * 0.05f,
                            speed * std::sin(angle)};
        sparkle.alpha = 255;
        sparkle.life = 0.5f + 0.05f * static_cast<float>(RandomBelow(10));
        // Fading starts once 80% of the life is left: a sparkle of 0.5 seconds begins to fade
        // after 0.1.
        sparkle.fadeLife = 0.8f * sparkle.life;
    }
}

void CCoinDropEffect::SetActive(bool on)
{
    active = on;
    CShadowManager* shadows = CShadowManager::Of(context.round);
    if (!shadows)
        return;
    if (!on) {
        shadows->RemoveGroup(kShadowGroup);
        return;
    }
    ShadowGroup* group = shadows->AddGroup(kShadowGroup, kShadowGroupFlags, "sun", SceneLight());
    if (!group)
        return;
    // Emptied before filling, so that the group holds the models of the current coins and no
    // earlier ones.
    group->ClearCasters();
    for (const Coin& coin : coins) {
        if (VModel* model = coin.actor ? coin.actor->GetModel() : nullptr)
            group->AppendCaster(model);
    }
}

void CCoinDropEffect::Update(float seconds)
{
    // `timer` is the share of the effect still left, from 1 to 0, and not a time in seconds. Below
    // zero the effect ends before anything moves, and its shadows go with it.
    timer -= seconds / duration;
    if (timer < 0) {
        SetActive(false);
        return;
    }
    IEffectWorld& world = context.World();
    // 1275 is five times 255, so the coins stay opaque until `timer` reaches 0.2 and fade over the
    // last fifth, 0.6 of the 3 seconds. At 0.1 the alpha is 127.
    const auto alpha = static_cast<uint8_t>(std::min(255, static_cast<int>(timer * 1275)));
    for (Coin& coin : coins) {
        coin.position += coin.velocity * (15 * seconds);
        coin.yaw += 15 * seconds;
        // Sideways speed loses 0.1 a second on each axis. A value within one step of zero becomes
        // exactly zero, as subtracting the step would push it past zero and make the coin creep
        // back and forth.
        const float slow = 0.1f * seconds;
        for (float* v : {&coin.velocity.x, &coin.velocity.z})
            *v = std::abs(*v) <= slow ? 0 : *v - std::copysign(slow, *v);
        coin.velocity.y -= 3 * seconds;
        const float ground = world.GroundHeight(coin.position);
        if (coin.position.y < ground) {
            // The limit is shared by all coins of the drop, so a large drop does not clatter on.
            if (bounceSounds < kMostBounceSounds) {
                ++bounceSounds;
                if (CWaveSoundTable* sounds = context.sounds)
                    sounds->PlayAt("zel_coin_drop", nullptr, kSoundOnce, {}, {}, 0.5f, 200);
            }
            // Each landing halves the rebound: a coin launched at 1.5 comes up at 0.75, then
            // 0.375. It is put back on the ground first, so that it does not count as below ground
            // again at once.
            coin.bounceSpeed *= 0.5f;
            coin.position.y = ground;
            coin.velocity.y = coin.bounceSpeed;
        }
        if (CModelActor* actor = coin.actor.get()) {
            if (VModel* model = actor->GetModel())
                model->SetAlpha(alpha);
            actor->SetPosition(coin.position);
            actor->SetRotation({0, coin.yaw, 0});
            actor->UpdateLighting();
            actor->Update(seconds);
        }
    }
    for (Sparkle& sparkle : sparkles) {
        if (!sparkle.alive)
            continue;
        // The factor is applied afresh in each update, so the losses multiply. With `fadeLife` 0.4
        // and 0.2 left, that update halves the alpha and cuts the velocity to 0.4 of itself.
        if (sparkle.life < sparkle.fadeLife) {
            sparkle.velocity *= 0.8f * sparkle.life / sparkle.fadeLife;
            sparkle.alpha *= sparkle.life / sparkle.fadeLife;
        }
        sparkle.position += sparkle.velocity * (7 * seconds);
        sparkle.life -= seconds;
        if (sparkle.life < 0)
            sparkle.alive = false;
    }
}

void CCoinDropEffect::Render(VRenderView& view)
{
    if (!active)
        return;
    for (const Coin& coin : coins) {
        if (coin.actor)
            coin.actor->Render();
    }
    for (const Sparkle& sparkle : sparkles) {
        if (sparkle.alive)
            DrawFrame(sheet.get(), view, sparkle.position, 0.3f, 0.3f, AlphaColour(sparkle.alpha), 0,
                      EffectFlags::kGlowSprite, 5);
    }
}

// The vortex into the hole.

CHoleVortexEffect::CHoleVortexEffect(int particleCount, const Vec3& centre, float turn)
    : particles(std::max(particleCount, 0)), turnAngle(turn)
{
    position = centre;
}

void CHoleVortexEffect::Start()
{
    MakeSheet(32);
    spawned = 0;
    // If nothing were travelling after a short first frame, the brightness, which begins at 1,
    // would drop below zero and end the effect at once.
    spawnTimer = 1; // the first update spawns at least one
    active = true;
}

void CHoleVortexEffect::Update(float seconds)
{
    const int n = static_cast<int>(particles.size());
    // Up to 35 a second, carried over between short frames.
    spawnTimer += seconds * 35;
    while (spawned < n && spawnTimer >= 1) {
        spawnTimer -= 1;
        Particle& p = particles[spawned++];
        // `n` is above zero here, since the loop needs `spawned < n`. Particles start 7.25 to 8.75
        // units out and as far above the centre.
        const float t = 2 * kPi * static_cast<float>(n) / static_cast<float>(RandomBelow(n) + 1);
        const float a = static_cast<float>(RandomBelow(31) - 15) * 0.05f + 8;
        const float b = static_cast<float>(RandomBelow(31) - 15) * 0.05f + 8;
        p.position = position + Vec3{a * std::cos(t), b, a * std::sin(t)};
        p.direction = (position - p.position).Normalized();
        p.alpha = 0;
        p.alive = true;
    }
    const float c = std::cos(turnAngle), s = std::sin(turnAngle);
    bool travelling = false;
    for (Particle& p : particles) {
        if (!p.alive)
            continue;
        p.alpha = std::min(p.alpha + 1000 * seconds, 255.0f);
        p.position += p.direction * (20 * seconds);
        const Vec3 offset = p.position - position;
        // Turns the offset about the vertical axis by the same angle in each update. Together with
        // the pull towards the centre this bends the path into a spiral, which is why the
        // direction is computed again below.
        p.position = position + Vec3{offset.x * c - offset.z * s, offset.y, offset.x * s + offset.z * c};
        // Multiplying by the direction's sign makes the test work from above and below. Falling
        // with y -0.7 to a centre at 10, a particle at 12 gives -7 <= -8.4, not there yet; at 9 it
        // gives -7 <= -6.3, arrived.
        if (position.y * p.direction.y <= p.position.y * p.direction.y) {
            p.alive = false;
            // Arrivals light up the centre in equal parts: with 30 particles each adds 8.5, about
            // 255 in all.
            brightness += 255.0f / static_cast<float>(std::max(n, 1));
        } else {
            travelling = true;
        }
        p.direction = (position - p.position).Normalized();
    }
    rotation -= 0.5f * kPi * seconds;
    // Once the last particle has arrived, the glow sinks by 400 a second, so a full one lasts
    // about 0.64 seconds before the effect ends.
    if (!travelling) {
        brightness -= 400 * seconds;
        if (brightness < 0)
            active = false;
    } else {
        level = std::max(level - 250 * seconds, 160.0f);
    }
}

void CHoleVortexEffect::Render(VRenderView& view)
{
    if (darkening && std::abs(level - appliedLevel) >= kTolerance) {
        appliedLevel = level;
        // The course's tints and the sky's would follow the level here; `darkening` stands for the document's
        // switch, which nothing in the round sets, so the course keeps its colours.
    }
    DrawFrame(sheet.get(), view, position, 1, 1, AlphaColour(brightness), rotation, EffectFlags::kOverlayGlow, 4);
    for (const Particle& p : particles) {
        if (p.alive)
            DrawFrame(sheet.get(), view, p.position, 0.5f, 0.5f, AlphaColour(p.alpha), 0, EffectFlags::kGlowSprite, 6);
    }
}

// Stardust and the comet.

CStardustEffect::CStardustEffect(int particleCount, float interval) : particles(particleCount)
{
    spawnInterval = interval;
}

void CStardustEffect::Start()
{
    MakeSheet(32);
    cursor = 0;
    intensity = 255;
    spawnTimer = 0;
    rotation = 0;
    for (Particle& p : particles)
        p.alive = false;
    active = true;
}

void CStardustEffect::SpawnOne(float radius, float alpha)
{
    // Fills the slot at `cursor` but does not advance it; that is left to the caller, which may
    // still need the index.
    const CBallState& ball = context.Ball();
    const Vec3 view = context.World().Camera().zAxis;
    const Vec3 k = Vec3::Cross(ball.velocity, view).Normalized();
    const auto jitter = [] {
        return Vec3{static_cast<float>(RandomBelow(1024) - 512) / 512,
                    static_cast<float>(RandomBelow(1024) - 512) / 512,
                    static_cast<float>(RandomBelow(1024) - 512) / 512};
    };
    Particle& p = particles[cursor];
    p.alive = true;
    p.radius = radius;
    p.angularSpeed = (static_cast<float>(RandomBelow(1023)) / 2048 + 0.5f) * kPi;
    // The two axes span the orbit. The random parts tilt and stretch them, so the particles circle
    // on differing ellipses instead of one ring. The centre is the ball's position at birth and
    // does not follow it, which leaves a trail.
    p.axisA = view + jitter() * 2;
    p.axisB = k + jitter() * 2;
    p.centre = ball.position;
    p.alpha = alpha;
    p.angle = static_cast<float>(RandomBelow(1023)) * kPi / 512;
    p.position = p.centre;
}

void CStardustEffect::Spawn()
{
    SpawnOne(context.Ball().radius, 1.0f);
}

bool CStardustEffect::Orbit(float seconds, int index)
{
    Particle& p = particles[index];
    if (!p.alive)
        return false;
    // The spin starts between a half and a whole pi a second and loses 2 a second, so a particle
    // that lives long enough slows, stops and turns back while its orbit widens.
    p.angularSpeed -= 2 * seconds;
    p.angle -= seconds * p.angularSpeed;
    p.position = p.centre + (p.axisA * std::cos(p.angle) + p.axisB * std::sin(p.angle)) * p.radius;
    p.radius += 2 * seconds;
    return true;
}

void CStardustEffect::StepParticle(float seconds, int index)
{
    if (!Orbit(seconds, index))
        return;
    Particle& p = particles[index];
    // Alpha runs from 1 to 0 here and lasts about 3.3 seconds. With the default 400 slots and 200
    // births a second, a slot is reused after about 2, usually before that.
    p.alpha -= 0.3f * seconds;
    if (p.alpha < 0)
        p.alive = false;
}

void CStardustEffect::FadeBall(float seconds, float rate)
{
    // Emission thins out with the intensity: at 200 or more the timer runs at full speed, at 100
    // at half.
    spawnTimer += std::min(seconds, seconds * intensity * 0.005f);
    // Clamped at zero, which keeps the ball's alpha below within a byte. At 127 a second, 255
    // lasts about two seconds.
    intensity = std::max(intensity - rate * seconds, 0.0f);
    SetBallAlpha(context.round, static_cast<uint8_t>(255 - static_cast<int>(intensity)));
    if (intensity < kTolerance) {
        active = false;
        SetBallAlpha(context.round, 255);
    }
}

void CStardustEffect::Update(float seconds)
{
    if (context.Ball().velocity.y >= -1.0f)
        spawnTimer += seconds;
    else
        FadeBall(seconds, 127);
    for (int i = 0; i < static_cast<int>(particles.size()); ++i)
        StepParticle(seconds, i);
    if (spawnTimer > spawnInterval) {
        // A frame longer than the interval owes several emissions. With interval 0.01, a frame of
        // 0.03 and the timer at 0.035, three are made and 0.005 is carried over.
        const bool catchUp = seconds > spawnInterval;
        const int emissions = catchUp ? static_cast<int>(spawnTimer / spawnInterval) : 1;
        spawnTimer -= static_cast<float>(emissions) * spawnInterval;
        for (int k = emissions; k >= 1; --k) {
            for (int twice = 0; twice < 2; ++twice) {
                Spawn();
                // Ages the newborn pair so that a long frame does not leave a clump: in the
                // example above the pairs advance by 0.035, 0.025 and 0.015. It has to happen
                // before `cursor` moves on.
                if (catchUp)
                    StepParticle(spawnTimer + spawnInterval * static_cast<float>(k), cursor);
                cursor = (cursor + 1) % static_cast<int>(particles.size());
            }
        }
    }
    rotation -= 6 * kPi * seconds;
}

void CStardustEffect::Render(VRenderView& view)
{
    if (!active)
        return;
    const uint32_t colour = AlphaColour(intensity);
    DrawFrame(sheet.get(), view, context.Ball().position, 1, 1, colour, rotation, EffectFlags::kGlowSprite, 4);
    for (const Particle& p : particles) {
        if (!p.alive)
            continue;
        // Alpha sets the size and not the colour, so stars shrink away while all share the
        // effect's intensity.
        const float f = 0.6f * p.alpha;
        DrawFrame(sheet.get(), view, p.position, f, f, colour, 0, EffectFlags::kGlowSprite, 5);
    }
}

CCometEffect::CCometEffect() : CStardustEffect(60, 0.1f) {}

void CCometEffect::Spawn()
{
    for (int i = 0; i < 4; ++i) {
        // Alpha is on a scale of 0 to 255 here, against 0 to 1 for stardust, because the comet's
        // `Render` uses it as a colour. `Spawn` also moves the cursor itself, so stardust's
        // emission loop, which moves it too, does not suit it.
        SpawnOne(4 * context.Ball().radius, 255);
        cursor = (cursor + 1) % static_cast<int>(particles.size());
    }
}

void CCometEffect::StepParticle(float seconds, int index)
{
    // Particles live until their slot is reused.
    if (Orbit(seconds, index))
        particles[index].alpha = std::max(particles[index].alpha - 100 * seconds, 0.0f);
}

void CCometEffect::Update(float seconds)
{
    if (context.Ball().velocity.y >= 0)
        spawnTimer += seconds;
    else
        FadeBall(seconds, 150);
    // One burst of four per update at most. At one every 0.1 seconds, the 60 slots come round
    // after 1.5 seconds.
    if (spawnTimer > spawnInterval) {
        spawnTimer -= spawnInterval;
        Spawn();
    }
    rotation -= 6 * kPi * seconds;
    for (int i = 0; i < static_cast<int>(particles.size()); ++i)
        StepParticle(seconds, i);
}

void CCometEffect::Render(VRenderView& view)
{
    if (!active)
        return;
    const uint32_t colour = AlphaColour(intensity);
    DrawFrame(sheet.get(), view, context.Ball().position, 2, 2, colour, rotation, EffectFlags::kOverlayGlowTranslucent,
              5);
    for (const Particle& p : particles) {
        if (p.alive)
            DrawFrame(sheet.get(), view, p.position, 0.5f, 0.5f, colour & AlphaColour(p.alpha), 0,
                      EffectFlags::kOverlayGlow, 6);
    }
}
