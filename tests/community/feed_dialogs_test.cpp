/*
 * Plays a user at the emoticon chooser, the one-line request and its check-out, on a small layout
 * and images made in memory. The rig supplies mouse, keys and frames; after an action that opens
 * or closes a dialog, Settle lets the change take effect before the test looks at the result. The
 * chooser hands its code to a callback as it closes, and the request dialog uses such a code to
 * extend its text line.
 */
#include "community/emoticon_dialog.h"
#include "community/oneline_board.h"
#include "community/oneline_dialogs.h"
#include "gamedata/game_info.h"
#include "platform/keys.h"
#include "support/gamedata/game_data_rig.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/edit.h"
#include "ui/controls/list_box.h"
#include "ui/controls/skin_frame.h"

#include <gtest/gtest.h>

namespace {

// The form and item names are the ones the dialogs and the tests look up, so a changed name breaks
// both. The width limit of 150 on chatinput is what a long line runs into in the request test.
constexpr std::string_view kLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="FORM" name="emoticon" size="260 200">
        <item type="LISTBOX" name="list" rect="10 30 250 190"><param name="itemsize" var="30 30"/>
            <param name="column" var="8"/><param name="use_key" var="true"/></item>
    </element>
    <element type="FORM" name="oneline_req" size="400 300">
        <item type="EDIT" name="explain" rect="10 30 390 200"/>
        <item type="EDIT" name="chatinput" rect="10 250 250 270"><param name="multiline" var="0"/>
            <param name="widthlimit" var="150"/></item>
        <item type="BUTTON" name="emoticon" id="ART" pos="300 250"><param name="normal" var="button"/></item>
        <item type="AREA" name="language" rect="270 250 290 270"/>
        <item type="BUTTON" name="yes" id="ART" pos="100 280"><param name="normal" var="button"/></item>
    </element>
    <element type="FORM" name="oneline_chkout" size="400 300">
        <item type="EDIT" name="explain" rect="10 30 390 250"/>
        <item type="BUTTON" name="yes" id="ART" pos="100 270"><param name="normal" var="button"/></item>
    </element>
    <element type="LAYOUT" name="PAGE"><base/></element>)";

/// "mad" all red; "smile" green with a blue right half, so that its mirror is blue on the left.
NamedBytes EmoticonSheet()
{
    // The cells lie side by side in the order of the definitions in Emoticon.xml, 26 wide and 24
    // high. The second covers x from 26 to 51 and changes colour at 39, its middle. VBgra lists
    // blue first, so {0, 255, 0, 255} is green and {255, 0, 0, 255} blue.
    VDib sheet = SolidImage(256, 256, 0xFFFF0000);
    for (int y = 0; y < 24; ++y)
        for (int x = 26; x < 52; ++x)
            sheet.SetPixel32(x, y, x < 39 ? VBgra{0, 255, 0, 255} : VBgra{255, 0, 0, 255});
    return {"icons.bres", MakeZip({{"Emoticon.tga", EncodeTga(sheet)},
                                   PackImage("chat_eng", 4, 4, kWhite),
                                   PackImage("chat_kor", 4, 4, kWhite)})};
}

std::vector<std::string> Lines(const FrEdit& edit)
{
    std::vector<std::string> lines;
    // The edit counts its lines from 1, while the returned vector counts from 0.
    for (int line = 1; line <= edit.GetLineCount(); ++line)
        lines.push_back(edit.GetLineText(line));
    return lines;
}

// The fixture is itself the event handler that is given to the page and the dialogs.
struct FeedDialogs : testing::Test, FrEventHandler {
    FeedDialogs() { ui.Show("PAGE", this); }

    FrEmoticonDlg& OpenChooser()
    {
        FrEmoticonDlg* chooser = CreateDialog<FrEmoticonDlg>(this, "emoticon");
        chooser->Open(
            [this](FrResult result, FrForm& form) {
                results.push_back(result);
                // The code is read from the form inside the callback, as the chooser closes, also
                // when it is cancelled.
                codes.push_back(dynamic_cast<FrEmoticonDlg&>(form).GetEmoticonCode());
            },
            FrOpen::kKeys);
        ui.Settle();
        return *chooser;
    }

    /// Makes the list's item current by a click on it.
    void ClickItem(FrListBox& list, size_t index) { ui.ClickAt(list.GetItemRect(*list.GetItem(index)).Centre()); }

    GameDataRig data;
    UiRig ui{kLayout,
             {{"Emoticon.xml", R"(<emoticon><def name="mad"/><def name="smile"/></emoticon>)"},
              EmoticonSheet(),
              {"art.bres", MakeZip({PackImage("button", 20, 20, kWhite)})}}};
    std::vector<FrResult> results;
    std::vector<std::string> codes; ///< what the chooser answered as it closed
};

TEST_F(FeedDialogs, TheChooserAnswersWithTheCodeOfTheClickedEmoticon)
{
    OpenChooser();
    FrListBox& list = ui.Find<FrListBox>("emoticon.list");
    ASSERT_EQ(list.GetItemCount(), 2);
    // One click both selects the item and closes the chooser with Ok.
    ClickItem(list, 1);
    ui.Settle();
    EXPECT_EQ(results, std::vector<FrResult>{FrResult::Ok});
    EXPECT_EQ(codes.back(), "(smile)");

    OpenChooser();
    ui.Tap(Key::kEscape);
    ui.Settle();
    EXPECT_EQ(results.back(), FrResult::Cancel);
    EXPECT_EQ(codes.back(), "") << "a cancelled chooser names nothing";
}

TEST_F(FeedDialogs, ShiftMirrorsThePictureAndTheCode)
{
    FrEmoticonDlg& chooser = OpenChooser();
    FrListBox& list = ui.Find<FrListBox>("emoticon.list");
    const Rect cell = list.GetItemRect(*list.GetItem(1));
    // The pointer has to rest on the cell for its code to appear as the frame's description.
    ui.MoveTo(cell.Centre() + Vec2{6, 6}); // the pointer rests on it, clear of the probed corner
    ui.Frame();
    // The probe lies 4 pixels into the cell, well inside the left half of the picture: green as
    // drawn normally, blue once it is mirrored.
    const auto left = [&] { return ui.Pixel(static_cast<int>(cell.x) + 4, static_cast<int>(cell.y) + 10); };
    EXPECT_EQ(left(), 0x00FF00u);
    EXPECT_EQ(chooser.GetFrame()->GetDescription(), "(smile)");

    ui.PressKey(Key::kLeftShift);
    ui.Frame();
    ui.Frame();
    EXPECT_EQ(left(), 0x0000FFu) << "held Shift draws the mirrored picture";
    EXPECT_EQ(chooser.GetFrame()->GetDescription(), "(-smile)");
    ui.Tap(Key::kEnter);
    // Shift is released only after Enter, so it is still held when the code is taken.
    ui.ReleaseKey(Key::kLeftShift);
    ui.Settle();
    EXPECT_EQ(codes.back(), "(-smile)") << "Enter takes the current item as it is shown";
}

TEST_F(FeedDialogs, TheRequestInsertsEmoticonsOnlyWhileTheLineFits)
{
    auto* request = CreateDialog<FrOnelineReqDlg>(this, OneLine::kRequestLayout);
    ASSERT_NE(request, nullptr);
    request->Open(nullptr, 0x11);
    ui.Settle();
    const std::vector<std::string> explained = Lines(ui.Find<FrEdit>("oneline_req.explain"));
    ASSERT_GE(explained.size(), 8u);
    EXPECT_NE(explained[2].find('5'), std::string::npos) << "the price";

    ui.Type("hi");
    ui.Frame();
    ui.Click("oneline_req.emoticon");
    ui.Settle();
    FrEmoticonDlg* chooser = request->GetEmoticonDialog();
    ASSERT_NE(chooser, nullptr);
    const Vec2 button = ui.Find("oneline_req.emoticon").GetPosition();
    // The chooser is 260 wide and 200 high, so it reaches from 200 left of the button to 60 right
    // of it and ends 60 above it.
    EXPECT_EQ(chooser->GetPosition(), (button - Vec2{200, 260}));
    ui.Click("oneline_req.emoticon");
    ui.Settle();
    // The same pointer shows that no second chooser took the place of the first.
    EXPECT_EQ(request->GetEmoticonDialog(), chooser) << "a second click while the chooser is open does nothing";

    ClickItem(ui.Find<FrListBox>("emoticon.list"), 0);
    ui.Settle();
    // The code is added behind the typed text, and the chooser is gone once it has answered.
    EXPECT_EQ(request->GetText(), "hi(mad)");
    EXPECT_EQ(request->GetEmoticonDialog(), nullptr);

    // Ten wide letters use up the width that the line has left, so the seven characters of (smile)
    // no longer fit.
    ui.Type("WWWWWWWWWW");
    ui.Frame();
    // The text is read back after typing, so the comparison holds however many of the letters the
    // edit took.
    const std::string before = request->GetText();
    ui.Wait(1.0f); // no double click
    ui.Click("oneline_req.emoticon");
    ui.Settle();
    ClickItem(ui.Find<FrListBox>("emoticon.list"), 1);
    ui.Settle();
    EXPECT_EQ(request->GetText(), before) << "a code that makes the line too wide is not inserted";
    EXPECT_TRUE(ui.Find("oneline_req.chatinput").HasFocus()) << "the edit gets the focus back all the same";
}

TEST_F(FeedDialogs, TheCheckOutShowsTheQueueAndTheCookiesLeft)
{
    // The board is not passed to the dialog, which shows its numbers all the same, so it has to
    // live as long as the check-outs are made.
    COneLineBoard board;
    board.SetWaitingCount(3);
    // In milliseconds this is one short of two minutes. The minutes are rounded down, so the line
    // must contain 1 and no 2; the waiting count of 3 cannot be mistaken for either.
    board.SetWaitingTime(119'999);
    const struct {
        uint32_t cookies;
        bool canPay;
        const char* left;
    } cases[] = {{12, true, "7"}, {5, true, "0"}, {4, false, "0"}};
    // The price is 5: 12 cookies leave 7, and 5 leave 0 but still pay. With 4 the remainder stays
    // at 0 instead of going below it, and the button is disabled.
    for (const auto& c : cases) {
        // The cookies are set before the dialog is created, because its text is read right after
        // that, without opening it.
        data.game.user.stats.cookies = c.cookies;
        auto* checkout = CreateDialog<FrOnelineReqChkOutDlg>(this, OneLine::kCheckoutLayout, data.game);
        ASSERT_NE(checkout, nullptr);
        const std::vector<std::string> lines = Lines(*dynamic_cast<FrEdit*>(checkout->FindChild("explain")));
        ASSERT_GE(lines.size(), 7u);
        EXPECT_NE(lines[1].find("3"), std::string::npos) << "the waiting count";
        EXPECT_NE(lines[1].find("1"), std::string::npos) << "just under two minutes is one";
        EXPECT_EQ(lines[1].find("2"), std::string::npos);
        EXPECT_TRUE(lines.back().ends_with(c.left)) << c.cookies;
        EXPECT_EQ(checkout->FindChild("yes")->IsEnabled(), c.canPay) << c.cookies;
        // Closing the dialog and letting it settle clears the way for the next case, which creates
        // the same form again.
        checkout->Close(FrResult::Cancel, false);
        ui.Settle();
    }
}

} // namespace
