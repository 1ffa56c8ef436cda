/*
 * Supplies the default camera: the main view's matrix, or a default-constructed one without a main
 * view.
 */
#include "particles/particle_world.h"

#include "app/app_state.h"
#include "engine/core/render/render_view.h"

Matrix43 IParticleWorld::GetCamera() const
{
    const VRenderView* view = GetAppState().mainView;
    return view ? view->PendingCameraMatrix() : Matrix43();
}
