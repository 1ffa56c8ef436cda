// One screen with every kind of control, worked from start to end through the mouse and the keyboard alone.
#include "controls_rig.h"

#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/gauge_bar_ex.h"
#include "ui/controls/list_box.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/text_button.h"
#include "ui/controls/viewer.h"
#include "ui/render/renderer.h"

namespace {

// Strings at namespace scope are built in order of definition, so this one must stay above the
// markup that uses it.
const std::string kField =
    "multiline=0;bgcolor=ffffffff;bordercolor=ff000000;fontcolor=ff000000;leftmargin=4;topmargin=2";

const std::string kItems =
    Item("FRAME", "panel", "10 10 620 420", "description=Every kind of control", "Sign up", "BOX") +
    Item("STATIC", "label", "30 42 90 60", "color=ff000000", "Name") + Item("EDIT", "name", "100 40 260 60", kField) +
    Item("EDIT", "secret", "100 70 260 90", kField + ";password=TRUE") +
    Item("COMBOBOX", "course", "100 100 260 120", kField + ";normal=arrow;maxlistnum=3") +
    Item("LISTBOX", "rooms", "300 40 460 140", "itemsize=150 20") +
    Item("TEXTBUTTON", "tabs", "30 200 260 220", "center=no", "Hats|Shirts|Shoes") +
    Item("GAUGEBAR", "power", "30 230 234 244", "color=ffff0000") +
    Item("GAUGEBAREX", "volume", "30 260 270 284", "steps=5;left=true;right=true;normal=arrow;rnormal=arrow") +
    Item("AREA", "badge", "300 160 400 210", "bgimg=green;center=1") +
    Item("VIEWER", "terms", "480 40 590 240", "image=tall.tga;use_wheel=true") +
    Item("BUTTON", "join", "30 320", "normal=red");

const std::string kQuestion = R"(<element type="FORM" name="question" size="220 140" frame="BOX" caption="Code?">)" +
                              Item("EDIT", "code", "20 40 200 60", kField) +
                              Item("BUTTON", "ok", "90 75", "normal=green") + "</element>";

// Plays the program behind the screen: its handlers record what the controls report, for the
// helpers to compare. It has to exist before the rig opens the page, so that the Created handlers
// are there to fill the rooms and the courses.
class SignUpPage {
public:
    explicit SignUpPage(FrEventHandler& receiver) : m_receiver(receiver)
    {
        auto on = receiver.AddEvents(this, "PAGE");
        on.Created("rooms", [](FrListBox& list) {
            for (int room = 0; room < 30; ++room)
                list.AddItem(room);
        });
        on.Draw("rooms", [](FrListBox& list, const FrListItem& row) {
            list.GetRenderer().SetColors(row.selected ? 0xFFFF0000 : kBlack, 0);
            list.GetRenderer().Printf(row.Position(), FrAlign::Left, "Room %d", row.data.AsInt());
        });
        on.Created("course", [](FrComboBox& combo) {
            for (const char* name : {"Lagoon", "Canyon", "Glacier", "Desert", "Forest"})
                combo.AddString(name);
        });
        on.Press("course", [this](const FrListItem& row) { course = row.data.AsText(); });
        on.Enter("secret", [this](std::string_view text) { password = text; });
        on.Click("join", &SignUpPage::AskForCode);
    }

    std::string course;
    std::string password;
    std::vector<std::string> codesTried;

private:
    void AskForCode(FrWnd& button)
    {
        // Decides whether the form may close: false keeps it open. It runs after AskForCode has
        // returned, so it captures the page alone and gets the form as an argument. Refused codes
        // are recorded too.
        const auto check = [this](FrResult, FrForm& form) {
            codesTried.push_back(form.FindChild<FrEdit>("code")->GetLineText());
            return codesTried.back() == "42";
        };
        CreateDialog(&button.GetManager(), &m_receiver, "question")->Open(check, FrOpen::kKeys);
    }

    FrEventHandler& m_receiver;
};

void FillInTheFields(ControlsRig& ui, const SignUpPage& page)
{
    auto& name = ui.Find<FrEdit>("name");
    auto& secret = ui.Find<FrEdit>("secret");
    EXPECT_TRUE(name.HasFocus());
    ui.Type("lixce");
    // Two steps left put the caret between x and c, Backspace removes the x, and the A typed after
    // Home completes the name.
    for (int key : {Key::kLeft, Key::kLeft, Key::kBackspace, Key::kHome})
        ui.Tap(key);
    ui.Type("A");
    EXPECT_EQ(name.GetLineText(), "Alice");

    ui.Tap(Key::kTab);
    EXPECT_TRUE(secret.HasFocus());
    ui.Type("hole in 1");
    ui.Tap(Key::kEnter);
    // The blanks typed do not reach the password. Enter hands the text over and empties the field,
    // while "again" stays in it, as no Enter follows.
    EXPECT_EQ(page.password, "holein1");
    EXPECT_EQ(secret.GetLineText(), "");
    ui.Type("again");

    ui.Click("name");
    ui.Type("!");
    EXPECT_EQ(name.GetLineText(), "Alice!");
    EXPECT_EQ(secret.GetLineText(), "again");
}

void PickACourse(ControlsRig& ui, const SignUpPage& page)
{
    auto& combo = ui.Find<FrComboBox>("course");
    ui.Click("unfold");
    ui.Frame();
    // A failed ASSERT returns from this helper alone; the test still goes on to PickARoom.
    ASSERT_TRUE(combo.GetList().IsVisible());
    EXPECT_EQ(combo.GetList().GetScreenRect(), (Rect{100, 122, 160, 52}));
    // The list starts at 122, two pixels below the box, and a click 23 pixels down it meets the
    // second string.
    ui.ClickAt({150, 145});
    EXPECT_EQ(page.course, "Canyon");
    EXPECT_FALSE(combo.GetList().IsVisible());

    // The click on the box itself gives it the keys, and Down steps on from Canyon to Glacier.
    ui.ClickAt({150, 110});
    ui.Tap(Key::kDown);
    EXPECT_EQ(combo.GetLineText(), "Glacier");
}

void PickARoom(ControlsRig& ui)
{
    auto& rooms = ui.Find<FrListBox>("rooms");
    // Rooms are numbered by row, so the one picked at the top edge tells the top row.
    const auto pickTopRow = [&] {
        ui.ClickAfresh({340, 50});
        return rooms.GetCurrentItem() ? rooms.GetCurrentItem()->data.AsInt() : -1;
    };
    EXPECT_EQ(pickTopRow(), 0);
    ui.Wheel(-3);
    EXPECT_EQ(pickTopRow(), 3);
    ui.ClickAt({455, 135}); // below the thumb
    EXPECT_EQ(pickTopRow(), 5);
    // The pointer drifts off the bar to 500 and must keep hold of the thumb. Five of 30 rooms fit,
    // so 25 is the last possible top row.
    ui.Drag({455, 65}, {500, 127});
    EXPECT_EQ(pickTopRow(), 25);
}

void WorkTheRest(ControlsRig& ui)
{
    auto& tabs = ui.Find<FrTextButton>("tabs");
    ui.ClickAt({30 + tabs.GetEntries()[1].start + 3, 205});
    EXPECT_EQ(tabs.GetSelectedIndex(), 1);

    // Five steps are 20 each, so three up and one down from 0 give 40, which AnswerTheQuestion
    // relies on.
    for (const char* button : {"right", "right", "right", "left"})
        ui.Click(button);
    EXPECT_FLOAT_EQ(ui.Find<FrGaugeBar>("volume").GetShownValue(), 40);

    // The probe shows image row 160 at first, and row 220 after three wheel steps of 20, past the
    // change of colour at 200.
    EXPECT_EQ(ui.Pixel(500, 200), ControlsRig::kRed);
    ui.Click("terms");
    ui.Wheel(-3);
    EXPECT_EQ(ui.Pixel(500, 200), ControlsRig::kGreen);
}

void AnswerTheQuestion(ControlsRig& ui, const SignUpPage& page)
{
    ui.Click("join");
    ui.Settle();
    ASSERT_TRUE(ui.Manager().GetModalForm());
    ui.Click("left");
    EXPECT_FLOAT_EQ(ui.Find<FrGaugeBar>("volume").GetShownValue(), 40) << "the page took a click under a modal form";

    ui.Click("code");
    ui.Type("4");
    ui.Click("ok");
    ui.Settle();
    ASSERT_TRUE(ui.Manager().GetModalForm());

    ui.Click("code");
    ui.Type("2"); // the refused close has kept what was typed
    // The field now holds 42, so the check lets the form close, and Enter serves as well as the ok
    // button did.
    ui.Tap(Key::kEnter);
    ui.Settle();
    EXPECT_FALSE(ui.Manager().HasOpenForm());
    EXPECT_EQ(page.codesTried, (std::vector<std::string>{"4", "42"}));

    ui.Click("left");
    EXPECT_FLOAT_EQ(ui.Find<FrGaugeBar>("volume").GetShownValue(), 20);
}

TEST(Walkthrough, WorksEveryKindOfControlThroughTheInputDevices)
{
    ControlsRig ui(kItems, kQuestion);
    SignUpPage page(ui.Receiver());
    ui.Open();

    // The helpers share one open page and depend on this order: the first expects the focus that
    // opening gave to name, and the last starts from the volume set by the one before.
    FillInTheFields(ui, page);
    PickACourse(ui, page);
    PickARoom(ui);
    WorkTheRest(ui);
    AnswerTheQuestion(ui, page);
}

} // namespace
