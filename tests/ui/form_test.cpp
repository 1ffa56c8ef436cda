#include "app/options/options.h"
#include "platform/log.h"
#include "support/ui/ui_rig.h"
#include "ui/controls/edit.h"
#include "ui/controls/static.h"
#include "ui/nesting.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kLayout = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="FORM" name="ask" size="301 100">
        <item type="STATIC" name="message" pos="10 30"/>
        <item type="BUTTON" name="yes" id="ART" pos="10 60"><param name="normal" var="button"/></item>
    </element>
    <element type="FORM" name="field" size="300 100"><item type="EDIT" name="text" rect="10 30 200 50"/></element>
    <element type="FORM" name="nest" size="10 10"><item type="FORM" id="nest"/></element>
    <element type="LAYOUT" name="PAGE"><base/>
        <item type="BUTTON" name="go" id="ART" pos="10 10"><param name="normal" var="button"/></item>
    </element>
    <element type="LAYOUT" name="NEXT"><base/>
        <item type="FORM" name="panel" id="ask" pos="400 20"><param name="modal" var="false"/></item>
        <item type="FORM" name="unknown" id="nothing"/>
    </element>)";

struct Forms : testing::Test, FrEventHandler {
    Forms()
    {
        AddEvents(this, "PAGE").Click("go", [this] { ++pageClicks; });
        ui.Show("PAGE", this);
    }

    template <class T = FrForm>
    FrRef<T> Open(uint32_t flags, FrCloseCallback callback = nullptr)
    {
        T* form = CreateDialog<T>(this, "ask");
        form->Open(
            [this, callback](FrResult result, FrForm& closing) {
                results.push_back(result);
                return callback(result, closing);
            },
            flags);
        ui.Settle();
        return form;
    }

    using Results = std::vector<FrResult>;
    Results results;
    int pageClicks = 0;
    UiRig ui{kLayout, {{"art.bres", MakeZip({PackImage("button", 40, 20, kWhite)})}}};
};

TEST_F(Forms, AModalFormBlocksThePageUntilItIsAnswered)
{
    const auto form = Open(FrOpen::kNone);
    form->SetMessage("Sure?");
    EXPECT_EQ(form->GetScreenRect(), (Rect{250, 250, 301, 100}));
    EXPECT_EQ(ui.Find<FrStatic>("ask.message").GetText(), "Sure?");

    ui.Click("go");
    ui.Tap(Key::kEscape);
    ui.Tap(Key::kEnter);
    EXPECT_EQ(pageClicks, 0);
    EXPECT_EQ(results, Results{});

    ui.Click("yes");
    ui.Settle();
    EXPECT_EQ(results, Results{FrResult::Ok});
    EXPECT_FALSE(form);
    ui.Click("go");
    EXPECT_EQ(pageClicks, 1);
}

TEST_F(Forms, KeysGoToTheTopFormAndACallbackMayRefuse)
{
    const auto lower = Open(FrOpen::kKeys, [](FrResult result) { return result == FrResult::Ok; });
    const auto upper = Open(FrOpen::kKeys);
    ui.Tap(Key::kEscape);
    ui.Settle();
    EXPECT_FALSE(upper);

    ui.Tap(Key::kEscape);
    ui.Settle();
    EXPECT_TRUE(lower);
    ui.Tap(Key::kEnter);
    ui.Settle();
    EXPECT_FALSE(lower);
    EXPECT_EQ(results, (Results{FrResult::Cancel, FrResult::Cancel, FrResult::Ok}));
}

TEST_F(Forms, AFormThatIsZoomingShutIsNotAnsweredAgain)
{
    ASSERT_TRUE(AreFormsAnimated());
    const auto form = Open(FrOpen::kKeys);
    ui.Tap(Key::kEnter);
    ui.Tap(Key::kEscape);
    ASSERT_TRUE(form && form->IsInTransition());
    ui.Show("NEXT");
    EXPECT_EQ(results, Results{FrResult::Ok});
}

TEST_F(Forms, KeysWaitForTheZoomAndThenReachTheFormAndItsFieldsInTheSameFrame)
{
    ASSERT_TRUE(AreFormsAnimated());
    const FrRef<FrForm> form = CreateDialog(this, "field");
    form->Open(
        [this](FrResult result) {
            results.push_back(result);
            return true;
        },
        FrOpen::kKeys);
    ui.Type("a");
    ui.Tap(Key::kEnter);
    ui.Tap(Key::kEscape);
    EXPECT_EQ(results, Results{});
    ASSERT_TRUE(form && form->IsInTransition()) << "the keys came too late to test anything";

    while (form->IsInTransition())
        ui.Frame();
    ui.Frame();
    EXPECT_EQ(ui.Find<FrEdit>("field.text").GetLineText(), "a") << "in the first frame after the zoom";
    ui.Tap(Key::kEnter);
    EXPECT_EQ(results, Results{FrResult::Ok});
}

TEST_F(Forms, OpeningAFormThatIsZoomingShutDoesNotBringItBack)
{
    const auto form = Open(FrOpen::kNone);
    form->OnOK();
    form->Open(nullptr, FrOpen::kNone);
    ui.Settle();
    EXPECT_FALSE(form);
}

TEST_F(Forms, ATimeoutCancelsAndAScreenChangeGivesTheDefaultResult)
{
    Open(FrOpen::kNone)->SetTimeout(0.2f);
    ui.Wait(0.16f);
    EXPECT_EQ(results, Results{});
    ui.Wait(0.08f);
    EXPECT_EQ(results, Results{FrResult::Cancel});

    Open(FrOpen::kDefaultOk);
    const auto persistent = Open(FrOpen::kModeless);
    persistent->SetStyle(FrStyle::kPersistent, true);
    ui.Show("NEXT");
    EXPECT_EQ(results, (Results{FrResult::Cancel, FrResult::Ok}));
    EXPECT_TRUE(persistent);
}

TEST_F(Forms, WhatWasTypedWithTheEnterReachesTheFieldBeforeTheFormAnswers)
{
    std::string seen;
    FrForm* form = CreateDialog(this, "field");
    form->Open(
        [&](FrResult result) {
            results.push_back(result);
            seen = ui.Find<FrEdit>("field.text").GetLineText();
            return true;
        },
        FrOpen::kKeys);
    ui.Settle();
    ui.Click("field.text");
    ui.Type("ab");
    ui.DeviceRig::Type("c");
    ui.PressKey(Key::kEnter);
    ui.Frame();
    ui.ReleaseKey(Key::kEnter);
    ui.Settle();
    EXPECT_EQ(results, Results{FrResult::Ok});
    EXPECT_EQ(seen, "abc") << "the letter of the Enter's frame";
}

TEST_F(Forms, ARefusedCloseKeepsWhatIsTypedAndARefusedTimeoutAsksOnce)
{
    FrForm* form = CreateDialog(this, "field");
    form->Open(
        [this](FrResult result) {
            results.push_back(result);
            return false;
        },
        FrOpen::kKeys);
    ui.Settle();
    ui.Click("field.text");
    ui.Type("abc");
    ui.Tap(Key::kEscape);
    ui.Settle();
    EXPECT_EQ(ui.Find<FrEdit>("field.text").GetLineText(), "abc");

    form->SetTimeout(0.1f);
    ui.Wait(0.5f);
    EXPECT_EQ(results, (Results{FrResult::Cancel, FrResult::Cancel}));
    EXPECT_EQ(ui.Find<FrEdit>("field.text").GetLineText(), "abc");
}

TEST_F(Forms, DraggingByTheTitleBarStopsAtTheDesktopsEdges)
{
    const auto form = Open(FrOpen::kNone);
    ui.Drag({260, 290}, {300, 300});
    EXPECT_EQ(form->GetPosition(), (Vec2{250, 250})) << "below the title bar";
    ui.Drag({260, 260}, {790, 590});
    EXPECT_EQ(form->GetPosition(), (Vec2{700, 570}));
    ui.Drag({750, 580}, {5, 5});
    EXPECT_EQ(form->GetPosition(), (Vec2{0, 0}));
    EXPECT_EQ(ui.Find("yes").GetPosition(), (Vec2{10, 60}));
}

TEST_F(Forms, ASubFormsControlsReportToTheScreenUnderTheirFullPath)
{
    std::string heard;
    auto on = AddEvents(this, "NEXT");
    on.ScreenCreated([&] { heard += "begun "; });
    on.Created("panel", [&] { heard += "panel "; });
    on.Created("unknown", [&] { heard += "unknown "; });
    on.ScreenShown([&] { heard += "shown "; });
    on.Click("panel.yes", [&] { heard += "yes"; });

    ui.Show("NEXT", this);
    ui.Click("NEXT.panel.yes");
    EXPECT_EQ(heard, "begun panel shown yes");
    EXPECT_EQ(ui.Manager().GetModalForm(), nullptr);
    EXPECT_EQ(ui.Desktop().GetChildren().size(), 1u);
}

TEST_F(Forms, BadLayoutsLeaveNothingHalfBuilt)
{
    EXPECT_EQ(CreateDialog(this, "nothing"), nullptr);
    EXPECT_FALSE(ui.Manager().HasOpenForm());

    const LogRecorder log;
    EXPECT_EQ(CreateDialog(this, "nest")->FindChildForm(""), nullptr);
    EXPECT_EQ(log.Count("contains itself"), 1);
    EXPECT_FALSE(ui.Root().LoadLayout("absent.xml", false));
    EXPECT_FALSE(ui.Root().ShowScreen("PAGE", this));
}

TEST_F(Forms, MemberFunctionsServeAsCallbacks)
{
    struct Owner {
        bool Refuse(FrResult, FrForm&) const { return false; }
        void Note(FrResult result) { noted = result; }
        FrResult noted = FrResult::None;
    } owner;
    FrForm* form = CreateDialog(this, "ask");
    form->Open({&owner, &Owner::Refuse}, FrOpen::kNone);
    EXPECT_FALSE(form->OnOK());
    form->SetCallback({&owner, &Owner::Note});
    EXPECT_TRUE(form->OnCancel());
    EXPECT_EQ(owner.noted, FrResult::Cancel);
}

TEST_F(Forms, TheCallbackOfADeadOwnerIsDropped)
{
    auto owner = std::make_unique<FrEventHandler>();
    FrForm* form = CreateDialog(owner.get(), "ask");
    form->Open([] { return false; }, FrOpen::kNone);
    EXPECT_FALSE(form->OnCancel());
    owner.reset();
    EXPECT_TRUE(form->OnCancel());
}

/// Turns the page from its own update, and again from its callback, and takes another form with it when it dies.
struct PageTurner : FrForm {
    ~PageTurner() override
    {
        if (companion)
            companion->Close(false);
        GetManager().CloseAllForms(false);
    }

    void Update(float) override
    {
        if (turn)
            GetUI()->ShowScreen("NEXT", nullptr);
    }

    bool turn = false;
    FrRef<FrForm> companion;
};

TEST_F(Forms, HandlersAndDestructorsMayCloseAnything)
{
    const auto turner = Open<PageTurner>(FrOpen::kNone, [] { GetUI()->ShowScreen("PAGE", nullptr); });
    turner->turn = true;
    ui.Frame();
    ui.Settle();
    EXPECT_FALSE(turner);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(ui.Manager().IsScreen("next"));

    const auto second = Open<PageTurner>(FrOpen::kNone);
    second->companion = Open(FrOpen::kNone);
    ui.Root().LoadLayout("test.xml", true);
    EXPECT_EQ(results.size(), 2u) << "the companion was closed before it was deleted";
}

TEST(SubForms, AChainOfFormsStopsAtTheDeepestNesting)
{
    // Each form holds the next as a sub-form, far deeper than the window tree may go.
    constexpr int kForms = 20'000;
    std::string elements = R"(<element type="LAYOUT" name="DEEP"><base/><item type="FORM" id="f0"/></element>)";
    for (int i = 0; i < kForms; ++i)
        elements += FormatText(R"(<element type="FORM" name="f%d" size="10 10"><item type="FORM" id="f%d"/></element>)",
                               i, i + 1);
    UiRig ui(elements);
    const LogRecorder log;
    ui.Show("DEEP");

    int depth = 0;
    for (const FrWnd* window = &ui.Desktop(); !window->GetChildren().empty();
         window = window->GetChildren().back().get())
        ++depth;
    EXPECT_EQ(depth, kDeepestNesting) << "windows below the desktop, the innermost form's skin the last";
    EXPECT_EQ(log.Count(), 1);
    EXPECT_EQ(log.Count(FormatText("The form \"f%d\" lies deeper than", kDeepestNesting - 1)), 1);
}

} // namespace
