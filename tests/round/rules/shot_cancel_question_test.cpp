// The shot-cancel question: which chosen item it uses, its ten seconds of real time, and what each answer asks for.
#include "round/rules/shot_cancel_question.h"

#include "ui/form.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ShotCancelQuestion, AsksOnlyForAChosenShotCancelItemAndUsesItsSlot)
{
    // Slot 0 holds another kind of item and slot 1 is empty (0), so the answer 2 shows that both
    // are passed over and that the second cancel item, in slot 3, does not win.
    std::array<ItemTypeId, 4> chosen{MakeItemId(ItemType::Item, 3), 0, kShotCancelItemId, kShotCancelItemId};
    EXPECT_EQ(ShotCancelQuestion::FindItem(chosen), 2u) << "the first one";
    chosen[2] = chosen[3] = 0;
    EXPECT_EQ(ShotCancelQuestion::FindItem(chosen), std::nullopt);

    ShotCancelQuestion question;
    EXPECT_FALSE(question.Pending());
    question.Ask(2);
    EXPECT_TRUE(question.Pending());
    EXPECT_EQ(question.Form(), nullptr) << "until the rule opens it";
    question.Reset();
    EXPECT_FALSE(question.Pending()) << "the next shot asks afresh";
}

TEST(ShotCancelQuestion, TheAnswersTimeIsTenRealSecondsAtAnyTimeScale)
{
    // Each row steps 0.5 s of real time: 1.5 of round time at scale 3 is 1.5 / 3, and at scale 0,
    // where there is nothing to divide by, the frame counts as it stands. Twenty frames make
    // exactly 10 s, which is still in time; the 21st runs out.
    const struct {
        float timeScale;
        float frame; ///< Of round time.
        int framesInTime;
    } cases[] = {{1, 0.5f, 20}, {3, 1.5f, 20}, {0, 0.5f, 20}};
    for (const auto& c : cases) {
        FrForm form;
        ShotCancelQuestion question;
        question.Ask(1);
        question.Opened(form);
        for (int frame = 1; frame <= c.framesInTime; ++frame)
            ASSERT_FALSE(question.RunsOut(c.frame, c.timeScale)) << c.timeScale << " at frame " << frame;
        EXPECT_TRUE(question.RunsOut(c.frame, c.timeScale)) << c.timeScale;
    }
}

TEST(ShotCancelQuestion, YesUsesTheItemNoKeepsTheShotAndEitherEndsTheQuestion)
{
    const struct {
        int result;
        ShotCancelQuestion::Answer answer;
    } cases[] = {{1, ShotCancelQuestion::Answer::kUseItem},
                 {2, ShotCancelQuestion::Answer::kKeepShot},
                 {0, ShotCancelQuestion::Answer::kNothing}};
    for (const auto& c : cases) {
        FrForm form;
        ShotCancelQuestion question;
        question.Ask(3);
        question.Opened(form);
        EXPECT_EQ(question.Take(c.result), c.answer) << c.result;
        EXPECT_FALSE(question.Pending());
        EXPECT_EQ(question.Form(), nullptr);
        // The slot must outlive the question: kUseItem comes back from Take, which has by then
        // ended the pending state and dropped the form.
        EXPECT_EQ(question.ItemSlot(), 3u) << "the item to use";
    }
}

} // namespace
