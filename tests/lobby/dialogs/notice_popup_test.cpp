// The notice pop-up of the main menu and the event prize.
#include "base/object_factory.h"
#include "base/random.h"
#include "lobby/dialogs/notice_dialogs.h"
#include "lobby/room_list/channel_rig.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kAdvertisedBall = 0x14000001;
/// The sample's first page; its shop icon stands at (330, 190).
constexpr size_t kWelcomeCell = kMaxPicturePages - 3;
// Measured from the corner of the picture view. The tests click 5 pixels inside this point to hit
// the icon and 20 pixels before it to miss.
constexpr Vec2 kWelcomeIcon{330, 190};

class NoticePopup : public testing::Test, protected ChannelRig {
protected:
    NoticePopup()
    {
        ShowPage(Page::kTop);
        Settle();
    }

    /// Opens the dialog on the pages of that file, and keeps its answer.
    FrNoticeDlg* Open(std::string_view pages)
    {
        auto* dialog = CreateDialog<FrNoticeDlg>(&Lobby(), "notice_popup");
        // The pages are loaded before the dialog opens, since a dialog without pages closes
        // itself.
        dialog->LoadPages(pages);
        dialog->Open(
            [this, dialog](FrResult result) {
                // Result and item are copied while the dialog is closing, so the tests need not
                // touch it afterwards.
                answer = result;
                chosen = dialog->GetChosenItem();
            },
            FrOpen::kEscapeCancels);
        Settle();
        return dialog;
    }

    Vec2 OnPicture(Vec2 offset) { return Find("notice_popup.view").GetPosition() + offset; }

    // Empty as long as the dialog is open, which keeps "not closed yet" apart from each result,
    // FrResult::None included.
    std::optional<FrResult> answer;
    ItemTypeId chosen = 0;
};

TEST_F(NoticePopup, OpensFromTheMenuAndTurnsItsPagesByButtonsNumbersAndKeys)
{
    Push("notice");
    ASSERT_TRUE(IsInSight("notice_popup.view"));
    // The menu made this dialog, so the test reaches it as the parent of its view. The cast to a
    // reference throws if the parent is of another class.
    auto& dialog = dynamic_cast<FrNoticeDlg&>(*Find("notice_popup.view").GetParent());
    // The numbers fill the last cells of the list: three pages take the last three, so page 0 sits
    // at kMaxPicturePages - 3. The click gives the test a known page to start from.
    ClickRow("notice_popup.num", kWelcomeCell);
    EXPECT_EQ(dialog.GetCurrentPage(), 0u);
    EXPECT_FALSE(IsEnabled("notice_popup.prev"));
    Tap(Key::kRight);
    Settle();
    EXPECT_EQ(dialog.GetCurrentPage(), 1u);
    Push("notice_popup.next");
    EXPECT_EQ(dialog.GetCurrentPage(), 2u);
    // The pages do not wrap round: the first has no way back and the third, index 2, no way on.
    EXPECT_FALSE(IsEnabled("notice_popup.next"));
    Tap(Key::kLeft);
    Settle();
    EXPECT_EQ(dialog.GetCurrentPage(), 1u);
    KeepPicture("notice_popup");

    Tap(Key::kEscape);
    Settle();
    EXPECT_FALSE(IsInSight("notice_popup.view"));
    EXPECT_EQ(MissingContent(), std::vector<std::string>());
}

TEST_F(NoticePopup, AShopIconClosesItWithTheItemAndAnyOtherClickWithout)
{
    Open(kPicturePagesFile);
    ClickRow("notice_popup.num", kWelcomeCell);
    ClickAt(OnPicture(kWelcomeIcon - Vec2{20, 20}));
    Settle();
    EXPECT_EQ(answer, FrResult::None);
    EXPECT_EQ(chosen, 0u);

    // Cleared so that a value below can only come from the second dialog.
    answer.reset();
    Open(kPicturePagesFile);
    ClickRow("notice_popup.num", kWelcomeCell);
    ClickAt(OnPicture(kWelcomeIcon + Vec2{5, 5}));
    Settle();
    EXPECT_EQ(answer, kShopItemChosen);
    EXPECT_EQ(chosen, kAdvertisedBall);
}

TEST_F(NoticePopup, WithoutPagesItClosesItself)
{
    Open("no_such_pages.ini");
    EXPECT_TRUE(answer.has_value());
    EXPECT_FALSE(IsInSight("notice_popup.view"));
}

TEST_F(NoticePopup, ClosesItselfOnTurningToAPageWhosePictureCannotBeShown)
{
    // Two lines make two pages, and only the second names a picture that does not exist.
    Folder().Write("pages.ini", "poster_welcome.jpg\nlost.jpg\n");
    // A seed that opens on the first page, which shows.
    uint32_t seed = 1;
    // Tries seeds from 1 upwards until the first number drawn is even, which with two pages stands
    // for page 0.
    for (SeedRandom(seed); Random() % 2 != 0; SeedRandom(++seed)) {
    }
    // The trial has used up the first number. Seeding again lets the dialog draw that same even
    // number.
    SeedRandom(seed);
    FrNoticeDlg* dialog = Open("pages.ini");
    // With two pages the first number stands in the second cell from the end.
    ClickRow("notice_popup.num", kMaxPicturePages - 2);
    ASSERT_EQ(dialog->GetCurrentPage(), 0u);
    ASSERT_TRUE(IsInSight("notice_popup.view"));
    ASSERT_FALSE(answer.has_value());

    Push("notice_popup.next");
    Settle();
    EXPECT_TRUE(answer.has_value());
    EXPECT_FALSE(IsInSight("notice_popup.view"));
}

TEST_F(NoticePopup, TheEventPrizeIsMadeByItsClassAndClosesOnItsPicture)
{
    // The sample has no twelfth event: the dialog opens all the same, without a picture.
    for (const auto& [number, picture] : {std::pair<uint8_t, std::string>{1, "event01.jpg"}, {12, ""}}) {
        std::unique_ptr<IObject> object = CObjectFactory::Instance().Create("FrEventPrizeDlg");
        auto* prize = dynamic_cast<FrEventPrizeDlg*>(object.get());
        ASSERT_NE(prize, nullptr);
        // Both pointers name one object. The factory's pointer lets go only after the cast has
        // succeeded, so a failed check above still frees it, and the form below becomes its only
        // owner.
        object.release();
        ASSERT_TRUE(FrForm::Create(std::unique_ptr<FrForm>(prize), Manager(), &Lobby(), "event_prize"));
        prize->SetEventNumber(number);
        prize->Open({}, FrOpen::kEscapeCancels);
        Settle();
        EXPECT_EQ(Find<FrViewer>("event_prize.view").GetImageName(), picture);
        if (number == 1)
            KeepPicture("event_prize");
        Click("event_prize.view");
        Settle();
        EXPECT_FALSE(IsInSight("event_prize.view"));
    }
    // The picture that could not be shown is not passed over in silence: its name has to be among
    // the missing content.
    const std::vector<std::string> missing = MissingContent();
    EXPECT_NE(std::find(missing.begin(), missing.end(), "event12.jpg"), missing.end());
}

} // namespace
