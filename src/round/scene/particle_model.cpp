/*
 * Wraps a model actor as a particle's model, handed out by the factory only once its model has
 * loaded, so that the per-frame update may use the model pointer without a test.
 */
#include "round/scene/particle_model.h"

#include "engine/model/model.h"
#include "round/scene/model_actor.h"

namespace {

class CParticleModelActor final : public IParticleModel {
public:
    CParticleModelActor(std::string_view options, bool lit) : m_actor(options, true), m_lit(lit)
    {
        if (VModel* model = m_actor.GetModel(); model && !model->Motions().empty())
            m_actor.PlayMotion(model->Motions().front().name, false);
    }

    bool Loaded() const { return m_actor.GetModel() != nullptr; }

    void Update(const Pose& pose, float seconds) override
    {
        m_actor.SetPosition(pose.position);
        // The order matters: the rotation discards an earlier scale, and the pose's frame turns
        // the axes just set, so the scale comes last.
        m_actor.SetRotation(pose.angles);
        m_actor.ApplyRotation(pose.frame);
        m_actor.SetScale(pose.scale);
        m_actor.GetModel()->SetAlpha(pose.alpha);
        if (m_lit)
            m_actor.UpdateLighting();
        m_actor.Update(seconds);
    }

    void Render() override { m_actor.Render(); }

private:
    CModelActor m_actor;
    bool m_lit;
};

} // namespace

std::unique_ptr<IParticleModel> MakeParticleModel(std::string_view options, bool lit)
{
    auto model = std::make_unique<CParticleModelActor>(options, lit);
    if (!model->Loaded())
        return nullptr;
    return model;
}
