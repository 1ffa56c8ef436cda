#include "ui/controls/list_item.h"
#include "ui/form.h"

#include <gtest/gtest.h>

namespace {

struct Receiver : FrEventHandler {
    auto Note(const char* name)
    {
        return [this, name] { heard = name; };
    }

    std::string Hear(std::string_view path, FrEvent event = FrEvent::Clicked, const FrEventArg& arg = {})
    {
        heard.clear();
        Dispatch(path, event, arg);
        return heard;
    }

    std::string heard;
};

FrEventArg From(FrWnd& sender)
{
    FrEventArg arg;
    arg.sender = &sender;
    return arg;
}

TEST(EventRouting, NamedRowsBeatCatchAllsAndLaterTablesHideEarlierOnes)
{
    Receiver receiver;
    auto base = receiver.AddEvents(&receiver);
    base.Click(kAnyControl, receiver.Note("base any"));
    base.Click("ok", receiver.Note("base ok"));
    base.Click("no", receiver.Note("base no"));
    base.Click("no", receiver.Note("second no"));
    base.Press("ok", receiver.Note("base press"));
    auto derived = receiver.AddEvents(&receiver);
    derived.Click("ok", receiver.Note("derived ok"));
    derived.Press(kAnyControl, receiver.Note("derived any"));
    receiver.AddEvents(&receiver, "SHOP").Click("ok", receiver.Note("shop ok"));

    EXPECT_EQ(receiver.Hear("OK"), "derived ok");
    EXPECT_EQ(receiver.Hear("no"), "base no");
    EXPECT_EQ(receiver.Hear("other"), "base any");
    EXPECT_EQ(receiver.Hear("shop.ok"), "shop ok");
    EXPECT_EQ(receiver.Hear("ok", FrEvent::LeftPressed), "derived any");
    EXPECT_EQ(receiver.Hear("ok", FrEvent::DoubleClicked), "");
}

TEST(EventRouting, AHandlerGetsWhatItAsksForAndIsSkippedWithoutIt)
{
    Receiver receiver;
    auto on = receiver.AddEvents(&receiver);
    on.Draw("rows", [&](const FrListItem&) { receiver.heard = "row"; });
    on.Draw("all", [&](const FrListItem* row) { receiver.heard = row ? "row" : "background"; });
    on.Click("form", [&](FrForm& form) { receiver.heard = form.GetName(); });
    on.Enter("chat", [](std::string_view text) { return text == "sent"; });

    FrListItem row;
    EXPECT_EQ(receiver.Hear("rows", FrEvent::OwnerDraw), "");
    EXPECT_EQ(receiver.Hear("rows", FrEvent::OwnerDraw, &row), "row");
    EXPECT_EQ(receiver.Hear("all", FrEvent::OwnerDraw), "background");

    FrForm form;
    FrWnd plain;
    form.SetName("notice");
    plain.SetName("plain");
    EXPECT_EQ(receiver.Hear("form", FrEvent::Clicked, From(form)), "notice");
    EXPECT_EQ(receiver.Hear("form", FrEvent::Clicked, From(plain)), "");

    EXPECT_TRUE(receiver.Dispatch("chat", FrEvent::TextEntered, std::string_view("sent")));
    EXPECT_FALSE(receiver.Dispatch("chat", FrEvent::TextEntered, std::string_view("kept")));
    EXPECT_TRUE(receiver.Dispatch("nobody", FrEvent::TextEntered, {}));
}

TEST(EventRouting, ABoundMemberHoldsOnlyALivingControlOfItsClass)
{
    Receiver receiver;
    FrRef<FrForm> member;
    receiver.AddEvents(&receiver).Bind("panel", member, receiver.Note("set up"));

    auto form = std::make_unique<FrForm>();
    EXPECT_EQ(receiver.Hear("panel", FrEvent::Created, From(*form)), "set up");
    EXPECT_EQ(member.Get(), form.get());
    form.reset();
    EXPECT_EQ(member.Get(), nullptr);

    FrWnd plain;
    EXPECT_EQ(receiver.Hear("panel", FrEvent::Created, From(plain)), "");
    EXPECT_EQ(member.Get(), nullptr);
}

} // namespace
