/*
 * Turns world-space corners into projected, two-sided primitives and stands in with 0 when there
 * is no game or resource manager. A quad goes through DrawQuad, which reorders it, to DrawRing,
 * which projects the corners and submits them in one call. Texture handles count as held only
 * above 0, so LoadTexture's fallback can go straight to ReleaseTexture.
 */
#include "round/scene/water_shared.h"

#include "app/app_state.h"
#include "base/color.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/game_info.h"
#include "round/sim/course_collision.h"
#include "round/sim/round_world.h"

#include <vector>

namespace water {

uint8_t CourseNumber(const RoundDocument* round)
{
    const CGameInfo* game = GameOf(round);
    return game ? CourseNumberOf(game->round.course) : 0;
}

VRenderView* MainView()
{
    return GetAppState().mainView;
}

int LoadTexture(std::string_view name, uint32_t flags)
{
    return HasResources() ? Resources().LoadTexture(name, flags) : 0;
}

void ReleaseTexture(int& texture)
{
    if (texture > 0 && HasResources())
        Resources().ReleaseTexture(texture);
    texture = 0;
}

float Ground(CCourseCollision& world, float x, float z, int* triangle)
{
    return world.GetGroundHeight(x, 0, z, false, triangle).y;
}

bool IsOutsideView(const VRenderView& view, const BoundingBox& box)
{
    for (const Plane& plane : view.FrustumPlanes()) {
        // Picks the corner that lies least far along the plane's normal. If even that one is on
        // the positive side, so is the whole box: normal (1, 0, 0), d = -10 and x from 12 to 20
        // give 12 - 10 = 2, outside.
        const Vec3 corner{plane.normal.x < 0 ? box.max.x : box.min.x, plane.normal.y < 0 ? box.max.y : box.min.y,
                          plane.normal.z < 0 ? box.max.z : box.min.z};
        if (Vec3::Dot(plane.normal, corner) + plane.d > 0)
            return true;
    }
    return false;
}

void DrawRing(VRenderView& view, std::span<const Corner> corners, uint32_t flags)
{
    thread_local std::vector<VVertex> ring;
    ring.resize(corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        ring[i] = VVertex{.colour = corners[i].colour, .u = corners[i].u, .v = corners[i].v};
        ring[i].u2 = corners[i].u2;
        ring[i].v2 = corners[i].v2;
        view.ProjectWorldPoint(ring[i], corners[i].point);
    }
    const uint32_t mode = ClipMode::kTwoSided | (Prim::SecondTexture(flags) ? ClipMode::kSecondUv : 0);
    view.DrawPrimitives(ring, mode, flags);
}

void DrawQuad(VRenderView& view, const std::array<Corner, 4>& corners, uint32_t flags)
{
    // Swaps the last two corners, since strip order taken as a ring would cross itself.
    const std::array<Corner, 4> ring = {corners[0], corners[1], corners[3], corners[2]};
    DrawRing(view, ring, flags);
}

} // namespace water
