/*
 * Adds anchors, lighting and uneven ground to the particle manager. Play creates an object, makes
 * it live and gives it its anchor; UpdateAnchors later copies each anchor's position into its
 * object. GroundTest replaces the level ground with the heights that the world reports.
 */
#include "particles/sprite_sequence.h"

#include "particles/effect_instance.h"
#include "particles/emitter/particle_emitter.h"

namespace {

/// One letter, a dot and the extension.
constexpr size_t kShortestFileName = 5;

/// A definition that puts its ground further off than this wants none.
constexpr float kFurthestGround = 99;

} // namespace

template <class Visit>
void CSpriteSequence::ForEachObject(Visit visit)
{
    for (const std::shared_ptr<CEffectInstance>& effect : LiveEffects())
        visit(*effect);
    for (const std::shared_ptr<CParticleEmitter>& emitter : LiveEmitters())
        visit(*emitter);
}

FxHandle CSpriteSequence::Play(const FxAnchor& anchor, std::string_view file, bool transient,
                               const ScriptVarTable* variables)
{
    if (file.size() < kShortestFileName)
        return {};

    std::shared_ptr<FxObject> object;
    // Any other ending is taken for a sequence.
    if (EndsWithNoCase(file, "spr")) {
        if (const std::shared_ptr<CParticleEmitter> emitter = CreateEmitter(file, variables)) {
            AddEmitter(emitter);
            object = emitter;
        }
    } else if (const std::shared_ptr<CEffectInstance> effect = CreateEffect(file, variables)) {
        AddEffect(effect);
        object = effect;
    }
    if (object) {
        object->anchor = anchor;
        object->transient = transient;
    }
    // Becomes a weak handle, empty if creation failed; the manager's list is what keeps the object
    // alive.
    return object;
}

void CSpriteSequence::Stop(const FxHandle& handle)
{
    // The handle may be to either kind, and the call for the other kind finds nothing. A sequence
    // takes its emitters with it.
    RemoveEffect(handle, true);
    RemoveEmitter(handle);
}

void CSpriteSequence::SetScreenPoint(Vec2 point)
{
    ForEachObject([point](FxObject& object) { object.anchor.screenPoint = point; });
}

void CSpriteSequence::ApplyColorSet(const VLight& sun)
{
    for (const std::shared_ptr<CParticleEmitter>& emitter : LiveEmitters())
        emitter->SetLighting(sun);
}

void CSpriteSequence::UpdateAnchors()
{
    // An anchor without a position leaves the object where it is.
    ForEachObject([](FxObject& object) { object.position = object.anchor.GetPosition().value_or(object.position); });
}

bool CSpriteSequence::GroundTest(const Vec3& from, const Vec3& to, float& height, float margin) const
{
    // Tested before the world is asked, and on either side of zero.
    if (std::abs(height) > kFurthestGround)
        return false;
    const IParticleWorld& world = World();
    // Must be read before height is overwritten, as height is the fallback for both ends.
    const float groundBefore = world.GetGroundHeight(from).value_or(height);
    height = world.GetGroundHeight(to).value_or(height);
    // Each end is measured from its own ground: a level move at 1 over ground rising from 0 to 2
    // is passed as 1 and -1.
    return TouchesGround(from.y - groundBefore, to.y - height, margin);
}
