/*
 * Answers what particles ask of the round: where the camera is, how high the ground lies under a
 * point, and what model stands for a particle. A model particle is a model actor behind a thin
 * adapter, which copies the particle's pose onto the actor at each update and leaves the drawing
 * to it.
 */
#include "round/effects/round_particle_world.h"

#include "engine/model/model.h"
#include "round/data/round_document.h"
#include "round/data/scene_camera.h"
#include "round/scene/model_actor.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

namespace {

class CActorParticleModel : public IParticleModel {
public:
    CActorParticleModel(std::unique_ptr<CModelActor> actor, bool lit) : m_actor(std::move(actor)), m_lit(lit) {}

    void Update(const Pose& pose, float seconds) override
    {
        m_actor->SetPosition(pose.position);
        m_actor->SetRotation(pose.angles);
        m_actor->ApplyRotation(pose.frame);
        m_actor->SetScale(pose.scale);
        if (VModel* model = m_actor->GetModel())
            model->SetAlpha(pose.alpha);
        // The pose is set first, so that the lighting and the actor's own step work from this
        // frame's position.
        if (m_lit)
            m_actor->UpdateLighting();
        m_actor->Update(seconds);
    }

    void Render() override { m_actor->Render(); }

private:
    std::unique_ptr<CModelActor> m_actor;
    bool m_lit;
};

} // namespace

Matrix43 CRoundParticleWorld::GetCamera() const
{
    return SceneCamera();
}

std::optional<float> CRoundParticleWorld::GetGroundHeight(const Vec3& above) const
{
    if (!m_round || !m_round->world)
        return std::nullopt;
    // Still -1 after the query when no triangle was found, which tells missing ground from ground
    // at height 0.
    int triangle = -1;
    const Vec3 ground = m_round->world->collision.GetGroundHeight(above.x, above.y, above.z, false, &triangle);
    if (triangle == -1)
        return std::nullopt;
    return ground.y;
}

std::unique_ptr<IParticleModel> CRoundParticleWorld::CreateModel(std::string_view options, bool lit)
{
    auto actor = std::make_unique<CModelActor>(options, m_round, m_sounds);
    if (!actor->GetModel())
        return nullptr;
    if (const auto motions = actor->GetModel()->Motions(); !motions.empty())
        actor->PlayMotion(motions.front().name, false);
    return std::make_unique<CActorParticleModel>(std::move(actor), lit);
}
