/*
 * Drives CAvatarView as a screen would, with outfits, items, animations and mouse input, and
 * judges it mostly by the colour at chosen pixels. Each test dresses or fills the view, lets time
 * pass with Run and then samples points worked out from the fixture's 30 pixels to a unit. A
 * sample of 0 means that nothing was drawn there. Input needs a Run after each change of button or
 * pointer, because the view notices it only in Update.
 */
#include "avatar_fixture.h"
#include "engine/core/render/render_view.h"

namespace {

using AvatarView = AvatarFixture;

TEST_F(AvatarView, FadesInAndLeavesTheMainViewAsItWas)
{
    app.View().SetNearFar(3, 777);
    app.View().SetViewMatrix(Matrix43::Translation({1, 2, 3}));
    view->SetCharacter(equip, nullptr, {}, 0, 0);
    // Drawn before time has passed, the figure is still fully faded out.
    EXPECT_EQ(HueAt(kShirt), 0u);
    Run(0.3f);
    EXPECT_EQ(HueAt(kShirt), kGreen);
    // HueAt has rendered the view twice by now, so these values hold only if Render puts the main
    // view's settings back.
    EXPECT_EQ(app.View().FarDistance(), 777);
    EXPECT_EQ(app.View().EyePosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(app.View().ScreenCentre(), (Vec2{400, 300}));
}

TEST_F(AvatarView, ScalesAPersonHalfWayToFitting)
{
    // An exact fit would halve the 180 pixels. The feet stand 45 below the centre.
    view->SetViewSize(200, 120);
    Show();
    // Half way between 180 pixels and the exact fit of 90 is 135. The point at 131 lies just
    // inside the hair, where an exact fit would leave nothing, and the one at 142 lies above the
    // head, where the full size would still show the figure.
    EXPECT_EQ(HueAt(*view, {200, 345 - 131}), kRed);
    EXPECT_EQ(HueAt(*view, {200, 345 - 142}), 0u);
}

TEST_F(AvatarView, ShowsAnExpressionOnItsOwnFaceForTwoSeconds)
{
    const auto twin = MakeView(600);
    twin->SetCharacter(equip, nullptr, {}, 0, 0);
    twin->Update(1, false);
    Show();

    // Neither call changes the face: the first asks for an expression the character does not have,
    // the second names a character that is not the one shown.
    view->SetFaceExpression(4, equip.characterId);
    view->SetFaceExpression(0, CharacterId(7));
    EXPECT_EQ(HueAt(kFace), kYellow);
    view->SetFaceExpression(0, equip.characterId);
    EXPECT_EQ(HueAt(kFace), kCyan);
    EXPECT_EQ(HueAt(*twin, PointAt(*twin, kFace)), kYellow);

    // Half a second in, "weep" would paint the face magenta. The chosen expression outranks it
    // until its two seconds are over, at 1.9 + 0.2 = 2.1.
    view->PlayAnimation("weep");
    Run(1.9f);
    EXPECT_EQ(HueAt(kFace), kCyan) << "the animation has painted over it";
    Run(0.2f);
    EXPECT_EQ(HueAt(kFace), kYellow);
}

TEST_F(AvatarView, RunsAnAnimationsEventsAndChainsToTheNext)
{
    // The finger bone is 2 units to the left at height 3, so its effect shows a little under 60
    // pixels beside the view's centre.
    const Vec2 finger{143, 300};
    Show();
    ASSERT_TRUE(view->PlayAnimation("weep"));
    // Stops at frame 14.4. The note on the first frame has hidden the legs, the one on frame 15 is
    // not yet due.
    Run(0.48f);
    EXPECT_EQ(HueAt(kLegs), 0u);
    EXPECT_EQ(HueAt(kShirt), kGreen);
    EXPECT_EQ(HueAt(kFace), kYellow);
    EXPECT_EQ(HueAt(kAboveHair), 0u) << "an effect meant for another motion";
    EXPECT_EQ(HueAt(*view, finger), 0u);

    Run(0.2f);
    EXPECT_EQ(HueAt(kFace), kMagenta);
    EXPECT_EQ(HueAt(*view, finger), kCyan);

    // At 1.08 seconds "weep" is over and its follower plays, which brings the legs back.
    Run(0.4f);
    EXPECT_EQ(view->GetAnimationName(), "기본자세"_ko);
    EXPECT_EQ(HueAt(kLegs), kBlue);
    EXPECT_EQ(HueAt(*view, finger), kCyan) << "chaining keeps the effects";

    // A refused animation leaves the current one playing but still clears its effects.
    EXPECT_FALSE(view->PlayAnimation("unknown"));
    EXPECT_EQ(view->GetAnimationName(), "기본자세"_ko);
    EXPECT_EQ(HueAt(*view, finger), 0u);
}

TEST_F(AvatarView, BranchesOnWhatIsWornAndCanFollowTheBody)
{
    Show();
    view->PlayAnimation("tip hat");
    EXPECT_EQ(view->GetAnimationName(), "tip hat");
    // The legs are worn, so the condition of "fidget" holds and names "fidget" again; the call
    // must return instead of starting it without end.
    EXPECT_TRUE(view->PlayAnimation("fidget")) << "it starts itself";

    view->GetCharacterModel()->EquipPart(equip, kHat);
    view->PlayAnimation("tip hat");
    EXPECT_EQ(view->GetAnimationName(), "step");
    // "step" leaves the figure 2 units, or 60 pixels, to the right, so the centre is empty until
    // the view follows the body.
    Run(2);
    EXPECT_EQ(HueAt(kShirt), 0u);
    view->SetFlags(AvatarFlag::kFollowBody);
    EXPECT_EQ(HueAt(kShirt), kGreen);
}

TEST_F(AvatarView, TakesItsStandingEffectsAlongButNotTheHighRank)
{
    // Offsets from the view's position. The halo is at height 5, hence (3 - 5) * 30 = -60.
    const Vec2 halo{57, -60}, finger{-57, 0};
    const auto hueBeside = [&](Vec2 offset) { return HueAt(*view, view->GetScreenPosition() + offset); };
    Show();
    EXPECT_EQ(hueBeside(halo), 0u);

    const AuxPartList accessories = {0, kRing};
    Show(&accessories);
    view->ShowHighRankEffect();
    Run(0.2f);
    EXPECT_EQ(hueBeside(halo), kCyan);
    EXPECT_EQ(hueBeside(finger), kCyan);

    view->SetPosition(500, 200);
    Run(0.2f);
    EXPECT_EQ(hueBeside(halo), kCyan);
    // The high rank effect has stayed at the old place, while the halo has moved with the view.
    EXPECT_EQ(hueBeside(finger), 0u);
}

TEST_F(AvatarView, CyclesThroughThePosesThatExist)
{
    Show();
    view->SetFlags(AvatarFlag::kCyclePoses);
    // The left and right buttons stay down throughout, so the clicks counted below come from the
    // middle button, and only on its release.
    app.PointAt({200, 300});
    app.PressButton(MouseButton::kLeft);
    app.PressButton(MouseButton::kRight);
    for (const char* expected : {"기본자세"_ko, "1등모션"_ko, "기본자세"_ko}) {
        app.PressButton(MouseButton::kMiddle);
        Run(0.02f);
        EXPECT_FALSE(view->WasClicked());
        app.ReleaseButton(MouseButton::kMiddle);
        Run(0.02f);
        EXPECT_TRUE(view->WasClicked());
        EXPECT_EQ(view->GetAnimationName(), expected);
    }

    equip.SetDefault(kBeardedCharacter);
    Show();
    EXPECT_FALSE(view->PlayNextAnimation());
}

TEST_F(AvatarView, TurnsByADragThatBeginsInsideAndReportsItOnce)
{
    Show();
    const auto drag = [&](Vec2 from) {
        app.ReleaseButton();
        app.PointAt(from);
        Run(0.02f);
        app.PressButton();
        Run(0.02f);
        app.MoveMouse(50, 0);
        Run(1.1f);
    };
    // The view is 200 wide around x = 200, so 300 is just outside and 299 the last column inside.
    // Moving 50 pixels to the right takes 0.5 off the yaw: 0.33 - 0.5 = -0.17.
    drag({300, 300});
    EXPECT_FLOAT_EQ(view->GetYaw(), 0.33f);
    drag({299, 300});
    EXPECT_NEAR(view->GetYaw(), -0.17f, 0.001f);

    EXPECT_FALSE(view->WasTurned());
    app.ReleaseButton();
    Run(0.02f);
    EXPECT_TRUE(view->WasTurned());
    // Reading the flag clears it.
    EXPECT_FALSE(view->WasTurned());
}

TEST_F(AvatarView, ShowsItemsInItsPlaceAndSpinsOnlyThings)
{
    ASSERT_TRUE(view->SetItem(kSampleCaddieId));
    Run(1);
    EXPECT_EQ(HueAt(kShirt), kBlue);
    EXPECT_FLOAT_EQ(view->GetYaw(), 0.33f);

    view = MakeView(600);
    view->SetZoom(8, true);
    ASSERT_TRUE(view->SetItem(kDefaultBallId));
    Run(3);
    // At zoom 8 the tube is 50 pixels off the axis. It is seen on the left after three seconds and
    // on the right after three more, so the ball must be turning.
    EXPECT_EQ(HueAt(*view, {550, 300}), kRed);
    view->SetPosition(300, 300);
    Run(3);
    EXPECT_EQ(HueAt(*view, {350, 300}), kRed);

    for (const ItemTypeId id : {kHat, kDefaultClubSetId, TrophyMatchId(0) | 200})
        EXPECT_FALSE(view->SetItem(id)) << std::hex << id;
}

TEST_F(AvatarView, ShowsCostumesTrophiesAndTheGlowOfSomeBalls)
{
    ASSERT_TRUE(view->SetItem(kCostume));
    Run(0.3f);
    EXPECT_EQ(HueAt(kShirt), kMagenta);

    const ItemTypeId specialTrophy = TrophyMatchId(0) | 0x1000900;
    EXPECT_TRUE(view->SetItem(TrophyMatchId(0) | 1));
    EXPECT_TRUE(view->SetItem(specialTrophy)) << "the ninth looks like the fourth";

    // A unit is 50 pixels, and the box is five above the ball's foot.
    view = MakeView(200);
    view->SetZoom(8, true);
    // Both balls go through the same view, so the second also shows that the first one's effect is
    // gone. The tube ends 200 pixels above the foot, so at 250 only the effect can colour the
    // point.
    for (const auto& [ball, hue] : {std::pair{kGlowingBall, kCyan}, {kDullBall, 0}}) {
        ASSERT_TRUE(view->SetItem(ball));
        Run(0.3f);
        EXPECT_EQ(HueAt(*view, {200, 390 - 250}), hue);
    }
}

TEST_F(AvatarView, ZoomsByARightDragThatBeginsInsideItsCircle)
{
    view->SetZoomRange(10, 40);
    view->SetFlags(AvatarFlag::kZoom);
    Show();
    view->SetViewRadius(50);
    const auto hairAfterDragFrom = [&](Vec2 from) {
        app.ReleaseButton(MouseButton::kRight);
        app.PointAt(from);
        Run(0.02f);
        app.PressButton(MouseButton::kRight);
        Run(0.02f);
        app.MoveMouse(0, 200);
        Run(2);
        return HueAt(kHair);
    };
    // This start is 56.6 pixels from the centre, outside the circle of 50 though inside the view's
    // rectangle. The next is 42.4 away and counts.
    EXPECT_EQ(hairAfterDragFrom({240, 340}), kRed);
    EXPECT_EQ(hairAfterDragFrom({230, 330}), 0u) << "the figure has not shrunk";
}

} // namespace
