/*
 * Puts figures together from bodies, parts and animations and checks what they look like and what
 * they cost. Tests with a Stage draw on the real device and compare pixels, often between the
 * plain path and the one with vertex buffers; the others use a ModelRig and look at frames, draw
 * counts or allocations. DrawFigure runs the order a frame needs: pose and place, transforms,
 * light, drawing. Stage::TakePicture then captures the result and moves on to the next frame.
 * Models that are loaded again under one name are copies that must not affect each other, which
 * several tests rely on.
 */
#include "engine/model/buffered_model.h"
#include "engine/model/frames/near.h"
#include "engine/model/model_group.h"
#include "engine/model/shared_models.h"
#include "platform/log.h"
#include "support/common/allocation_counter.h"
#include "support/engine/engine_rig.h"
#include "support/model/model_rig.h"

namespace {

constexpr int kScreenSide = 200;
// Puts the figure in front of the camera, which looks along z from the origin.
const Matrix43 kStage = Matrix43::Translation({-2, -2.5f, 7});

/// The engine with the real device, on a small square screen that is 90 degrees wide.
struct Stage : EngineRig {
    Stage() : EngineRig(FigureFiles(), kScreenSide, kScreenSide)
    {
        // The argument comes to 120 degrees, which gives the square screen its 90. At 90 degrees
        // the view is as wide to each side as it is deep, which RgbOf counts on.
        View().SetFieldOfView(kPi / 2 * 4 / 3); // The angle is that of a 4:3 screen.
        View().SetNearFar(1, 100, true);
        NextFrame();
    }

    VDib TakePicture()
    {
        // The picture has to be captured before NextFrame leaves it behind.
        VDib picture = Capture();
        NextFrame();
        return picture;
    }
};

/// The pixel that shows a point of the world.
uint32_t RgbOf(const VDib& picture, const Vec3& point)
{
    // A point as far to the side as it is deep lands on the edge. For (-2, 0, 7), x is 100 - 100 *
    // 2 / 7 = 71 and y is 100. Rows count downwards, hence the minus for y. The point must lie in
    // front of the camera and within the view.
    const float half = kScreenSide / 2.0f;
    return RgbAt(picture, static_cast<int>(half + half * point.x / point.z),
                 static_cast<int>(half - half * point.y / point.z));
}

int CountDifferences(const VDib& a, const VDib& b)
{
    int count = 0;
    // Small differences in colour, up to 8, are let pass, because the two paths need not round
    // alike.
    for (int y = 0; y < kScreenSide; ++y)
        for (int x = 0; x < kScreenSide; ++x)
            count += ColourDistance(RgbAt(a, x, y), RgbAt(b, x, y)) > 8;
    return count;
}

void DrawFigure(VModel& body, const VPose& pose, VRenderView& view)
{
    // The update works the pose and the place into the frames' world matrices, so it has to come
    // after them and before the drawing.
    body.SetWorldMatrix(&pose, kStage);
    body.UpdateTransforms(&view);
    body.ApplyLight(kTestLight);
    body.RenderFrames(view, false);
}

TEST(Figure, IsPutTogetherBlendedAndDrawnAlikeByBothPaths)
{
    Stage stage;
    const VModel& animations = *LoadModel(Resources(), "figure.apet");
    const VModel& sleeve = *LoadModel(Resources(), "sleeve.mpet");
    // The same figure under a second name, so that the plain model and the buffered one come from
    // different files.
    stage.Content().Mount({ModelFileOf("plain.pet", WholeFigure())});

    // The root half way back from x = 3, and the arm half raised.
    const float r = std::sqrt(2.0f);
    // The shoulder is at (0.5, 0.5, 7). The arm is 2 long and raised by 45 degrees, so the hand is
    // sqrt(2) = 1.41 further both right and up, at about (1.91, 1.91, 7).
    const Vec3 shoulder = kStage.TransformPoint({2.5f, 3, 0});
    const Vec3 hand = shoulder + Vec3{r, r, 0};

    std::vector<VDib> pictures;
    for (const bool plain : {true, false}) {
        VModel& body = *LoadModel(Resources(), plain ? "plain.pet" : "figure.pet", false, true, plain);
        // The part is attached first, so that the rebuilt skin takes in the sleeve.
        body.AttachPartModel(sleeve);
        body.RebuildSkin();
        DrawFigure(body, animations.EvaluateMotion("walk", 1.5f), stage.View());
        EXPECT_TRUE(Near(body.FindFrame("Bip01 Hand")->world.translation, hand));

        // The reference holds for this pass of the loop; the next emplace_back may move the
        // pictures.
        const VDib& picture = pictures.emplace_back(stage.TakePicture());
        // Makes sure that the path meant is the path taken. The counts are read after TakePicture
        // has gone on to the next frame and still tell of the frame just drawn.
        EXPECT_EQ(stage.Video().GetFrameStats().bufferDraws > 0, !plain);
        EXPECT_GT(RedOf(RgbOf(picture, shoulder + Vec3{-1, -1.5f, -0.9f})), 150u) << "the trunk, lit from the front";
        // Both points lie along the raised arm, a little before its end for the sleeve and a
        // little past it for the hand.
        EXPECT_GT(GreenOf(RgbOf(picture, hand - Vec3{0.3f, 0.3f, 0})), 120u) << "the sleeve";
        EXPECT_GT(RedOf(RgbOf(picture, hand + Vec3{0.3f, 0.3f, 0})), 120u) << "the hand";
        EXPECT_EQ(RgbOf(picture, shoulder + Vec3{2, 0, 0}), 0u) << "where the arm rests";
    }
    EXPECT_LT(CountDifferences(pictures[0], pictures[1]), 20);
}

TEST(Figure, AtlasPagesShowEachFaceItsOwnPicture)
{
    ModelSource source = {.textures = {{"red.tga", false, 1}, {"green.tga"}}, .bones = {{"poles"}}};
    source.meshGroups = {{1, "go", "green.tga"}};
    // The red tube stands on the left and the green one on the right, both already in world space.
    AddTube(source.mesh, {.from = {-2, -2, 7}, .to = {-2, 2, 7}, .radius = 1, .texture = 0});
    AddTube(source.mesh, {.from = {2, -2, 7}, .to = {2, 2, 7}, .radius = 1, .texture = 1});
    Stage stage;
    stage.Content().Mount({ModelFileOf("poles.pet", source)});
    VModel& model = *LoadModel(Resources(), "poles.pet");

    // White light straight from the front leaves the textures' colours as they are, so the pixels
    // can be compared exactly.
    model.ApplyLight({VLightKind::Directional, {0, 0, 1}, 0, kWhite});
    model.RenderFrames(stage.View());
    const VDib picture = stage.TakePicture();
    EXPECT_EQ(RgbOf(picture, {-2, 0, 7}), 0xFF2020u);
    EXPECT_EQ(RgbOf(picture, {2, 0, 7}), 0x20FF20u);

    // Nothing is lit or transformed again between the two pictures: choosing the group alone has
    // to turn the left tube green.
    model.SelectMeshGroup("go");
    model.RenderFrames(stage.View());
    EXPECT_EQ(RgbOf(stage.TakePicture(), {-2, 0, 7}), 0x20FF20u) << "the device has the moved coordinates";
}

TEST(Figure, AGroupDrawsWhatItsPlacementsWould)
{
    Stage stage;
    // The second place is also scaled by 2, so a group has to handle more than shifts.
    const Matrix43 places[] = {Matrix43::Translation({-5, -2, 7}), Matrix43::Translation({0, -4, 12}).Compose(2)};
    std::vector<VModel*> models;
    for (const Matrix43& place : places) {
        VModel& model = *models.emplace_back(LoadModel(Resources(), "figure.pet", false, false));
        model.SetWorldMatrix(nullptr, place);
        model.UpdateTransforms(&stage.View());
        model.ApplyLight(kTestLight);
        model.RenderFrames(stage.View(), false, 1.0f, false, true, true);
    }
    const VDib oneByOne = stage.TakePicture();

    const std::unique_ptr<VModelGroup> group = CreateModelGroup(Resources(), models, places);
    const auto drawGroup = [&] {
        // The group takes its light from the view, while the single models above were lit by
        // ApplyLight.
        stage.View().SetStateBlock(kTestLight);
        group->UpdateTransforms(stage.View());
        group->Render(stage.View());
        return stage.TakePicture();
    };
    EXPECT_LT(CountDifferences(drawGroup(), oneByOne), 30);
    // One draw for both models, where drawing them singly takes at least one for each.
    EXPECT_EQ(stage.Video().GetFrameStats().bufferDraws, 1);

    // The group is not built again. It has to notice the change in its model, so the models must
    // live as long as the group is drawn.
    models[1]->SetAlpha(0);
    const VDib withoutSecond = drawGroup();
    EXPECT_NE(RgbOf(oneByOne, {0, 0, 12}), 0u);
    EXPECT_EQ(RgbOf(withoutSecond, {0, 0, 12}), 0u);
    EXPECT_NE(RgbOf(withoutSecond, {-5, 0, 7}), 0u);
}

TEST(Figure, IsDrawnInSoftwareWhenTheDeviceRefusesBuffers)
{
    struct FullDevice : NullVideoDevice {
        // A handle of 0 tells the caller that no buffer was made.
        int CreateIndexBuffer(int) override { return 0; }
    };
    ModelRig<FullDevice> rig;
    const LogRecorder log;
    VModel* const model = LoadModel(Resources(), "figure.pet");
    EXPECT_EQ(log.Count("software"), 1);
    // Vertex buffers made before the refusal have to be given back.
    EXPECT_EQ(rig.device.GetUsage().vertexBuffers, 0);

    model->RenderFrames(rig.view);
    const int draws = rig.device.GetFrameStats().indexedDraws;
    EXPECT_GT(draws, 0);

    const Matrix43 place;
    // An unusual colour, so that finding it on a vertex proves where the light came from.
    rig.view.SetStateBlock({VLightKind::Directional, {0, 0, 1}, 0, 0xFF123456});
    CreateModelGroup(Resources(), {&model, 1}, {&place, 1})->Render(rig.view);
    // No frame has ended in between, so the count includes the model's own drawing: the group
    // needs just as many draws again.
    EXPECT_EQ(rig.device.GetFrameStats().indexedDraws, 2 * draws);
    EXPECT_EQ(model->RootFrame()->meshes.at(0)->DrawnColour(0), 0xFF123456u) << "a group has the view's light";
}

TEST(Figure, FollowsABodyWithoutDisturbingItsCopies)
{
    // The body's bones rest elsewhere and have other numbers.
    const ModelSource tall = {.bones = {{"Bip01"}, {"tail", 0}, {"Bip01 Spine", 0, Matrix43::Translation({0, 4, 0})}}};
    Stage stage;
    stage.Content().Mount({ModelFileOf("tall.bpet", tall)});
    // The body is placed and updated before the figure's parts are attached to it, so that its
    // bones have world matrices to follow.
    VModel& body = *LoadModel(Resources(), "tall.bpet");
    body.SetWorldMatrix(nullptr, kStage);
    body.UpdateTransforms(nullptr);
    const auto pictureOf = [&](VModel& model) {
        DrawFigure(model, VPose(), stage.View());
        return stage.TakePicture();
    };

    // One copy is loaded before the parts are attached and another after it. Neither may be drawn
    // differently from `alone`, which is taken while the master is still untouched.
    VModel& master = *LoadModel(Resources(), "figure.pet");
    VModel& earlier = *LoadModel(Resources(), "figure.pet");
    const VDib alone = pictureOf(master);
    master.AttachParts(body);
    // With the spine resting at y = 4 the trunk reaches a height of 5, where the figure alone
    // shows nothing.
    const Vec3 stretchedTrunk = kStage.TransformPoint({0, 5, -0.9f});
    EXPECT_EQ(RgbOf(alone, stretchedTrunk), 0u);
    EXPECT_NE(RgbOf(pictureOf(master), stretchedTrunk), 0u);
    EXPECT_EQ(CountDifferences(pictureOf(earlier), alone), 0);
    EXPECT_EQ(CountDifferences(pictureOf(*LoadModel(Resources(), "figure.pet")), alone), 0) << "a later copy";
}

TEST(Figure, IsMovedOnTheScreenAndFadedAlikeByBothPaths)
{
    Stage stage;
    std::vector<VDib> pictures;
    stage.Content().Mount({ModelFileOf("plain.pet", WholeFigure())});
    // The master has no buffers that its clone could share.
    LoadModel(Resources(), "figure.pet", false, false);
    // The cast relies on a default load giving a buffered model on this device. The assertion
    // below checks that this copy has buffers of its own.
    auto& buffered = static_cast<VBufferedModel&>(*LoadModel(Resources(), "figure.pet"));
    ASSERT_TRUE(buffered.HasBuffers());
    VModel& plain = *LoadModel(Resources(), "plain.pet", false, true, true);
    buffered.SetAlpha(128);
    plain.SetAlpha(128);

    for (VModel* model : std::initializer_list<VModel*>{&plain, &buffered}) {
        // The point from the middle of the screen goes to x = 180, so everything moves 80 to the
        // right: the trunk from 67 to 147 and the sleeve from 100 to 180. The sleeve is attached
        // afterwards and has to move along.
        model->PlaceOnScreen(&stage.View(), 180, 100);
        model->AttachPartModel(*LoadModel(Resources(), "sleeve.mpet"));
        DrawFigure(*model, VPose(), stage.View());
        const VDib& picture = pictures.emplace_back(stage.TakePicture());
        // The trunk and the sleeve, which would be at (67, 116) and (100, 93).
        EXPECT_EQ(RgbAt(picture, 67, 116), 0u);
        // An alpha of 128 over black leaves about half of the red.
        EXPECT_NEAR(RedOf(RgbAt(picture, 147, 116)), 100, 25);
        EXPECT_GT(GreenOf(RgbAt(picture, 180, 93)), 120u);
    }
    EXPECT_LT(CountDifferences(pictures[0], pictures[1]), 20);
}

TEST(Figure, ASteadyFrameAllocatesNothing)
{
    ModelRig rig;
    const VModel& animations = *LoadModel(Resources(), "figure.apet");
    VModel& body = *LoadModel(Resources(), "figure.pet");
    body.AttachPartModel(*LoadModel(Resources(), "sleeve.mpet"));
    // Two seconds of the walk at 30 frames a second, with a second motion laid over the arm in
    // each frame.
    const auto play = [&] {
        for (int frame = 0; frame < 60; ++frame) {
            DrawFigure(body, animations.EvaluateMotion("walk", static_cast<float>(frame) / 30), rig.view);
            body.SetPose(animations.EvaluateMotion("wave", 0.5f, 0, "Bip01 Arm"));
            body.UpdateSphereFromCollision();
        }
    };
    // The runs before the count let memory that is kept between frames grow to its full size, so
    // that the third shows the steady state.
    play();
    play();
    const AllocationCounter allocations;
    play();
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(Figure, ChangesItsPartsAndTheirTextures)
{
    ModelSource glove = SleevePart();
    // The glove is the sleeve with another frame name, so both can be worn at once and told apart.
    glove.bones.back().name = "glove";
    ModelRig rig;
    const VModel* gloves = rig.Load(ModelFileOf("glove.mpet", glove));
    const VModel* sleeves = LoadModel(Resources(), "sleeve.mpet");
    VModel& body = *LoadModel(Resources(), "figure.bpet");
    const int green = Resources().FindTexture("green.tga")->handle;
    // Finds the frame anew at each call, because replacing and detaching parts changes the frames
    // in between.
    const auto textureOf = [&](const char* part) { return Prim::Texture(body.FindFrame(part)->meshes[0]->flagsWord); };

    // The new texture comes first and the one it replaces second: the sleeve gets 7 where its file
    // names green.tga. Put on without handles, the glove keeps green.tga.
    body.ReplacePart(nullptr, sleeves, 7, green);
    body.ReplacePart(nullptr, gloves);
    EXPECT_EQ(std::pair(textureOf("sleeve"), textureOf("glove")), std::pair(7, green));
    // Limited to the glove, so the sleeve keeps its 7.
    body.ReplaceTexture(8, green, gloves);
    EXPECT_EQ(std::pair(textureOf("sleeve"), textureOf("glove")), std::pair(7, 8));
    EXPECT_FALSE(LoadModel(Resources(), "figure.bpet")->FindFrame("glove")) << "a clone comes undressed";

    // The second call finds nothing left to detach and must do no harm.
    body.DetachParts(*sleeves);
    body.DetachParts(*sleeves);
    EXPECT_FALSE(body.FindFrame("sleeve")) << "although it was looked up before";
    // The glove shows 8 by now, yet it is still addressed by the texture its file names,
    // green.tga. A texture can thus be replaced again without knowing the last replacement.
    body.ReplaceTexture(9, green);
    EXPECT_EQ(textureOf("glove"), 9);
    EXPECT_FALSE(sleeves->NextPartFrame(body.RootFrame())) << "a frame of another model";
}

TEST(Figure, KeepsItsOwnFrameThatIsNamedLikeAPart)
{
    ModelSource source = BareFigure();
    // Differs from the part's frame by its capital alone. Taking the part off must remove the
    // part's frame and leave this one, so a comparison that ignores case would pick the wrong one.
    source.bones.push_back({"Sleeve"});
    ModelRig rig;
    VModel& body = *rig.Load(ModelFileOf("namesake.bpet", source));
    const VModel* sleeves = LoadModel(Resources(), "sleeve.mpet");
    body.ReplacePart(nullptr, sleeves);
    body.ReplacePart(sleeves, nullptr);
    EXPECT_TRUE(body.FindFrame("Sleeve"));
    EXPECT_FALSE(body.FindFrame("sleeve"));
}

TEST(Figure, ANameAddressesOneFrameOrAll)
{
    // The figure has four frames. An empty name and "Recursive" mean all of them. HideFrame wants
    // that word in its exact case, while SetFrameUnlit also takes "recursive", hence 0 hidden but
    // 4 unlit.
    const struct {
        const char* name;
        int hidden;
        int unlit;
    } cases[] = {{"", 4, 4}, {"Recursive", 4, 4}, {"recursive", 0, 4}, {"Bip01 Spine", 1, 1}, {"nobody", 0, 0}};
    ModelRig rig;
    for (const auto& c : cases) {
        // A new copy for each case, as the flags set on one must not show on the next.
        VModel& model = *LoadModel(Resources(), "figure.bpet");
        model.HideFrame(c.name);
        model.SetFrameUnlit(c.name, true);
        const auto count = [&](uint32_t flag) {
            int frames = 0;
            model.RootFrame()->ForEach([&](const VFrame& frame) { frames += frame.HasFlag(flag); });
            return frames;
        };
        EXPECT_EQ(std::pair(count(FrameFlag::kHidden), count(FrameFlag::kUnlit)), std::pair(c.hidden, c.unlit))
            << c.name;
    }
}

TEST(Figure, PruningKeepsWhatIsUsedAndThePicture)
{
    ModelSource source = WholeFigure();
    source.bones.push_back({"hat", kSpineBone, Matrix43::Translation({0, 2, 0})});
    // Bone 4 is the hat just added, so the feather sits on the hat and is itself bone 5, which the
    // tube below names.
    source.bones.push_back({"feather", 4, Matrix43::Translation({0, 1, 0})});
    source.bones.push_back({"driven", kSpineBone});
    source.bones.push_back({"boxed", kSpineBone});
    // These two bones hold no mesh. One is kept because a motion drives it, the other because a
    // box hangs on it.
    source.motions.push_back({.name = "nod", .targetFrame = "driven"});
    source.boxes.push_back({"spark", "boxed"});
    AddTube(source.mesh, {.to = {0, 2, 0}, .fromBone = 5, .toBone = 5, .rings = 2});

    ModelRig rig;
    VModel& model = *rig.Load(ModelFileOf("hatted.pet", source));
    ASSERT_TRUE(model.FindFrame("feather"));
    model.PruneFrames();
    EXPECT_FALSE(model.FindFrame("hat") || model.FindFrame("feather"));
    // The figure's own four frames, the driven one and the boxed one.
    EXPECT_EQ(model.RootFrame()->CountFrames(), 6u);
    // Bone numbers do not close up after pruning: the boxed bone is still number 7, although two
    // before it are gone.
    EXPECT_EQ(model.GetBoneTables().worlds.at(7), &model.FindFrame("boxed")->world);
    model.ComputeBounds(true);
    // The feather's tube ends 2 + 1 + 2 = 5 above the spine. Its height has to survive the loss of
    // the two frames that carried it.
    EXPECT_NEAR(model.Bounds().max.y, 7, 0.001f);
    model.RenderFrames(rig.view, true, 1.0f, true);
    EXPECT_EQ(rig.device.GetFrameStats().bufferDraws, 2) << "the feather, and all that is skinned";
}

} // namespace
