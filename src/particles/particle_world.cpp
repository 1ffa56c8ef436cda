#include "particles/particle_world.h"

#include "app/app_state.h"
#include "engine/core/render/render_view.h"

namespace {

IParticleWorld emptyWorld;
IParticleWorld* installedWorld = nullptr;

} // namespace

Matrix43 IParticleWorld::GetCamera() const
{
    const VRenderView* view = GetAppState().mainView;
    return view ? view->PendingCameraMatrix() : Matrix43();
}

void InstallParticleWorld(IParticleWorld* world)
{
    installedWorld = world;
}

IParticleWorld& GetParticleWorld()
{
    return installedWorld ? *installedWorld : emptyWorld;
}
