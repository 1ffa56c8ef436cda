// The options dialog's account controls, against the lobby's answers: a nickname that costs cookies or a Name Tag, the
// school search over the sample's school list, and the titles.
#include "dialogs/options/option_dialog.h"
#include "dialogs/options/school_dialog.h"
#include "gamedata/school_names.h"
#include "support/lobby/lobby_rig.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static.h"

#include <gtest/gtest.h>

namespace {

constexpr ItemTypeId kNameTag = 0x1A000003;
constexpr ItemTypeId kCaptain = 0x30000006, kViceCaptain = 0x30000007;

// Builds the expected bytes by hand. A text is written as a 16-bit length, low byte first, and
// then its characters with no closing zero, so "Bobby" becomes 5, 0 and five letters. The high
// byte is fixed at 0, which limits the text to 255 characters. An empty text adds nothing, not
// even a length.
Bytes Payload(std::initializer_list<uint8_t> head, std::string_view text = {})
{
    Bytes bytes(head);
    if (!text.empty()) {
        bytes.push_back(static_cast<uint8_t>(text.size()));
        bytes.push_back(0);
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

// Low byte first: 300003 is 0x000493E3 and becomes E3 93 04 00.
Bytes U32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

struct OptionAccount : testing::Test {
    void SetUp() override
    {
        // The school list is not part of the rig, so one loaded by an earlier test could otherwise
        // still be there.
        ForgetSchoolList();
        rig.LogIn();
        rig.ShowPage(Page::kTop);
        // Drops what the log-in and the page sent, so that the tests see only the dialog's own
        // packets.
        rig.TakeSent();
    }

    // Opens the dialog on its game tab. It throws because gtest's ASSERT macros cannot be used in
    // a function that returns a value.
    FrOptionDlg& Open()
    {
        rig.Click("option");
        rig.Settle();
        FrOptionDlg* dialog = FrOptionDlg::FindOpen();
        if (!dialog)
            throw std::runtime_error("the options dialog did not open");
        // The dialog comes up on the tab used last, so the wanted one is selected each time.
        dialog->SelectTab(static_cast<int>(OptionTab::Game));
        rig.Frame();
        // Packets sent by the opening itself are set aside here, which lets a test expect an empty
        // list when its own steps send nothing.
        sentOnOpening = rig.TakeSent();
        return *dialog;
    }

    // Puts the name straight into the box instead of typing it, then presses the change button and
    // lets the result settle.
    void TypeNickname(std::string_view nickname)
    {
        rig.Find<FrEdit>("g_nick").SetLineText(1, nickname);
        rig.Click("g_changenick");
        rig.Settle();
        rig.Wait(1.2f); // a push button rests after a press
    }

    std::string Label(std::string_view name) { return rig.Find<FrStatic>(name).GetText(); }
    bool Shows(std::string_view control) { return rig.Manager().FindVisibleControl(control) != nullptr; }

    // Replaces the earlier search text, and waits at the end so that the button takes the next
    // press when searches follow one another.
    void Search(std::string_view part)
    {
        FrEdit& like = rig.Find<FrEdit>("search_school.like");
        like.SetLineText(1, part);
        like.SetFocus();
        rig.Click("search_school.search");
        rig.Wait(1.2f);
    }

    LobbyRig rig;
    Sent sentOnOpening;
};

TEST_F(OptionAccount, ANicknameWithABlankOrTheOldOneIsRefusedAtOnce)
{
    Open();
    // An apostrophe is enough for a refusal, with a notice and without the price form.
    TypeNickname("Al'ice");
    EXPECT_NE(rig.TakeNotice(), "");
    // The player is called Alice, so the comparison with the old name ignores upper and lower
    // case.
    TypeNickname("ALICE");
    EXPECT_EQ(rig.TakeNotice(), "Please type a new nickname.");
    EXPECT_FALSE(Shows("changenick"));
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST_F(OptionAccount, AShortBalanceShowsTheShortfallAndRefusesTheChange)
{
    // The change costs 15, so a balance of 10 is 5 short and the checkout button stays disabled.
    rig.Game().user.stats.cookies = 10;
    Open();
    TypeNickname("Bobby");
    ASSERT_TRUE(Shows("changenick"));
    EXPECT_EQ(Label("price"), "15 cookies");
    EXPECT_EQ(Label("mycookie"), "10 cookies");
    EXPECT_EQ(Label("remaincookie"), "5 short");
    EXPECT_FALSE(rig.Find("checkout").IsEnabled());
    EXPECT_FALSE(rig.Find("option.ok").IsEnabled()) << "the options wait for the change";
    EXPECT_FALSE(rig.Find("g_changenick").IsEnabled());

    rig.Click("changenick.cancel");
    rig.Settle();
    EXPECT_TRUE(rig.Find("option.ok").IsEnabled());
    EXPECT_TRUE(rig.TakeSent().empty());
}

TEST_F(OptionAccount, FifteenCookiesPayAndTheServersAnswerReachesTheDialog)
{
    // Exactly the price is enough: the rest is 0 and the checkout button works.
    rig.Game().user.stats.cookies = 15;
    FrOptionDlg& dialog = Open();
    TypeNickname("Bobby");
    EXPECT_EQ(Label("remaincookie"), "0 cookies");
    rig.Click("checkout");
    rig.Settle();
    // Checkout asks once more, and the packet goes out only after this second yes.
    rig.Click("notify_okcancel.ok");
    rig.Settle();
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::ChangeNickname, Payload({}, "Bobby")}}));
    EXPECT_FALSE(Shows("changenick"));

    CPacketWriter answer(FromGame::NicknameResult);
    answer.WriteU8(0);
    answer.WriteString("Bobby");
    answer.WriteU32(0);
    rig.Receive(answer);
    rig.Settle();
    // The nickname is checked after the server's answer has been received, and it is the answer
    // that carries the name to store.
    EXPECT_EQ(rig.Game().user.info.nickname.View(), "Bobby");
    EXPECT_EQ(FrOptionDlg::FindOpen(), &dialog) << "OK was not pressed: the dialog stays";
    EXPECT_TRUE(rig.Find("option.ok").IsEnabled());
}

TEST_F(OptionAccount, ANameTagPaysWhateverTheBalance)
{
    rig.Game().user.stats.cookies = 0;
    OwnedItemRecord tag;
    tag.itemId = kNameTag;
    tag.serial = 900;
    tag.SetCount(1);
    rig.Game().inventory.AddItem(tag);
    Open();
    TypeNickname("Bobby");
    // With a Name Tag in the inventory the cookie rows are hidden, and the message names the tag
    // instead.
    EXPECT_FALSE(Shows("changenick.price"));
    EXPECT_FALSE(Shows("changenick.remaincookie"));
    EXPECT_NE(rig.TextOf("changenick.message").find("one Name Tag"), std::string::npos);
    rig.Click("checkout");
    rig.Settle();
    rig.Click("notify_okcancel.ok");
    rig.Settle();
    // This is the same packet as for a payment in cookies: it holds the new name and says nothing
    // of how it is paid.
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::ChangeNickname, Payload({}, "Bobby")}}));
}

TEST_F(OptionAccount, TheSchoolSearchListsTenAtMostAndSendsTheChoice)
{
    Open();
    rig.Click("g_changeschool");
    rig.Settle();
    // The cast gives null both when no such control is visible and when it is of another class, so
    // the check below covers both.
    FrSchoolDlg* schools = dynamic_cast<FrSchoolDlg*>(rig.Manager().FindVisibleControl("search_school"));
    ASSERT_NE(schools, nullptr);
    FrComboBox& list = rig.Find<FrComboBox>("search_school.school");

    Search("Me");
    EXPECT_EQ(list.GetLineText(1), "") << "two bytes are too few";
    // More schools match than the list may show, so it is filled to its limit, asks for a longer
    // name and selects nothing.
    Search("Meadow");
    EXPECT_EQ(list.GetLineText(1), "Please type more of the name.");
    EXPECT_EQ(list.GetList().GetItems().size(), FrSchoolDlg::kMostMatches);
    EXPECT_EQ(schools->GetSelectedId(), 0u);

    // A longer name narrows the search, and the match is selected at once without a click in the
    // list.
    Search("West Meadow");
    EXPECT_EQ(list.GetLineText(1), "West Meadow High School(Annex)");
    EXPECT_EQ(schools->GetSelectedId(), 300003u);
    Search("Nowhere");
    EXPECT_EQ(list.GetLineText(1), "No school has that name.");
    EXPECT_EQ(schools->GetSelectedId(), 300003u) << "the earlier choice stays";

    rig.Click("search_school.ok");
    rig.Settle();
    // The list shows "(Annex)" after the name, but the options dialog takes over the name alone;
    // the packet holds just the school's number.
    EXPECT_EQ(rig.Find<FrEdit>("g_school").GetLineText(1), "West Meadow High School");
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::ChangeSchool, U32(300003)}}));
}

TEST_F(OptionAccount, TheTitlesAreAskedForOnceAndTheChoiceIsSentOnOk)
{
    Open();
    // The request has no payload and goes out when the dialog opens, before the player touches the
    // title box.
    EXPECT_EQ(sentOnOpening, (Sent{{ToGame::RequestTitles}}));
    CPacketWriter titles(FromGame::Titles);
    titles.WriteU8(0);
    // The number of titles comes first, then one 32-bit id for each.
    titles.WriteU8(2);
    titles.WriteU32(kCaptain);
    titles.WriteU32(kViceCaptain);
    rig.Receive(titles);
    rig.Frame();

    FrComboBox& box = rig.Find<FrComboBox>("g_changetitle");
    EXPECT_EQ(box.GetList().GetItems().size(), 2u);
    EXPECT_EQ(box.GetLineText(1), "Level") << "no title is worn";
    // With Captain worn, picking Vice Captain is a real change. It is sent on OK and stored at
    // once, as no answer is received before the check.
    rig.Game().user.selection.titleId = kCaptain;
    box.SetLineText(1, "Vice Captain");
    rig.Click("option.ok");
    rig.Settle();
    EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::ChooseTitle, U32(kViceCaptain)}}));
    EXPECT_EQ(rig.Game().user.selection.titleId, kViceCaptain);
}

} // namespace
