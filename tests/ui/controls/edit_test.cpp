#include "controls_rig.h"

#include "base/encoding.h"
#include "ui/controls/edit.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static.h"
#include "ui/render/renderer.h"

namespace {

/// The first and last column of `area` that hold a pixel of that colour; {-1, -1} when none does.
std::pair<int, int> ColumnsOf(uint32_t rgb, const VDib& screen, const VPixelRect& area)
{
    std::pair columns{-1, -1};
    for (int x = area.x; x < area.x + area.width; ++x) {
        for (int y = area.y; y < area.y + area.height; ++y) {
            if (ColourDistance(RgbAt(screen, x, y), rgb) < 64)
                columns = {columns.first < 0 ? x : columns.first, x};
        }
    }
    return columns;
}

TEST(Edit, TakesOnlyWhatItsLimitsAndTheFontAllow)
{
    const struct {
        const char* params;
        const char* typed;
        const char* text;
    } cases[] = {
        {"", "a\\b\xE7\xC3\xBA\xE4\xA3", "ab\xE7\xC3\xBA"},
        {"charlimit=4", "abcdef", "abcd"},
        {"widthlimit=1", "abc", "a"},
        {"", "ab<c", "acb"},
        {"caretmove=no", "ab<c", "abc"},
        {"", "ab<<<#c", "cb"},
        {"", "a#b", "ab"},
    };
    std::string items;
    for (size_t i = 0; i < std::size(cases); ++i)
        items += Item("EDIT", std::to_string(i), "10 10 200 30", cases[i].params);
    ControlsRig ui(items);
    ui.Open();

    for (size_t i = 0; i < std::size(cases); ++i) {
        for (const char c : std::string_view(cases[i].typed)) {
            if (c == '<' || c == '#')
                ui.Tap(c == '<' ? Key::kLeft : Key::kDelete);
            else
                ui.Type({&c, 1});
        }
        EXPECT_EQ(ui.Find<FrEdit>(std::to_string(i)).GetLineText(), cases[i].text) << cases[i].params;
        ui.Tap(Key::kTab);
    }
}

TEST(Edit, KeepsItsTextWhenTheEnterHandlerRefuses)
{
    ControlsRig ui(Item("EDIT", "chat", "10 10 200 30", "multiline=0"));
    int calls = 0;
    ui.Receiver().AddEvents(&ui, "PAGE").Enter("chat", [&] { return ++calls > 1; });
    ui.Open();
    ui.Type("hi");
    ui.Tap(Key::kEnter);
    EXPECT_EQ(ui.Find<FrEdit>("chat").GetLineText(), "hi");
    ui.Tap(Key::kPadEnter);
    EXPECT_EQ(ui.Find<FrEdit>("chat").GetLineText(), "");
    EXPECT_EQ(calls, 2);
}

TEST(Edit, StaysEmptyWhenItsEnterHandlerWipesItAndTakesTheFocusAway)
{
    ControlsRig ui(Item("EDIT", "secret", "10 10 200 30", "multiline=0;password=true") +
                   Item("EDIT", "next", "10 40 200 60"));
    ui.Receiver().AddEvents(&ui, "PAGE").Enter("secret", [&] {
        ui.Find<FrEdit>("secret").Wipe();
        ui.Find("next").SetFocus();
    });
    ui.Open();
    ui.Type("birdie");
    ui.Tap(Key::kEnter);
    EXPECT_TRUE(ui.Find("next").HasFocus());
    EXPECT_EQ(ui.Find<FrEdit>("secret").GetLineText(), "");
}

TEST(Edit, EnterTakesTheKeysTypedFasterThanTheFramesTookThem)
{
    ControlsRig ui(Item("EDIT", "secret", "10 10 200 30", "multiline=0;password=true"));
    std::string entered;
    ui.Receiver().AddEvents(&ui, "PAGE").Enter("secret", [&](std::string_view text) { entered = text; });
    ui.Open();
    ui.DeviceRig::Type("eagle"); // within one frame, as while a form zooms open
    ui.Tap(Key::kEnter);
    EXPECT_EQ(entered, "eagle");
}

TEST(Edit, ShowsACompositionAtTheCaretWhileTwoBytesAreFree)
{
    ControlsRig ui(Item("EDIT", "name", "10 10 200 30", "charlimit=4"));
    ui.Open();
    const auto compose = [&](int code) {
        ui.Send({WindowEvent::Type::Composition, code});
        ui.Frame();
        return ui.Find<FrEdit>("name").GetLineText();
    };
    ui.Type("ab");
    ui.Tap(Key::kLeft);
    EXPECT_EQ(compose('^'), "a^b");
    EXPECT_EQ(compose(0), "ab");
    ui.Type("c");
    EXPECT_EQ(compose('^'), "acb");
}

TEST(Edit, NumbersItsLinesAndFollowsTheEndUntilScrolledUp)
{
    ControlsRig ui(Item("EDIT", "one", "10 10 200 30", "multiline=0;charlimit=4") +
                   Item("EDIT", "many", "10 40 200 88"));
    ui.Open();
    auto& one = ui.Find<FrEdit>("one");
    EXPECT_TRUE(one.SetLineText(1, "abcdef"));
    EXPECT_FALSE(one.SetLineText(2, "x"));
    EXPECT_EQ(one.GetLineText(1) + "|" + one.GetLineText(2), "abcd|");

    auto& many = ui.Find<FrEdit>("many");
    many.SetLineText(5, "five");
    EXPECT_EQ(many.GetLineCount(), 5);
    EXPECT_EQ(many.GetScrollBar().GetTopRow(), 2);
    many.GetScrollBar().ScrollUp(1);
    many.AppendText("six");
    EXPECT_EQ(many.GetScrollBar().GetTopRow(), 1);

    ui.ClickAt({50, 45});
    ui.ClickAt({50, 80}); // the third row in view
    ui.Type("four");
    EXPECT_EQ(many.GetLineText(4), "four");
    EXPECT_EQ(many.GetLineText(5), "five");

    many.RemoveFirstLine();
    many.RemoveLastLine();
    EXPECT_EQ(many.GetLineText(4), "five");
    EXPECT_EQ(many.GetScrollBar().GetRowCount(), 4);
}

TEST(Edit, DrawsColoursAcrossLinesAndStretchesJustifiedOnes)
{
    ControlsRig ui(Item("EDIT", "view", "0 0 210 64", "readonly=true;bgcolor=ff000000;fontcolor=ff00ff00"));
    ui.Open();
    auto& view = ui.Find<FrEdit>("view");
    view.AppendText("HH HH HH", 0, true);
    view.AppendText("HH HH HH", 0xFF0000FF);
    view.AppendText("HH\\c0xffff0000\\c");
    view.AppendText("HH");
    ui.Frame();

    const VDib screen = ui.Capture();
    const auto right = [&](uint32_t rgb, int line) { return ColumnsOf(rgb, screen, {0, line * 16, 210, 16}).second; };
    EXPECT_NEAR(right(ControlsRig::kGreen, 0), 198, 3); // the scroll bar's room stays free
    EXPECT_NEAR(right(ControlsRig::kBlue, 1), view.GetRenderer().GetTextWidth("HH HH HH") - 2, 3);
    EXPECT_GT(right(ControlsRig::kGreen, 2), 0);
    EXPECT_GT(right(ControlsRig::kRed, 3), 0);
}

TEST(Edit, ShowsNothingOfAPasswordButItsLength)
{
    ControlsRig ui(
        Item("EDIT", "secret", "0 0 200 20", "multiline=0;password=true;bgcolor=ff000000;fontcolor=ff00ff00"));
    ui.Open();
    const auto enter = [&](std::string_view password) {
        ui.Type(password);
        // The text's extent, and the caret's once it has blinked on.
        std::pair caret{-1, -1};
        for (int tries = 0; tries < 10 && caret.first < 0; ++tries) {
            ui.Frame(0.1f);
            caret = ColumnsOf(0xFFFFFF, ui.Capture(), {1, 2, 190, 8});
        }
        const auto text = ColumnsOf(ControlsRig::kGreen, ui.Capture(), {0, 0, 200, 20});
        ui.Tap(Key::kEnter);
        return std::array{text.first, text.second, caret.first};
    };
    const auto narrow = enter("iiii");
    EXPECT_EQ(enter("WWWW"), narrow);
    EXPECT_GT(narrow[1], narrow[0]);
    EXPECT_NEAR(narrow[2], ui.Manager().GetRenderer().GetTextWidth("****"), 1);
}

TEST(Label, AlignsAboutItsCornerAndKeepsInsideItsClip)
{
    ControlsRig ui(Item("STATIC", "label", "100 0 300 20", "color=ff00ff00;align=2", "HHHHHH"));
    ui.Open();
    const auto extent = [&] {
        ui.Frame();
        return ColumnsOf(ControlsRig::kGreen, ui.Capture(), {0, 0, 300, 20});
    };
    EXPECT_LT(extent().first, 75);
    EXPECT_NEAR(extent().second, 98, 3);
    ui.Find<FrStatic>("label").SetClipRect(Rect{80, 0, 100, 20});
    EXPECT_GE(extent().first, 80);
}

TEST(EditBuffer, TakesATextOfAnyLengthAndFitsTextsWithAnEllipsis)
{
    ControlsRig ui("");
    FrEditBuffer& buffer = FrEditBuffer::Instance();
    buffer.SetText(std::string(5000, 'x'));
    EXPECT_EQ(buffer.GetText().beforeCaret.size(), 5000);
    EXPECT_EQ(buffer.GetLimits().bytes, 5000);

    const FrRenderer& renderer = ui.Manager().GetRenderer();
    const std::string ellipsis = "…"_ko;
    EXPECT_EQ(buffer.FitText("abcdefghijkl", renderer.GetTextWidth("abcdefghijkl")), "abcdefghijkl");
    EXPECT_EQ(buffer.FitText("abcdefghijkl", renderer.GetTextWidth("abc" + ellipsis)), "abc" + ellipsis);
}

} // namespace
