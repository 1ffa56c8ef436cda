// The particles' view of a round: the round's camera, the course's ground under a point and model particles as model
// actors that the course's sun lights. The golf task makes one for its round and lends it to the effect manager's
// particles for the round's life (`CParticleManager::SetWorld`).
#pragma once

#include "particles/particle_world.h"

class CWaveSoundTable;
class RoundDocument;

class CRoundParticleWorld : public IParticleWorld {
public:
    /// The round's course gives the ground and its models are the round's; without a round there is no ground.
    /// The models that the particles make play their sounds on `sounds`, none without.
    CRoundParticleWorld(RoundDocument* round, CWaveSoundTable* sounds) : m_round(round), m_sounds(sounds) {}

    Matrix43 GetCamera() const override;
    std::optional<float> GetGroundHeight(const Vec3& above) const override;
    std::unique_ptr<IParticleModel> CreateModel(std::string_view options, bool lit) override;

private:
    RoundDocument* m_round;
    CWaveSoundTable* m_sounds;
};
