/*
 * Turns the round's messages into visible effects. `OnMessage` finds the handler for a code; most
 * handlers build an effect, place it at the ball or pin and pass it to `Add`, which supplies the
 * shared context and hands it to the effect list. Named emitters are kept apart in a map and
 * switched on and off by name. The hole marker is created with the actor and afterwards just
 * faded, shown or hidden. `Update` steps emitters and effects, and the world scene draws them
 * through the entry made in `OnInit`, so the list exists from there until `OnRelease`.
 */
#include "round/effects/particle_effect.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/effects/contact_effects.h"
#include "round/effects/effect_world.h"
#include "round/effects/hole_effects.h"
#include "round/scene/world_scene.h"
#include "round/scoring/round_seats.h"
#include "round/sim/ball_state.h"
#include "round/sim/round_world.h"
#include "round/sim/wind.h"
#include "task/actor_registry.h"
#include "task/session_query.h"
#include "task/task.h"

REGISTER_ACTOR(CParticleEffect);

namespace {

bool EffectsSwitchedOff(const COptions* options)
{
    // Without an options object this and `FullEffects` are both false: messages are handled, but
    // the extras of the highest level are left out.
    return options && options->GetEffectLevel() == kQualityLow;
}

bool FullEffects(const COptions* options)
{
    return options && options->GetEffectLevel() == kQualityHigh;
}

} // namespace

// Searched from the top, and the first match wins. The four marker codes share a handler, which
// looks at the code again. A code that is not listed is ignored.
const CParticleEffect::Handler CParticleEffect::kHandlers[] = {
    {EM_SHOCKWAVE, &CParticleEffect::OnShockwave},
    {EM_IMPACT_SPARKS, &CParticleEffect::OnImpactSparks},
    {EM_GRASS, &CParticleEffect::OnGrass},
    {EM_BUNKER_SAND, &CParticleEffect::OnBunkerSand},
    {EM_BUNKER_PUFF, &CParticleEffect::OnBunkerPuff},
    {EM_EMITTER, &CParticleEffect::OnEmitter},
    {EM_DUST, &CParticleEffect::OnDust},
    {EM_CONTACT_SPARKS, &CParticleEffect::OnContactSparks},
    {EM_STOP_EMITTER, &CParticleEffect::OnStopEmitter},
    {EM_RIPPLE, &CParticleEffect::OnRipple},
    {EM_CLEAR, &CParticleEffect::OnClear},
    {EM_MARKER_FADE_IN, &CParticleEffect::OnMarker},
    {EM_MARKER_FADE_OUT, &CParticleEffect::OnMarker},
    {EM_MARKER_SHOW, &CParticleEffect::OnMarker},
    {EM_MARKER_HIDE, &CParticleEffect::OnMarker},
    {EM_COINS, &CParticleEffect::OnCoins},
    {EM_VORTEX, &CParticleEffect::OnVortex},
    {EM_END_DARKENING, &CParticleEffect::OnEndDarkening},
    {EM_STARDUST, &CParticleEffect::OnStardust},
    {EM_COMET, &CParticleEffect::OnComet},
};

CParticleEffect::CParticleEffect() = default;

CParticleEffect::~CParticleEffect() = default;

Vec3 CParticleEffect::Pin() const
{
    // Without a round or a current hole the pin is the origin, so callers always get a usable
    // position.
    RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? round->CurrentHole() : nullptr;
    return hole ? hole->pinPosition : Vec3{};
}

void CParticleEffect::OnInit()
{
    TakeRoundOf(GetDocument());
    context.round = FindRound();
    context.sounds = Services().sounds;
    // A ball that was set in the context beforehand is kept; otherwise the round world's own ball
    // is used.
    if (RoundWorld* world = FindWorld(); world && !context.ball)
        context.ball = &world->ball;
    m_effects = std::make_unique<CRoundEffectList>();
    auto marker = std::make_unique<CHoleInEffect>();
    // The marker receives a copy of the context, so the fields above must be filled in first.
    marker->context = context;
    // A borrowed pointer, taken before ownership moves to the list. If the list refuses the marker
    // it is cleared again, and the code that uses it checks for null.
    m_holeMarker = marker.get();
    if (!m_effects->Add(std::move(marker), nullptr, true))
        m_holeMarker = nullptr;
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->AddModel(SceneDrawClass::kLateEffect, nullptr, this, "이펙트"_ko);
}

void CParticleEffect::OnStart(CTask&)
{
    ClearEmitters();
}

void CParticleEffect::OnRelease()
{
    // Switches off the scene entry that `OnInit` added under the same name, before the effects it
    // draws are gone.
    if (CWorldScene* scene = CWorldScene::Of(FindRound()))
        scene->SetModelFlag("이펙트"_ko, false);
    // Cleared before the list, which owns the marker, is destroyed. Coin drops still running look
    // up their shadow group through the round when they are destroyed, so the round has to outlive
    // this step.
    m_holeMarker = nullptr;
    m_effects.reset();
    ClearEmitters();
}

void CParticleEffect::UpdateHoleFacts()
{
    if (!m_holeMarker)
        return;
    // Written in place: if the round, hole or player cannot be found, the marker keeps the last
    // values it was given.
    HoleEffectFacts& facts = m_holeMarker->facts;
    RoundDocument* round = FindRound();
    const HoleEntry* hole = round ? round->CurrentHole() : nullptr;
    if (!round || !hole)
        return;
    facts.pin = hole->pinPosition;
    facts.par = hole->par;
    facts.overheadView = (round->stateBits & RS_TOP_VIEW) != 0;
    // The Zel battle's fifth beam waits for a byte of the document that nothing names, so the marker always shows the
    // own standing.
    const size_t index = static_cast<size_t>(round->holeNumber - 1);
    // The own player's strokes on the hole, in a match his side's; offline the own player is the current one.
    const CGameInfo* game = FindGame();
    const PlayerRoundRecord* own =
        round->GetPlayer(game ? LocalPlayerSlot(*game, *round, IsOnlineSession(*game)) : round->currentSlot);
    if (!own || index >= own->holeStrokes.size())
        return;
    if (round->gameMode == GameMode::Match) {
        // In a match the side's strokes count, not the player's own. If the side has no record,
        // the previous count stays.
        if (const PlayerInfoRecord* side = round->GetPlayerInfo(own->team); side)
            facts.strokes = side->holeStrokes[index].GetInt();
    } else {
        facts.strokes = own->holeStrokes[index].GetInt();
    }
}

void CParticleEffect::Update(float seconds)
{
    const IShotWind* wind = &World().wind;
    // Stopped emitters are stepped too, since stopping clears a flag and leaves them in the map.
    for (auto& [name, emitter] : m_emitters)
        emitter->Update(seconds, wind);
    // Comes before the effects' update, so the marker sizes itself by this frame's pin and not the
    // last one's.
    UpdateHoleFacts();
    if (m_effects)
        m_effects->Update(seconds);
}

void CParticleEffect::Draw()
{
    if (VRenderView* view = GetAppState().mainView)
        DrawInto(*view);
}

void CParticleEffect::DrawInto(VRenderView& view)
{
    for (auto& [name, emitter] : m_emitters)
        emitter->Draw(view);
    if (m_effects)
        m_effects->Draw(view);
}

CEftEmitter* CParticleEffect::FindEmitter(std::string_view name) const
{
    // The map is keyed by `std::string`, hence the copy. A missing name gives null and adds no
    // entry, unlike the lookup in `OnEmitter`.
    const auto found = m_emitters.find(std::string(name));
    return found == m_emitters.end() ? nullptr : found->second.get();
}

void CParticleEffect::OnMessage(const ActorMessage& message)
{
    // At the lowest effect level every message is dropped, those for the marker included. Effects
    // that are already running are still updated and drawn.
    if (EffectsSwitchedOff(Services().options))
        return;
    for (const Handler& handler : kHandlers) {
        if (handler.code == message.code) {
            (this->*handler.handle)(message);
            return;
        }
    }
}

bool CParticleEffect::Add(std::unique_ptr<CRoundEffect> effect, const char* textureName)
{
    // The list is missing before `OnInit` and after `OnRelease`; the effect is then destroyed on
    // return, as it was passed by value.
    if (!m_effects)
        return false;
    // Must precede the hand-over: effects reach the ball, world and round through the context, and
    // coins need it as soon as they start.
    effect->context = context;
    return m_effects->Add(std::move(effect), textureName, false);
}

void CParticleEffect::OnShockwave(const ActorMessage&)
{
    Add(std::make_unique<CShockwaveEffect>(), "파워샷"_ko);
}

void CParticleEffect::OnImpactSparks(const ActorMessage&)
{
    Add(std::make_unique<CImpactSparkEffect>(), nullptr);
}

void CParticleEffect::OnGrass(const ActorMessage& message)
{
    const auto [count, base] = Unpack<EM_GRASS>(message);
    Add(std::make_unique<CGrassEffect>(count, base ? *base : Vec3{}), "잔디"_ko);
}

void CParticleEffect::OnBunkerSand(const ActorMessage&)
{
    Add(std::make_unique<CBunkerSandEffect>(4, 100), "벙커"_ko);
}

void CParticleEffect::OnBunkerPuff(const ActorMessage&)
{
    Add(std::make_unique<CBunkerPuffEffect>(), "벙커"_ko);
}

void CParticleEffect::OnEmitter(const ActorMessage& message)
{
    const auto [name, placement] = Unpack<EM_EMITTER>(message);
    if (name.empty() || !placement)
        return;
    // One emitter exists per name. The first message loads it, and later ones move and restart the
    // same one instead of adding a second.
    std::unique_ptr<CEftEmitter>& emitter = m_emitters[std::string(name)];
    if (!emitter)
        emitter = CEftEmitter::Load(name);
    lastPlacement = *placement;
    emitter->active = true;
    emitter->position = placement->position;
    emitter->floorHeight = placement->floorHeight;
    // A duration of zero or less means none was given, and the emitter keeps the one it has.
    if (placement->duration > 0)
        emitter->duration = placement->duration;
}

void CParticleEffect::OnDust(const ActorMessage&)
{
    auto dust = std::make_unique<CDustPuffEffect>(1);
    const CBallState& ball = context.Ball();
    // One radius below the ball's centre, where it touches level ground.
    dust->position = ball.position - Vec3{0, ball.radius, 0};
    Add(std::move(dust), "먼지"_ko);
}

void CParticleEffect::OnContactSparks(const ActorMessage& message)
{
    const auto [index] = Unpack<EM_CONTACT_SPARKS>(message);
    const CBallState& ball = context.Ball();
    const BallSample* sample = ball.GetSample(index);
    if (!sample)
        return;
    auto sparks = std::make_unique<CContactSparkEffect>();
    sparks->SetDirection(sample->normal);
    // Moves from the ball's centre to the point of contact, against the surface normal. With the
    // normal straight up, a centre at 5.2 and a radius of 0.2, the sparks start at height 5.
    sparks->position = sample->position - sample->normal * ball.radius;
    Add(std::move(sparks), "입자"_ko);
}

void CParticleEffect::OnStopEmitter(const ActorMessage& message)
{
    const auto [name] = Unpack<EM_STOP_EMITTER>(message);
    if (!name) {
        // No name stops all emitters; an unknown name does nothing. The emitters stay loaded, so a
        // later start needs no file access.
        for (auto& [key, emitter] : m_emitters)
            emitter->active = false;
    } else if (CEftEmitter* emitter = FindEmitter(*name)) {
        emitter->active = false;
    }
}

void CParticleEffect::OnRipple(const ActorMessage&)
{
    auto ripple = std::make_unique<CRippleEffect>();
    const CBallState& ball = context.Ball();
    const float ground = context.World().GroundHeight(ball.position);
    // Takes its height from the ground and not from the ball, which may already be below or above
    // it.
    ripple->position = {ball.position.x, ground + ball.radius, ball.position.z};
    Add(std::move(ripple), "파문"_ko);
}

void CParticleEffect::OnClear(const ActorMessage&)
{
    if (m_effects)
        m_effects->ClearTransient();
}

void CParticleEffect::OnMarker(const ActorMessage& message)
{
    if (!m_holeMarker)
        return;
    // Fading just sets a state that the marker's own `Update` works off, and that does nothing
    // while the marker is inactive. Fading out leaves it active at alpha 0; hiding switches it off
    // whatever its alpha.
    switch (message.code) {
    case EM_MARKER_FADE_IN: m_holeMarker->fade = CHoleInEffect::kFadingIn; break;
    case EM_MARKER_FADE_OUT: m_holeMarker->fade = CHoleInEffect::kFadingOut; break;
    case EM_MARKER_SHOW: m_holeMarker->SetActive(true); break;
    case EM_MARKER_HIDE: m_holeMarker->SetActive(false); break;
    default: break;
    }
}

void CParticleEffect::OnCoins(const ActorMessage& message)
{
    const auto [coins, atBall] = Unpack<EM_COINS>(message);
    // Evaluated once, so the coins start from where the ball was at the message even if it moves
    // on.
    const Vec3 where = atBall ? context.Ball().position : Pin();
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->PlayAt("zel_coin_emit");
    Add(std::make_unique<CCoinDropEffect>(coins, where), "홀컵"_ko);
}

void CParticleEffect::OnVortex(const ActorMessage& message)
{
    const auto [atBall, turn] = Unpack<EM_VORTEX>(message);
    const Vec3 where = atBall ? context.Ball().position : Pin();
    // With every effect on, the vortex darkens a scene without fog.
    if (FullEffects(Services().options))
        if (CWorldScene* scene = CWorldScene::Of(FindRound()))
            scene->SetFogEnabled(false);
    // `turn` is scaled to radians per update: 1 gives 0.1, nearly 6 degrees each time. The sign
    // decides which way the spiral winds.
    auto vortex = std::make_unique<CHoleVortexEffect>(30, where, turn * 0.1f);
    // The background actor is looked up just when this actor has a task; otherwise `background`
    // stays null.
    if (GetTask())
        vortex->background = FindActor("GolfBg");
    Add(std::move(vortex), "홀컵"_ko);
}

void CParticleEffect::OnEndDarkening(const ActorMessage&)
{
    // The end of a darkening brings the fog, the sky's white and the course's tints back only while the document's
    // darkening switch is on, and nothing in the round sets that switch: a vortex never darkens, so there is nothing
    // to undo. The fog that the vortex switched off comes back with the next hole's fog.
}

void CParticleEffect::OnStardust(const ActorMessage&)
{
    // The ball disappears at once and the light takes its place. The effect itself brings the ball
    // back as it fades on the way down.
    SetBallAlpha(FindRound(), 0);
    Add(std::make_unique<CStardustEffect>(), "홀컵"_ko);
}

void CParticleEffect::OnComet(const ActorMessage&)
{
    // Hidden as for stardust, but the comet starts to give the ball back as soon as it falls at
    // all, and at a faster rate.
    SetBallAlpha(FindRound(), 0);
    Add(std::make_unique<CCometEffect>(), "홀컵"_ko);
}
