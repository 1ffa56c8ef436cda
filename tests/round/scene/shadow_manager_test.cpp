/*
 * Checks how groups of shadow casters are kept, joined and switched off. Models from a rig are
 * handed to the named groups of a CShadowManager, and Render then decides which group shares
 * another's texture; the tests read the outcome from the groups' flags and lists. Casters have to
 * be placed, with their bounds refreshed, before Render is called.
 */
#include "round/scene/shadow_manager.h"
#include "support/model/model_rig.h"
#include "tests/support/round_sim/test_round.h"

#include <gtest/gtest.h>

namespace {

const VLight kSun{VLightKind::Directional, {0, -1, 0}, 0xFFFFFF, 0x808080};

TEST(ShadowSpheres, CombineInTheLightsPlane)
{
    // In the last row the centres are 4 apart in x, so the radius is (1 + 4 + 1) / 2 = 3, the
    // centre moves to x 2, and z takes the smaller of 5 and 2. Where one sphere holds the other,
    // the outer one is kept whole, depth included, even though the inner one is nearer at z 2.
    const struct {
        BoundingSphere current, added, combined;
    } cases[] = {
        {{{0, 0, 5}, 10}, {{3, 0, 2}, 2}, {{0, 0, 5}, 10}}, // the added one lies inside
        {{{3, 0, 2}, 2}, {{0, 0, 5}, 10}, {{0, 0, 5}, 10}}, // the current one lies inside the added one
        {{{0, 0, 5}, 1}, {{4, 0, 2}, 1}, {{2, 0, 2}, 3}},   // side by side: round both, at the nearer depth
    };
    for (const auto& c : cases) {
        BoundingSphere sphere = c.current;
        CombineLightSpheres(sphere, c.added);
        EXPECT_NEAR((sphere.center - c.combined.center).Length(), 0, 1e-5f);
        EXPECT_NEAR(sphere.radius, c.combined.radius, 1e-5f);
    }
}

// Three models loaded from one file. The destructor's body runs before the members go, so the
// models are released while the rig that loaded them still exists.
struct Casters {
    Casters()
    {
        for (VModel*& model : models) {
            model = rig.Load(FigureFiles().front());
            model->ComputeBounds(true);
        }
    }
    ~Casters()
    {
        for (VModel* model : models)
            ReleaseModel(Resources(), model);
    }
    // The order matters: the matrix is set, the transforms take it up, and the bounds are computed
    // from them last. Otherwise a caster would be judged by its old place.
    void Place(int index, const Vec3& where)
    {
        models[size_t(index)]->SetWorldMatrix(nullptr, Matrix43::Translation(where));
        models[size_t(index)]->UpdateTransforms(nullptr);
        models[size_t(index)]->ComputeBounds(true);
    }

    ModelRig<> rig;
    std::array<VModel*, 3> models{};
};

TEST(ShadowManager, AddCasterReplacesRemovesAndSwitchesAsTheGroupHasIt)
{
    // Declared before the round and so destroyed after it, because the manager in the round's slot
    // is built on this rig's content.
    Casters casters;
    TestRound round;
    EXPECT_EQ(CShadowManager::Of(&round), nullptr) << "none before the background makes the round's";
    CShadowManager& shadows = *(round.shadows = MakeSlot<CShadowManager>(casters.rig.content.Manager(), true));
    EXPECT_EQ(CShadowManager::Of(&round), &shadows);
    ShadowGroup* group = shadows.AddGroup("char", ShadowGroup::kNeverMerged, "sun", kSun);
    EXPECT_EQ(group->flags, ShadowGroup::kNeverMerged | ShadowGroup::kNoCasters);

    // The second argument is the caster to take out, the third the one to put in, and the fourth
    // whether the group is enabled.
    shadows.AddCaster("char", nullptr, casters.models[0], true);
    EXPECT_EQ(group->casters, std::vector<VModel*>{casters.models[0]});
    EXPECT_FALSE(group->flags & ShadowGroup::kNoCasters);
    shadows.AddCaster("char", nullptr, casters.models[1], false);
    EXPECT_EQ(group->casters, std::vector<VModel*>{casters.models[1]}) << "the only caster is replaced";
    EXPECT_TRUE(group->flags & ShadowGroup::kDisabled) << "disabled even though the caster changed";
    shadows.AddCaster("char", casters.models[1], nullptr, true);
    EXPECT_TRUE(group->casters.empty());
    EXPECT_TRUE(group->flags & ShadowGroup::kNoCasters);
    // No group has this name; the call simply has to return.
    shadows.AddCaster("nobody", nullptr, casters.models[0], true);

    EXPECT_EQ(shadows.AddGroup("char", 0, "moon", {}), group) << "a second call only takes the light";
    EXPECT_EQ(group->lightName, "moon");
    EXPECT_TRUE(group->flags & ShadowGroup::kNeverMerged);
    shadows.RemoveGroup("char");
    EXPECT_EQ(shadows.FindGroup("char"), nullptr);
}

TEST(ShadowManager, TheClubMergesIntoTheCharacterWhereTheirShadowsMeetAndNothingMergesIntoItself)
{
    Casters casters;
    CShadowManager shadows(casters.rig.content.Manager(), true);
    ShadowGroup* body = shadows.AddGroup("char", ShadowGroup::kNeverMerged, "sun", kSun);
    ShadowGroup* club = shadows.AddGroup("club", 0, "sun", kSun);
    ShadowGroup* caddie = shadows.AddGroup("caddie", ShadowGroup::kNeverMerged, "sun", kSun);
    // The light falls straight down, so distance in x and z decides whether shadows meet: the club
    // is 2 from the character, the caddie about 3.2.
    casters.Place(0, {0, 0, 0});
    casters.Place(1, {2, 0, 0});
    casters.Place(2, {3, 0, 1});
    shadows.AddCaster("char", nullptr, casters.models[0], true);
    shadows.AddCaster("club", nullptr, casters.models[1], true);
    shadows.AddCaster("caddie", nullptr, casters.models[2], true);

    shadows.Render(casters.rig.view);
    EXPECT_TRUE(club->flags & ShadowGroup::kMerged);
    EXPECT_FALSE(caddie->flags & ShadowGroup::kMerged) << "a group that never merges keeps its own texture";
    // One list remains when nothing has joined, so 2 means exactly one guest.
    ASSERT_EQ(body->merged.size(), 2u);
    EXPECT_EQ(body->merged[1], &club->casters);

    // Merging is decided anew by each Render, so last frame's flag and extra list have to go.
    casters.Place(1, {400, 0, 0});
    shadows.Render(casters.rig.view);
    EXPECT_FALSE(club->flags & ShadowGroup::kMerged) << "apart, each throws its own";
    EXPECT_EQ(body->merged.size(), 1u);

    shadows.SetMode(false);
    // Back within reach, so that the clear flag comes from the mode and not from the distance.
    casters.Place(1, {2, 0, 0});
    shadows.Render(casters.rig.view);
    EXPECT_FALSE(club->flags & ShadowGroup::kMerged) << "with the shadows off nothing is drawn or merged";
}

} // namespace
