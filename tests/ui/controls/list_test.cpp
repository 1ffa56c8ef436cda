/*
 * Exercises list boxes, their scroll bars and combo boxes through a rig that builds controls from
 * markup, sends them mouse and key input and collects the events they raise. Numbers serve as row
 * data, so order, selection and scroll position can be read back as integers. Added items wait at
 * the end until InsertItems or MergeAddedItems puts them in order. Batch removal is checked
 * against a second list that loses the same items singly, and in the long test against a plain
 * vector as well.
 */
#include "controls_rig.h"

#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"

#include <algorithm>
#include <random>

namespace {

// Numbers start at 0 on each call, so filling a list that already holds rows repeats them.
FrListBox& Filled(FrListBox& list, int count)
{
    for (int i = 0; i < count; ++i)
        list.AddItem(i);
    return list;
}

// Gives -1 where there is no item, so that a missing selection can be compared like a present one.
int NumberOf(const FrListItem* item)
{
    return item ? item->data.AsInt() : -1;
}

TEST(ListBox, DrawsItsBackgroundAndThenWholeRows)
{
    // The box is 100 by 45, so three columns of 30 and two whole rows of 20 fit, though column
    // asks for five. Seven items make three rows, which leaves one row to scroll: the request for
    // five below stops at top row 1.
    ControlsRig ui(Item("LISTBOX", "grid", "10 10 110 55", "itemsize=30 20;column=5"));
    std::string drawn;
    ui.Receiver().AddEvents(&ui, "PAGE").Draw("grid", [&](const FrListItem* row) {
        drawn += row ? FormatText(" %d@%.0f,%.0f", row->data.AsInt(), row->x, row->y) : "back";
    });
    ui.Open();
    auto& grid = Filled(ui.Find<FrListBox>("grid"), 7);
    const auto draw = [&] {
        drawn.clear();
        ui.Frame();
        return drawn;
    };
    EXPECT_EQ(draw(), "back 0@10,10 1@40,10 2@70,10 3@10,30 4@40,30 5@70,30");
    grid.GetScrollBar().ScrollDown(5);
    EXPECT_EQ(draw(), "back 3@10,10 4@40,10 5@70,10 6@10,30");

    // A handler that takes the row by reference is not called for the background, hence no "back".
    // It empties the list while the rows are being drawn, and drawing must then stop instead of
    // going on to rows that are gone.
    ui.Receiver().AddEvents(&ui, "PAGE").Draw("grid", [&](const FrListItem&) {
        drawn += "row";
        grid.Clear();
    });
    EXPECT_EQ(draw(), "row") << "a handler may empty the list";
}

TEST(ListBox, TellsItemsFillersAndEmptySpaceApart)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 100", "itemsize=80 20"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 1);
    // An item with null data is a filler: it takes up row 1, but GetItemCount(false) leaves it
    // out.
    list.AddItem(nullptr);
    list.SetDataItemsOnly(true);
    EXPECT_EQ(list.GetItemCount(false), 1);

    // At 30 the click meets the filler, at 70 the space below both rows; either way there is a
    // press and no click.
    for (const float y : {30.0f, 70.0f}) {
        ui.ClickAfresh({10, y});
        EXPECT_EQ(ui.TakeEvents(), "list:press");
    }
    ui.ClickAt({10, 10}, MouseButton::kRight);
    EXPECT_EQ(NumberOf(list.GetCurrentItem()), -1);
    ui.ClickAt({10, 10});
    ui.ClickAt({10, 10});
    EXPECT_EQ(ui.TakeEvents(), "list:press list:click list:double");
    EXPECT_EQ(NumberOf(list.GetCurrentItem()), 0);
    // The second of the two quick clicks above kept the selection, but a fresh click on the
    // current item clears it.
    ui.ClickAfresh({10, 10});
    EXPECT_EQ(NumberOf(list.GetCurrentItem()), -1);
}

TEST(ListBox, SortsStablyAndPassesTheSelectionOnWhenItsItemGoes)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 100"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 4);
    // Odd numbers go before even ones and ties keep their order, so 0 1 2 3 becomes 1 3 0 2.
    list.InsertItems([](const FrListItem& a, const FrListItem& b) { return a.data.AsInt() % 2 > b.data.AsInt() % 2; });
    list.Select(list.FindByData(0)); // of 1 3 0 2
    // The next item inherits the selection, or the one before when the last goes: 0 passes it to
    // 2, 2 to 3, 3 to 1, and 1 leaves nobody.
    for (const int heir : {2, 3, 1, -1}) {
        list.RemoveItemByData(list.GetCurrentItem());
        EXPECT_EQ(NumberOf(list.GetCurrentItem()), heir);
    }
    EXPECT_FALSE(list.RemoveItemByPtr(7));
}

TEST(ListBox, MergesTheItemsAddedSinceItsLastSortAsAStableSortWould)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 100"));
    ui.Open();
    auto& list = ui.Find<FrListBox>("list");
    const auto byTens = [](const FrListItem& a, const FrListItem& b) {
        return a.data.AsInt() / 10 < b.data.AsInt() / 10;
    };
    const auto order = [&] {
        std::string numbers;
        for (const auto& item : list.GetItems())
            numbers += FormatText(" %d", item->data.AsInt());
        return numbers;
    };

    for (const int number : {53, 12, 37, 10, 58, 31})
        list.AddItem(number);
    // Sorting by tens gives 12 10 37 31 53 58. Taking 37 out must shrink the part known to be in
    // order, or the merge would count 55 as sorted.
    list.InsertItems(byTens);
    list.RemoveItemByPtr(37);
    for (const int number : {55, 5, 14, 99, 30, 11})
        list.AddItem(number);
    // The new numbers sort to 5 14 11 30 55 99 before they are merged in. On a tie the older item
    // goes first, so 55 lands behind 53 and 58.
    list.MergeAddedItems(byTens);
    EXPECT_EQ(order(), " 5 12 10 14 11 31 30 53 58 55 99") << "equal ones keep the order in which they came";

    list.MergeAddedItems(byTens);
    list.AddItem(100);
    list.AddItem(1);
    list.MergeAddedItems(byTens);
    EXPECT_EQ(order(), " 5 1 12 10 14 11 31 30 53 58 55 99 100");
    // Clearing has to reset the sorted part too, or 20 and 2 would pass for items already in
    // order.
    list.Clear();
    list.AddItem(20);
    list.AddItem(2);
    list.MergeAddedItems(byTens);
    EXPECT_EQ(order(), " 2 20") << "a cleared list has nothing in order";
}

TEST(ListBox, RemovesManyItemsAtOnceAsItWouldOneAfterTheOther)
{
    ControlsRig ui(Item("LISTBOX", "one", "0 0 100 60", "itemsize=80 20") +
                   Item("LISTBOX", "many", "100 0 100 60", "itemsize=80 20"));
    ui.Open();
    const struct {
        int current;
        // In the third case the selection goes from 3 to 4 and from 4 to 5, while 42 and the
        // second 3 change nothing.
        std::vector<int> leaving;
        int count = 10;
    } cases[] = {
        {5, {5, 6, 2}},           // the next takes over, and then goes too
        {9, {9, 8, 0}},           // the last one's heir is the one before
        {3, {1, 3, 42, 3, 4, 7}}, // one that is not there, and one twice
        {4, {0, 1, 2, 3, 5, 6, 7, 8, 9, 4}},
        {30, {2, 30, 45, 46}, 50}, // long stretches in which nobody leaves move up whole
    };
    for (const auto& c : cases) {
        auto& one = ui.Find<FrListBox>("one");
        auto& many = ui.Find<FrListBox>("many");
        for (FrListBox* list : {&one, &many}) {
            list->Clear();
            Filled(*list, c.count);
            list->GetScrollBar().ScrollDown(6);
            list->Select(list->FindByData(c.current));
        }
        std::vector<const FrListItem*> leaving;
        // The first list loses its items at once, while those of the second are only looked up, as
        // the pointers must stay valid until the batch runs. A number that occurs twice therefore
        // puts the same pointer in the batch twice.
        for (const int number : c.leaving) {
            one.RemoveItemByPtr(number);
            leaving.push_back(many.FindByData(number));
        }
        many.RemoveItems(leaving);

        const auto numbers = [](const FrListBox& list) {
            std::vector<int> all;
            for (const auto& item : list.GetItems())
                all.push_back(item->data.AsInt());
            return all;
        };
        EXPECT_EQ(numbers(many), numbers(one)) << "leaving from " << c.current;
        EXPECT_EQ(NumberOf(many.GetCurrentItem()), NumberOf(one.GetCurrentItem())) << "leaving from " << c.current;
        EXPECT_EQ(many.GetScrollBar().GetTopRow(), one.GetScrollBar().GetTopRow()) << "leaving from " << c.current;
    }
}

TEST(ListBox, KeepsALongSortedListInStepWithOneItemAtATime)
{
    // Long enough for many blocks, which split as items are merged in and join as they leave; many items tie. The
    // second list orders its items by keys first, which leave the comparison to decide between the items of a key.
    ControlsRig ui(Item("LISTBOX", "one", "0 0 100 200", "itemsize=80 20") +
                   Item("LISTBOX", "many", "100 0 100 200", "itemsize=80 20"));
    ui.Open();
    auto& one = ui.Find<FrListBox>("one");
    auto& many = ui.Find<FrListBox>("many");
    // Dividing by 4 keeps the order of the keys, so orderKey never contradicts byKey: keys 4 to 7
    // share orderKey 1, and byKey decides among them.
    const auto key = [](int number) { return number % 37; };
    const auto byKey = [&](const FrListItem& a, const FrListItem& b) {
        return key(a.data.AsInt()) < key(b.data.AsInt());
    };
    std::vector<int> expected;
    std::mt19937 chance(11);
    int next = 0;
    bool level = true;
    for (int round = 0; round < 24; ++round) {
        const size_t sorted = expected.size();
        for (int added = static_cast<int>(chance() % 400); added > 0; --added, ++next) {
            one.AddItem(next);
            many.AddItem(next)->orderKey = static_cast<uint64_t>(key(next) / 4);
            expected.push_back(next);
        }
        one.MergeAddedItems(byKey);
        many.MergeAddedItems(byKey);
        // The vector repeats by hand what the merge must do: sort the new tail stably, then merge
        // it behind equal older numbers. Both steps are stable, so ties stay in order of arrival.
        std::stable_sort(expected.begin() + static_cast<ptrdiff_t>(sorted), expected.end(),
                         [&](int a, int b) { return key(a) < key(b); });
        std::inplace_merge(expected.begin(), expected.begin() + static_cast<ptrdiff_t>(sorted), expected.end(),
                           [&](int a, int b) { return key(a) < key(b); });

        // Every third round makes no new choice, so the selection left by the last batch is
        // carried into the next.
        if (!expected.empty() && round % 3 != 2) {
            const int chosen = expected[chance() % expected.size()];
            for (FrListBox* list : {&one, &many})
                list->Select(list->FindByData(chosen));
        }
        const int current = NumberOf(many.GetCurrentItem());
        std::vector<int> leaving;
        for (int count = static_cast<int>(chance() % 200); count > 0 && !expected.empty(); --count) {
            const auto place = expected.begin() + static_cast<ptrdiff_t>(chance() % expected.size());
            leaving.push_back(*place);
            expected.erase(place);
        }
        if (round % 5 == 4 && !expected.empty()) {
            // A stretch of neighbours, which empties blocks.
            const size_t first = chance() % expected.size();
            const auto stretch = expected.begin() + static_cast<ptrdiff_t>(first);
            const auto end = expected.begin() + static_cast<ptrdiff_t>(std::min(first + 300, expected.size()));
            leaving.insert(leaving.end(), stretch, end);
            expected.erase(stretch, end);
        }
        // The current item may be among the leavers already, and then the batch names it twice. If
        // not, it is still in the vector, and erase_if takes it out below.
        if (round % 4 == 0 && current >= 0)
            leaving.push_back(current);
        std::vector<const FrListItem*> rows;
        for (const int number : leaving) {
            one.RemoveItemByPtr(number);
            rows.push_back(many.FindByData(number));
        }
        many.RemoveItems(rows);
        std::erase_if(expected, [&](int number) { return std::ranges::count(leaving, number) != 0; });

        ASSERT_EQ(many.GetItemCount(), static_cast<int>(expected.size())) << "round " << round;
        std::vector<int> numbers;
        for (const FrListItem* item : many.GetItems())
            numbers.push_back(item->data.AsInt());
        ASSERT_EQ(numbers, expected) << "round " << round;
        // Samples places in random steps of 1 to 50; GetItem and IndexOf must undo each other at
        // each of them.
        for (size_t place = 0; place < expected.size(); place += 1 + chance() % 50) {
            ASSERT_EQ(NumberOf(many.GetItem(place)), expected[place]);
            ASSERT_EQ(many.IndexOf(many.GetItem(place)), static_cast<int>(place));
        }
        EXPECT_EQ(NumberOf(many.GetCurrentItem()), NumberOf(one.GetCurrentItem())) << "round " << round;
        // Where the current item's heir is scrolled to in a long batch is the batch's own; till then the bars agree.
        level = level && std::ranges::count(leaving, current) == 0;
        if (level) {
            ASSERT_EQ(many.GetScrollBar().GetTopRow(), one.GetScrollBar().GetTopRow()) << "round " << round;
        }
        // Ten rows of 20 fill the height of 200 in one column, so the view holds the ten numbers
        // from the top row on, or fewer at the end.
        const auto top = static_cast<size_t>(many.GetScrollBar().GetTopRow());
        std::vector<int> visible;
        for (const FrListItem* item : many.GetVisibleItems())
            visible.push_back(item->data.AsInt());
        EXPECT_EQ(visible,
                  std::vector<int>(expected.begin() + static_cast<ptrdiff_t>(std::min(top, expected.size())),
                                   expected.begin() + static_cast<ptrdiff_t>(std::min(top + 10, expected.size()))))
            << "round " << round;
        for (FrListBox* list : {&one, &many})
            list->GetScrollBar().ScrollDown(static_cast<int>(chance() % 300));
    }
}

TEST(ListBox, WithMultiSelectKeepsTheOthersAndNamesNoHeir)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 100", "itemsize=80 20"));
    ui.Open();
    auto& list = ui.Find<FrListBox>("list");
    list.SetMultiSelect(true);
    for (const std::string_view name : {"alex", "robin", "casey"})
        list.AddItem(name);
    ui.Frame();
    ui.ClickAt({10, 10});
    ui.ClickAt({10, 30});
    EXPECT_EQ(list.FindItem("rob"), list.FindByText("casey"));
    EXPECT_FALSE(list.GetCurrentItem());
    EXPECT_TRUE(list.GetItem(0)->selected);
    EXPECT_FALSE(list.GetItem(1)->selected);
}

TEST(ListBox, ScrollsItemByItemAndSaysWhenItReachesAnEnd)
{
    ControlsRig ui(Item("LISTBOX", "strip", "0 0 100 20", "itemsize=30 20;column=3"));
    ui.Open();
    auto& strip = Filled(ui.Find<FrListBox>("strip"), 5);
    // Three of five items fit, so the first in view can be 0, 1 or 2. The result says whether
    // there is more that way: the step to 2 shows the last item and gives false. A direction of 0
    // returns to the start.
    const struct {
        int direction;
        bool goesOn;
        int first;
    } steps[] = {{-1, false, 0}, {1, true, 1}, {1, false, 2}, {-1, true, 1}, {0, false, 0}};
    for (const auto& step : steps) {
        EXPECT_EQ(strip.Scroll(step.direction), step.goesOn);
        ui.Frame();
        EXPECT_EQ(NumberOf(strip.GetVisibleItems().front()), step.first);
    }
}

TEST(ListBox, ShowsItsFirstRowsAgainWhenItGrowsToHoldThemAll)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 40", "itemsize=80 20"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 5);
    // Two rows fit at first, so the end is top row 3. Keeping that top in a view of five rows
    // would show just two items.
    list.GetScrollBar().ScrollToEnd();
    list.SetListRect({0, 0, 100, 100});
    EXPECT_EQ(list.GetVisibleItems().size(), 5);
}

TEST(ListBox, BringsTheCurrentItemIntoViewOnAnyGrid)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 20", "itemsize=90 20"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 100);
    const struct {
        int columns, rows, topAfterJump;
    } grids[] = {{1, 1, 50}, {3, 1, 16}, {1, 4, 48}, {2, 5, 21}};
    // Item 50 lies in row 50 / columns, which must be among the rows in view. With two columns
    // that is row 25, the last of the five from 21; with one column and four rows it is the third
    // from 48. Selecting item 0 then takes the view back to the top for the next grid.
    for (const auto& grid : grids) {
        list.SetListRect({0, 0, 100, 20.0f * static_cast<float>(grid.rows)});
        list.SetItemSize(90 / grid.columns, 20);
        list.Select(list.GetItem(50));
        EXPECT_EQ(list.GetScrollBar().GetTopRow(), grid.topAfterJump) << grid.columns << " x " << grid.rows;
        list.Select(list.GetItem(0));
        EXPECT_EQ(list.GetScrollBar().GetTopRow(), 0);
    }
}

TEST(ListBox, MovesItsHoverWithTheArrowKeys)
{
    ControlsRig ui(Item("LISTBOX", "grid", "10 10 110 70", "itemsize=30 20;column=3;use_key=true"));
    ui.Open();
    auto& grid = Filled(ui.Find<FrListBox>("grid"), 5);
    // Five items in three columns make the rows 0 1 2 and 3 4. The first key hovers item 0, a step
    // off the grid changes nothing, and Up from 4 lands on 1.
    const std::pair<int, int> moves[] = {{Key::kUp, 0},    {Key::kLeft, 0},  {Key::kDown, 3},
                                         {Key::kRight, 4}, {Key::kRight, 4}, {Key::kUp, 1}};
    for (const auto& move : moves) {
        ui.Tap(move.first);
        EXPECT_EQ(NumberOf(grid.GetHoveredItem()), move.second);
    }
    EXPECT_EQ(ui.TakeEvents(), "");
}

TEST(ListBox, ItemsAddedAfterAClearStartBlank)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 108", "itemsize=80 27"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 3);
    // Leaves marks to be wiped: a selection, an order key and, through the frame, positions. The
    // new items are read before another frame, so their positions must still be zero.
    list.Select(list.GetItem(1));
    list.GetItem(2)->orderKey = 7;
    ui.Frame();
    list.Clear();
    Filled(list, 2);
    EXPECT_EQ(list.GetCurrentItem(), nullptr);
    for (int i = 0; i < 2; ++i) {
        const FrListItem& item = *list.GetItem(static_cast<size_t>(i));
        EXPECT_EQ(NumberOf(&item), i);
        EXPECT_FALSE(item.selected);
        EXPECT_EQ(item.orderKey, 0u);
        EXPECT_EQ(item.Position(), Vec2{});
    }
}

TEST(ScrollBar, DragsInProportionAndStaysAtTheTopWhenAllFits)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 108", "itemsize=80 27"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 2);
    FrScrollBar& bar = list.GetScrollBar();
    bar.ScrollDown(1);
    EXPECT_EQ(bar.GetPos(), 0);
    bar.Reset();

    // Ten rows, four in view: a thumb of 48 pixels travels 60, which is 10 a row. A new layout must not undo that.
    Filled(list, 8).Refresh();
    // A drag of 25 pixels is 2.5 rows, which gives row 2 and puts the thumb from 20 to 68. The
    // probes sit just inside and outside both ends.
    ui.Drag({95, 20}, {95, 45});
    EXPECT_EQ(bar.GetPos(), 2) << "halfway between two rows counts as the first";
    EXPECT_NE(ui.Pixel(91, 18), ControlsRig::kYellow);
    EXPECT_EQ(ui.Pixel(91, 21), ControlsRig::kYellow);
    EXPECT_EQ(ui.Pixel(91, 66), ControlsRig::kYellow);
    EXPECT_NE(ui.Pixel(91, 69), ControlsRig::kYellow);
    EXPECT_EQ(ui.TakeEvents(), "");
}

TEST(ScrollBar, TheThumbShowsTheRowsAddedAndRemovedSinceTheLastFrame)
{
    ControlsRig ui(Item("LISTBOX", "list", "0 0 100 108", "itemsize=80 27"));
    ui.Open();
    auto& list = Filled(ui.Find<FrListBox>("list"), 3);
    ui.Frame();
    EXPECT_NE(ui.Pixel(91, 50), ControlsRig::kYellow) << "all fits";

    // Twelve rows at row 4, then two leave, each taking the view a row up: ten rows at row 2, as in the drag above.
    Filled(list, 9);
    list.GetScrollBar().ScrollDown(4);
    ui.Frame();
    list.RemoveItem(0);
    list.RemoveItem(0);
    ui.Frame();
    EXPECT_EQ(list.GetScrollBar().GetPos(), 2);
    EXPECT_NE(ui.Pixel(91, 18), ControlsRig::kYellow);
    EXPECT_EQ(ui.Pixel(91, 21), ControlsRig::kYellow);
    EXPECT_EQ(ui.Pixel(91, 66), ControlsRig::kYellow);
    EXPECT_NE(ui.Pixel(91, 69), ControlsRig::kYellow);
}

TEST(ComboBox, OpensUpwardLowOnTheScreenAndClosesOnItsButtonOrElsewhere)
{
    ControlsRig ui(Item("COMBOBOX", "combo", "100 400 260 420", "normal=arrow;charlimit=3"));
    ui.Open();
    auto& combo = ui.Find<FrComboBox>("combo");
    ui.Tap(Key::kDown);
    combo.AddString("one");
    combo.AddString("three");
    EXPECT_EQ(combo.FindString("thr"), 2);
    // The limit of 3 cuts "three" to "thr". With nothing chosen Up takes the last string, and the
    // steps wrap round at either end.
    for (const auto& step : {std::pair{Key::kUp, "thr"}, {Key::kDown, "one"}, {Key::kUp, "thr"}}) {
        ui.Tap(step.first);
        EXPECT_EQ(combo.GetLineText(), step.second);
    }

    for (const Vec2 closeAt : {Vec2{252, 410}, Vec2{500, 100}}) {
        ui.Click("unfold");
        EXPECT_TRUE(combo.GetList().IsVisible());
        ui.Frame();
        ui.ClickAt(closeAt);
        EXPECT_FALSE(combo.GetList().IsVisible());
    }
    // The list is 32 high and ends two pixels above the box: 400 - 2 - 32 = 366.
    EXPECT_EQ(combo.GetList().GetScreenRect(), (Rect{100, 366, 160, 32}));
    EXPECT_EQ(ui.TakeEvents(), "");
}

TEST(ComboBox, StopsSteppingWhenTheKeyboardIsTakenAway)
{
    ControlsRig ui(Item("COMBOBOX", "combo", "0 0 160 20"));
    ui.Open();
    auto& combo = ui.Find<FrComboBox>("combo");
    combo.AddString("one");
    combo.AddString("two");
    ui.PressKey(Key::kDown);
    ui.Frame();
    // The key is still down here. The first frame stepped to "one", index 0; were the key still
    // heeded, the selection could move on to "two".
    ui.Manager().SetChatInput(false);
    ui.Frame();
    EXPECT_EQ(combo.GetCurrentIndex(), 0);
}

} // namespace
