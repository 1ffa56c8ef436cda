// Poses the models of a hole's moving objects for the collision world, with the models' own motions, and reads the
// keys of their timelines. A mover's collision meshes are its model's meshes in the order of the model's frames, as
// MakeCollisionSource gives them.
#pragma once

#include "round/sim/movers.h"

#include <vector>

class VModel;

class CMoverPoser final : public IMoverPoser {
public:
    /// The model of the hole data's object row; null for none.
    void SetModel(int row, VModel* model);
    void Clear() { m_models.clear(); }

    void PoseMover(int row, bool animated, float animationTime, const Matrix43& world,
                   std::span<Matrix43> meshFrames) override;
    void ForEachKey(int row, int first, int last, const std::function<void(std::string_view)>& visit) override;

private:
    VModel* ModelOf(int row) const;

    std::vector<VModel*> m_models;
};
