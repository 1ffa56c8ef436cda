// The model that a particle of a "*pet" source shows, as a model actor: what the round's particle world answers to
// IParticleWorld::CreateModel.
#pragma once

#include "particles/particle_world.h"

#include <memory>
#include <string_view>

/// Null when the options name no model that loads. It plays the model's first motion from the start.
std::unique_ptr<IParticleModel> MakeParticleModel(std::string_view options, bool lit);
