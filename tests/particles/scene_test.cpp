// Effects and what lies around them: the course, models, the wind and the shot effects.
#include "engine/core/resources/resource_manager.h"
#include "engine/model/model.h"
#include "engine/model/shared_models.h"
#include "particle_rig.h"
#include "particles/node_fx_list.h"
#include "support/model/test_figure.h"

#include <functional>

using testing::ElementsAre;

namespace {

using Pose = IParticleModel::Pose;

// Hands each pose to a function, so that a test can look at it or act in the middle of the
// manager's update.
struct WatchedModel : IParticleModel {
    explicit WatchedModel(std::function<void(const Pose&)> watcher) : onUpdate(std::move(watcher)) {}
    void Update(const Pose& pose, float) override { onUpdate(pose); }
    void Render() override {}

    std::function<void(const Pose&)> onUpdate;
};

/// A course that rises by 1 for every 2 towards +x.
struct Scene : ParticleRig, IParticleWorld {
    // The leaf.pet file has to exist but its content does not matter, as CreateModel below never
    // opens it.
    Scene()
    {
        fx.Particles().SetWorld(this);
        Add("one.spr", std::string(kOneLasting));
        Add("leaf.pet", "not read here");
    }

    // The manager belongs to the base and outlives this part of the object, so it must let go of
    // the world here. The list is shared by the whole process and would carry its entries into the
    // next test.
    ~Scene() override
    {
        fx.Particles().SetWorld(nullptr);
        CNodeFxList::Instance().Clear();
    }

    std::optional<float> GetGroundHeight(const Vec3& above) const override { return above.x / 2; }

    // The watcher is copied into the model, so onModelUpdate must be set before the model is made;
    // a later change does not reach it.
    std::unique_ptr<IParticleModel> CreateModel(std::string_view options, bool lit) override
    {
        modelsMade.push_back(FormatText("%s%s", options, lit ? ", lit" : ""));
        return std::make_unique<WatchedModel>(onModelUpdate);
    }

    /// A figure with one box, on its hand, that has this text.
    VModel& Figure(const std::string& text)
    {
        // The effects under test are named in the text of the box. Each figure gets a name of its
        // own, so moving or releasing one does not touch another.
        ModelSource figure = WholeFigure();
        figure.boxes = {{"spark", "Bip01 Hand", {{0, 0, 0}, {0, 2, 0}}, text}};
        const std::string name = FormatText("figure%d.pet", serial++);
        rig.content.Mount({ModelFileOf(name, figure)});
        VModel& model = *LoadModel(Resources(), name);
        Put(model, {});
        return model;
    }

    static void Put(VModel& model, const Vec3& place)
    {
        // The frames take their places from the model's matrix when the transforms are updated, so
        // both calls are needed.
        model.SetWorldMatrix(nullptr, Matrix43::Translation(place));
        model.UpdateTransforms(nullptr);
    }

    std::vector<std::string> modelsMade;
    std::function<void(const Pose&)> onModelUpdate;
};

TEST_F(Scene, ParticlesLandOnTheCourseUnlessTheirGroundIsFarOff)
{
    const std::string dropping = "genpos = 4, 4, 0, 4, 4, 0\ninit_velocity = 0, -1, 0, 0, -1, 0\n";
    // The course is at 4 / 2 = 2 below the start, and with the 0.25 of the ground line the
    // particle stops at 2.25. Without that line it falls 3 units a step, from 4 to -5.
    const auto landing = One(dropping + "ground = 0, 0, 0.25");
    landing->spawnRules = {{.definition = "one.spr", .trigger = SpawnRule::Trigger::OnGround}};
    const auto passing = One(dropping);
    Steps(3);
    EXPECT_THAT(Place(*landing), IsAt(Vec3{4, 2.25f, 0}));
    EXPECT_THAT(Place(*passing), IsAt(Vec3{4, -5, 0}));
    // The two emitters and one started by the contact in the first step. The particle lies on the
    // ground for two more steps and must not fire the rule again.
    EXPECT_EQ(EmitterCount(), 3u) << "one contact, and then it rests";
}

TEST_F(Scene, TheWindReachesOnlyWhatFeelsItAndWhatIsSprayedLater)
{
    const std::string light = "add_wind = 1, 1\next_wind = 0, 9, 0";
    // The manager's wind takes the place of the definition's own, so nothing moves along y.
    Add("light.spr", std::string(kOneLasting) + light);
    const auto feeling = One(light);
    const auto numb = One("");
    Sequence("0: spray = light.spr");
    fx.SetWind({0, 0, 1});
    Steps(2);
    EXPECT_THAT(Place(*feeling), IsAt(Vec3{0, 0, 6}));
    EXPECT_THAT(Place(*numb), IsAt(Vec3{}));
    // The emitter is sprayed during the first step and moves from the second on, so it has gone 3
    // and not 6. It did not exist when the wind was set and feels it all the same.
    EXPECT_THAT(Place(*fx.GetSprite(2)), IsAt(Vec3{0, 0, 3}));
}

TEST_F(Scene, AModelParticleIsPosedAndMayEndOtherEffectsMeanwhile)
{
    const std::string east = "init_velocity = 1, 0, 0, 1, 0, 0\n";
    const FxHandle earlier = One("");
    One(east + "source = *pet leaf.pet, petlight\ninit_size = 2, 2\nadd_fade = 0, 90, 0, 0, 0, 100, 90, 0, 0, 0");
    const auto later = One(east);
    Pose posed;
    onModelUpdate = [&](const Pose& pose) {
        posed = pose;
        // Takes an emitter out while the manager is going through them. The one after it must
        // still get its step, as the check on later shows.
        fx.RemoveSprite(earlier);
    };
    Steps(1);
    EXPECT_THAT(modelsMade, ElementsAre("*pet leaf.pet, lit"));
    EXPECT_THAT(posed.position, IsAt(Vec3{3, 0, 0}));
    EXPECT_EQ(posed.scale, 2);
    EXPECT_EQ(posed.alpha, 90);
    EXPECT_TRUE(earlier.expired());
    EXPECT_THAT(Place(*later), IsAt(Vec3{3, 0, 0})) << "it has missed its step";

    // The model file does not exist, so no emitter is handed out.
    EXPECT_FALSE(One("source = *pet gone.pet"));
}

TEST_F(Scene, ShotEffectsRunUntilTheyFinishButNotWhileDisabled)
{
    struct TwoSteps : CShotEffect {
        // True means go on: the first call returns true and the second false. The five steps while
        // disabled must not call it, or it would be over before the first check.
        bool Update() override { return ++steps < 2; }
        int steps = 0;
    };
    const int id = fx.AddShotEffect(std::make_unique<TwoSteps>());
    fx.SetEnabled(false);
    Steps(5);
    fx.SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(fx.FindShotEffect(id));
    Steps(1);
    EXPECT_FALSE(fx.FindShotEffect(id));

    const int next = fx.AddShotEffect(std::make_unique<TwoSteps>());
    EXPECT_NE(next, id);
    fx.Clear(true);
    EXPECT_FALSE(fx.FindShotEffect(next));
}

TEST_F(Scene, ABoxStartsTheEffectsThatItsTextNames)
{
    Add("two.seq", "0: spray = one.spr\n0: spray = one.spr\n900: stop");
    // Names are matched whatever their case and after any blanks: one.spr and the two sprays of
    // two.seq make 3 emitters. A missing file with a known ending still gets an owner. Unknown
    // endings, a name of 64 characters and a *fx with nothing after it give none.
    const struct {
        std::string text;
        bool owned;
        size_t emitters;
    } cases[] = {
        {"*fx one.spr *shadow 1 *fx \t TWO.SEQ", true, 3},
        {"*fx missing.spr", true, 0},
        {"*fx one.eft *fx one.sp *fx " + std::string(60, 'x') + ".spr *fx", false, 0},
    };
    CNodeFxList& list = CNodeFxList::Instance();
    for (const auto& c : cases) {
        const int owner = list.AttachFromModel(Figure(c.text));
        EXPECT_EQ(owner != CNodeFxList::kNoOwner, c.owned) << c.text;
        Steps(1);
        EXPECT_EQ(EmitterCount(), c.emitters) << c.text;
        list.RemoveOwner(owner);
        EXPECT_EQ(EmitterCount(), 0u) << c.text;
    }

    VModel& hidden = Figure("*fx one.spr");
    // A box on an excluded frame starts nothing, so there is no owner to remove.
    hidden.FindFrame("Bip01 Hand")->SetFlag(FrameFlag::kExcluded, true);
    EXPECT_EQ(list.AttachFromModel(hidden), CNodeFxList::kNoOwner);
}

TEST_F(Scene, NodeEffectsFollowTheirBoxAndGoWithTheirOwnerOnly)
{
    CNodeFxList& list = CNodeFxList::Instance();
    VModel& walker = Figure("*fx one.spr");
    const int first = list.AttachFromModel(walker);
    const int second = list.AttachFromModel(Figure("*fx one.spr"));
    list.AttachFromModel(Figure("*fx one.spr"));
    Put(walker, {10, 0, 0});
    Steps(1);
    // The effects of nodes survive a clearing that spares what lasts. Of the three, the removal of
    // the second owner then takes one and leaves two.
    fx.Clear(true);
    list.RemoveOwner(second);
    ASSERT_EQ(EmitterCount(), 2u);
    // The box stands at (3, 4, 0) while its model is at the origin; the effect has followed the
    // walker by 10.
    EXPECT_THAT(fx.GetSprite(0)->Origin(), IsAt(Vec3{13, 4, 0}));

    // Neither a model that has gone nor a cleared effect is reached through its entry.
    ReleaseModel(Resources(), &walker);
    Steps(1);
    fx.Clear(false);
    // Made from the same file after the others were cleared, so an entry that found its effect by
    // name or by place in the list would take this one with it.
    const auto stranger = fx.AddSprite("one.spr");
    list.RemoveOwner(first);
    list.Clear();
    EXPECT_TRUE(fx.HasSprite(stranger));
}

} // namespace
