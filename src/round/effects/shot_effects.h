// The special shots' effects: small objects that the scene effect manager keeps and updates each frame, each steering
// a few sequences along with the ball or a running character: the Cobra's trail and ground glow, the Tomahawk's
// rise, fall and landing, the power spin, the shot impact, the twist of a launcher, and the dust or splash under a
// running character. Each maker adds its object to the manager and returns its id.
#pragma once

#include "base/math/vec3.h"

#include <memory>

class CBallState;
class CFxManager;
class CWaveSoundTable;
class IEffectWorld;

/// What a running character shows its run effect: its place and speed, kept up to date by the character. When the
/// character stops or is released it ends the shared value, and the effect ends with it.
struct RunSubject {
    Vec3 position;
    Vec3 velocity;
};

/// Without a world the game's is used.
int CreateRunEffect(CFxManager& fx, std::weak_ptr<const RunSubject> subject, IEffectWorld* world = nullptr);
int CreateCobraEffect(CFxManager& fx, const CBallState& ball, IEffectWorld* world = nullptr);
/// Its landing plays its cue on `sounds`, none without.
int CreateTomahawkEffect(CFxManager& fx, const CBallState& ball, CWaveSoundTable* sounds);
int CreatePowerSpinEffect(CFxManager& fx, const CBallState& ball, IEffectWorld* world = nullptr);
int CreateShotImpactEffect(CFxManager& fx, const CBallState& ball, IEffectWorld* world = nullptr);
/// Clears the manager's transient effects first.
int CreateTwistEffect(CFxManager& fx, const CBallState& ball);
