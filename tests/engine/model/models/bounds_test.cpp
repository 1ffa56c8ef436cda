/*
 * Checks how far a model reaches and where moving shapes meet a box. The model cases load figures
 * through a rig, pose them or run over their motions, and compare the resulting boxes with numbers
 * worked out by hand. The sweep cases need no model: they call free functions that return the
 * share of a motion made before contact and fill in the plane that was touched.
 */
#include "engine/model/frames/near.h"
#include "engine/model/shared_models.h"
#include "support/model/model_rig.h"

namespace {

constexpr BoundingBox kUnitBox = {{0, 0, 0}, {1, 1, 1}};

TEST(ModelBounds, CoverTheEndsOfTheMotions)
{
    ModelRig rig;
    VModel& model = *LoadModel(Resources(), "figure.pet");
    // Packs three separate limits into one Vec3 so that a single Near compares them; the result is
    // not a point.
    const auto reach = [](const BoundingBox& box) { return Vec3{box.min.x, box.max.x, box.max.y}; };

    model.SetBounds(nullptr);
    EXPECT_TRUE(Near(reach(model.Bounds()), {-0.9f, 6.8f, 5.8f}));
    // The walk carries the figure 3 units along x, so keeping it in place lowers the far end from
    // 6.8 to 3.8.
    model.SetBounds(nullptr, MotionFlag::kInPlace);
    EXPECT_TRUE(Near(reach(model.Bounds()), {-0.9f, 3.8f, 5.8f}));

    const VModel* animations = LoadModel(Resources(), "figure.apet");
    model.ComputeBoundsOverMotions(false, animations, 0, "walk");
    EXPECT_TRUE(Near(reach(model.Bounds()), {-0.9f, 6.8f, 5.8f}));
    model.ComputeBoundsOverMotions(true, animations, 0, "walk");
    EXPECT_TRUE(Near(reach(model.Bounds()), {-0.9f, 6.8f, 3.5f}));
}

// With both boxes in the file, "bound" is selected whichever comes first. With "bound" alone the
// selection is "center", which can be found even when the file lists no box.
TEST(ModelBounds, TheSphereFollowsBoundBeforeCenter)
{
    const struct {
        std::vector<std::string> boxes;
        const char* selected;
    } cases[] = {{{"bound", "center"}, "bound"}, {{"center", "bound"}, "bound"}, {{"bound"}, "center"}, {{}, ""}};
    ModelRig rig;
    for (const auto& c : cases) {
        ModelSource source = {.bones = {{"root"}}};
        for (const std::string& name : c.boxes)
            source.boxes.push_back({name, "root", kUnitBox});
        VModel* model = rig.Load(ModelFileOf("boxes.bpet", source));
        const VCollisionItem* selected = model->SelectedCollisionItem();
        EXPECT_EQ(selected ? selected->name : "", c.selected);
        EXPECT_TRUE(model->FindCollisionItem("center"));
        ReleaseModel(Resources(), model, true);
    }
}

TEST(ModelBounds, ABoxTurnsWithItsFrame)
{
    ModelRig rig;
    VModel& model = *LoadModel(Resources(), "figure.bpet");
    model.AddCollisionBox("forearm", {{0, -0.5f, -0.5f}, {2, 0.5f, 0.5f}}, "Bip01 Arm");
    model.AddCollisionBox("astray", kUnitBox, "nobody");
    model.SetPose(LoadModel(Resources(), "figure.apet")->EvaluateMotion("wave", 0));
    model.UpdateTransforms(nullptr);

    // The raised arm starts at (1, 3, 0) with its own x axis pointing up, so the box's length of 0
    // to 2 becomes 3 to 5 in world y.
    EXPECT_TRUE(Near(model.GetCollisionWorldBox("forearm")->min, {0.5f, 3, -0.5f}));
    EXPECT_TRUE(Near(model.GetCollisionWorldBox("forearm")->max, {1.5f, 5, 0.5f}));
    EXPECT_TRUE(model.IsInsideCollisionBox("forearm", {1, 4.9f, 0}));
    // One point beyond each of the six faces.
    for (const Vec3& outside : {Vec3{2, 4, 0}, {0, 4, 0}, {1, 5.1f, 0}, {1, 2.9f, 0}, {1, 4, 1}, {1, 4, -1}})
        EXPECT_FALSE(model.IsInsideCollisionBox("forearm", outside));
    EXPECT_FALSE(model.GetCollisionPlanes("astray"));
}

TEST(BoxSweeps, ASphereStopsAtTheFaceThatItEnters)
{
    // The radius is 0.5, so in the first case the centre travels from -2.5 to -0.5, 2 of 4 units.
    // The fifth case passes 0.6 above the top and misses.
    const struct {
        Vec3 origin, motion;
        float share;
        Vec3 normal;
    } cases[] = {
        {{-2.5f, 0.5f, 0.5f}, {4, 0, 0}, 0.5f, {-1, 0, 0}}, {{0.5f, 2.5f, 0.5f}, {0.1f, -4, 0}, 0.25f, {0, 1, 0}},
        {{-2.5f, 0.5f, 0.5f}, {1, 0, 0}, kNoTouch, {}},     {{-2.5f, 0.5f, 0.5f}, {-4, 0, 0}, kNoTouch, {}},
        {{-2.5f, 1.6f, 0.5f}, {4, 0, 0}, kNoTouch, {}},     {{0.5f, 0.5f, 0.5f}, {}, kNoTouch, {}},
    };
    const Matrix43 identity;
    for (const auto& c : cases) {
        // A null matrix has to give the same results as the identity.
        for (const Matrix43* matrix : {&identity, static_cast<const Matrix43*>(nullptr)}) {
            Plane touched;
            EXPECT_EQ(VSweepSphereBox(kUnitBox, c.origin, c.motion, matrix, &touched, 0.5f), c.share);
            EXPECT_TRUE(Near(touched.normal, c.normal));
            // The plane is the entered face moved out by the radius, so at contact the sphere's
            // centre lies on it.
            EXPECT_NEAR(PlaneDistance(touched, c.origin + c.motion * c.share), 0, kTolerance);
        }
    }

    // Twice the size: the faces' planes are four times as steep, but the radius stays a length.
    const Matrix43 doubled = Matrix43::Translation({-1, 0, 0}).Compose(2);
    Plane touched;
    EXPECT_NEAR(VSweepSphereBox(kUnitBox, {-4.5f, 1, 1}, {4, 0, 0}, &doubled, &touched, 0.5f), 0.75f, kTolerance);
    EXPECT_TRUE(Near(touched.normal, {-1, 0, 0}));
    EXPECT_NEAR(PlaneDistance(touched, {-1.5f, 1, 1}), 0, kTolerance);
    // The doubled box ends at y = 2, so a centre at 2.6 clears a radius of 0.5. A radius doubled
    // along with the box would touch.
    EXPECT_EQ(VSweepSphereBox(kUnitBox, {-4.5f, 2.6f, 1}, {4, 0, 0}, &doubled, &touched, 0.5f), kNoTouch);
}

TEST(BoxSweeps, ABoxStopsWhereItMeetsAnother)
{
    // An overlap of 0.001 still counts as contact at share 0, but one of 0.1 does not. In the
    // fifth case the box has risen by 2 when it reaches the face, so it passes above.
    const struct {
        Vec3 from, motion;
        float share;
        Vec3 normal;
    } cases[] = {
        {{-3, 0, 0}, {4, 0, 0}, 0.5f, {-1, 0, 0}},      {{0, 0.5f, 2}, {0.5f, 0, -4}, 0.25f, {0, 0, 1}},
        {{-0.999f, 0, 0}, {4, 0, 0}, 0.0f, {-1, 0, 0}}, {{-0.9f, 0, 0}, {4, 0, 0}, kNoTouch, {}},
        {{-3, 0, 0}, {4, 4, 0}, kNoTouch, {}},          {{-3, 0, 0}, {1, 0, 0}, kNoTouch, {}},
    };
    for (const auto& c : cases) {
        Plane touched;
        EXPECT_EQ(VSweepBoxBox({c.from, c.from + kUnitBox.max}, c.motion, kUnitBox, &touched), c.share);
        EXPECT_TRUE(Near(touched.normal, c.normal));
    }

    Plane ground;
    EXPECT_EQ(VSweepBoxBox({{0, 1, 0}, {1, 2, 1}}, {0, -1, 0}, kUnitBox, &ground), 0.0f);
    EXPECT_EQ(PlaneDistance(ground, {0, 1, 0}), 0.0f) << "a resting box touches with its underside";
}

} // namespace
