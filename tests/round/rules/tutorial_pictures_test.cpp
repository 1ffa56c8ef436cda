// The tutorial's hint forms as the sample content draws them, for a person to look at: set SCENE_PICTURES to a
// folder. The probes check that the placed arrow is drawn where it points.
#include "base/bytes.h"
#include "engine/core/resources/resource_manager.h"
#include "round/rules/tutorial.h"
#include "support/sample/sample_game.h"
#include "support/ui/ui_rig.h"
#include "ui/form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

class TipRig : public UiRig {
public:
    TipRig()
    {
        UseSampleContent(Folder());
        // The sample content must be in place before the layout is loaded from it. A missing
        // layout throws, while a missing text file only leaves the texts empty, which the first
        // test asserts against.
        if (!Root().LoadLayout("golf.xml", true))
            throw std::runtime_error("no golf.xml");
        if (const auto file = Resources().ReadFile("tutorial.txt"))
            texts = ParseTutorialTexts(AsText(*file));
    }
    ~TipRig() override { Root().ReleaseManager(); }

    // Places and fills the form before it opens, then lets 0.3 s pass so that the pixels read
    // afterwards show it. Gives null if the layout makes no form.
    FrForm* OpenHint(std::string_view layout, const TutorialStep& step, Vec2 point = {})
    {
        FrForm* form = CreateDialog(nullptr, layout);
        if (!form)
            return nullptr;
        PlaceTutorialHint(*form, step, point, 800);
        form->SetMessage(texts[step.value]);
        form->Open(nullptr, FrOpen::kModeless);
        Wait(0.3f);
        return form;
    }

    void Keep(std::string_view name)
    {
        // Without the variable nothing is written, so the tests run as plain checks.
        if (const char* folder = std::getenv("SCENE_PICTURES"))
            SavePng(std::string(folder) + "/" + std::string(name) + ".png");
    }

    TutorialTexts texts;
};

bool IsArrowColour(uint32_t rgb)
{
    // The shift binds tighter than the mask, so each channel is moved down and then cut to 8 bits.
    // 0xF0C040 gives 240, 192 and 64 and passes; white fails because its blue is 255.
    const int red = static_cast<int>(rgb >> 16 & 0xFF), green = static_cast<int>(rgb >> 8 & 0xFF),
              blue = static_cast<int>(rgb & 0xFF);
    return red > 180 && green > 120 && blue < 110; // the arrows' gold
}

} // namespace

TEST(TutorialPictures, TheHintPointsWhereTheLessonSays)
{
    TipRig rig;
    ASSERT_FALSE(rig.texts[301].empty());
    // The first two numbers of the place are the hint's corner and the last two the arrow's offset
    // from it. The probe looks 7 right and 6 down inside the arrow, at (231, 484).
    const TutorialStep down{.kind = StepKind::HintDown, .value = 301, .place = {202, 350, 22, 128}};
    FrForm* hint = rig.OpenHint("tip", down);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetScreenRect().x, 202);
    EXPECT_EQ(hint->GetScreenRect().y, 350);
    EXPECT_FALSE(hint->FindChild("harrow")->IsVisible());
    EXPECT_TRUE(IsArrowColour(rig.Pixel(202 + 22 + 7, 350 + 128 + 6))) << "the arrow hangs below the hint";
    rig.Keep("tutorial_tip_arrow_down");
    // Closed before the next hint opens, so that the two do not share a picture.
    hint->Close(FrResult::Ok, false);

    // Above the screen point near the right edge: the hint stays on the screen, its arrow moves to the point.
    const TutorialStep atPoint{.kind = StepKind::HintAtPoint, .value = 303};
    hint = rig.OpenHint("tip", atPoint, {760, 560});
    ASSERT_NE(hint, nullptr);
    // The point is only 40 units from the right edge, so the hint stops at 800 and no longer sits
    // centred on it; the arrow is probed at the point itself.
    EXPECT_EQ(hint->GetScreenRect().Right(), 800);
    EXPECT_TRUE(IsArrowColour(rig.Pixel(760 + 7, 560 + 6)));
    rig.Keep("tutorial_tip_at_point");
    hint->Close(FrResult::Ok, false);

    // For a picture hint the place gives a size, not a corner: 280 wide and centred on a screen of
    // 800 puts the left edge at (800 - 280) / 2 = 260. The reward below sets its height of 130 the
    // same way.
    const TutorialStep picture{.kind = StepKind::PictureHint, .value = 605, .place = {280, 260, 0, 0}, .style = 0};
    hint = rig.OpenHint("tip_img", picture);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetScreenRect().x, 260);
    EXPECT_FALSE(hint->FindChild("bong")->IsVisible()) << "style 0 leaves the picture out";
    rig.Keep("tutorial_picture_hint");
    hint->Close(FrResult::Ok, false);

    // The reward that follows it: the caddie's picture beside the text, in a shorter form.
    const TutorialStep reward{.kind = StepKind::PictureHint, .value = 606, .place = {280, 130, 0, 0}, .style = 1};
    hint = rig.OpenHint("tip_img", reward);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetScreenRect().height, 130);
    EXPECT_TRUE(hint->FindChild("bong")->IsVisible());
    EXPECT_FALSE(hint->FindChild("score")->IsVisible()) << "style 1 leaves the score out";
    rig.Keep("tutorial_reward_hint");
}

TEST(TutorialPictures, TheLessonsEndAsksOrInvites)
{
    TipRig rig;
    for (const bool firstStart : {false, true}) {
        FrForm* dialog = CreateDialog(nullptr, firstStart ? "tutorial" : "complete");
        ASSERT_NE(dialog, nullptr);
        dialog->SetMessage(LessonDialogText(firstStart));
        dialog->Open(nullptr, FrOpen::kModeless);
        rig.Wait(0.3f);
        rig.Keep(firstStart ? "tutorial_invitation" : "tutorial_next_lesson");
        // Closing and waiting again lets the first dialog go before the second is drawn and kept.
        dialog->Close(FrResult::Ok, false);
        rig.Wait(0.3f);
    }
    const std::string invitation = LessonDialogText(true);
    // Seven line breaks make eight lines only because the text does not end with one.
    EXPECT_EQ(std::count(invitation.begin(), invitation.end(), '\n'), 7) << "eight lines";
}
