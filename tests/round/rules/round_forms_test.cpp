// The round's page MAIN and its quit form, built from the sample content's golf.xml and worked by the keyboard and
// mouse, with the game server's link up or down.
#include "app/options/options.h"
#include "base/encoding.h"
#include "community/chat/chat_filter.h"
#include "community/chat/chat_input.h"
#include "community/chat/chat_targets.h"
#include "dialogs/options/option_dialog.h"
#include "engine/core/text/local_text.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/rules/golf_rule.h"
#include "round/rules/main_form.h"
#include "round/rules/quit_menu.h"
#include "round/widgets/round_overlays.h"
#include "support/gamedata/game_data_rig.h"
#include "support/packets/packet_trap.h"
#include "support/sample/sample_game.h"
#include "support/ui/ui_rig.h"
#include "task/messages/actor_messages.h"
#include "task/task_manager.h"
#include "tests/support/round_sim/test_round.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit.h"

#include <gtest/gtest.h>

#include <ranges>

namespace {

/// With SCENE_PICTURES set to a folder, the screen is kept there under the name, for a person to look at.
class RoundFormsRig;
void KeepPicture(RoundFormsRig& rig, std::string_view name);

// Searches depth first and returns the first match, or null. Unlike FindVisibleControl it also
// finds hidden controls, which the tests need for the chat line before it opens. The window itself
// is not compared, and the pointer stays owned by its parent.
FrWnd* FindAnywhere(const FrWnd& window, std::string_view name)
{
    for (const auto& child : window.GetChildren()) {
        if (child->GetName() == name)
            return child.get();
        if (FrWnd* found = FindAnywhere(*child, name))
            return found;
    }
    return nullptr;
}

// Adds each child before that child's own children, so the names come out in the order of the
// layout tree. The starting window is left out.
void CollectNames(const FrWnd& window, std::vector<std::string>& names)
{
    for (const auto& child : window.GetChildren()) {
        names.push_back(std::string(child->GetName()));
        CollectNames(*child, names);
    }
}

// Joins the page from golf.xml, a game, a packet trap and a rule on one UI rig. Tests that need
// what OnLoad sets up make a second rule of their own and show the page with that one.
class RoundFormsRig : public UiRig {
public:
    RoundFormsRig()
    {
        // The sample content has to be in the folder before the layout is loaded from it. A
        // failure throws, because GoogleTest's ASSERT macros cannot be used in a constructor.
        UseSampleContent(Folder());
        if (!Root().LoadLayout("golf.xml", true))
            throw std::runtime_error("no golf.xml");
        // The services are made before the rule is prepared: Game and RuleServices both reach
        // through m_services, which is null until this line.
        m_services = std::make_unique<Services>(Folder(), round, TaskServices());
        rule.TakeGame(Game());
        rule.TakeRound(round);
        rule.TakeServices(RuleServices());
    }
    ~RoundFormsRig() override
    {
        // The services go first, while the UI manager and the round still exist, because the menu
        // and the task manager were built on them. Left to the implicit destruction, they would
        // outlive the manager released in the next line.
        m_services.reset();
        Root().ReleaseManager();
    }

    // A test that does not call this runs with the game server's link down, which changes what the
    // quit form does.
    void LinkUp() { m_services->servers.Connect(Link::Game); }
    std::vector<CPacketReader> TakeSent() { return m_services->servers.TakeSent(); }
    CTaskManager& Tasks() { return m_services->tasks; }
    /// What the rule is handed: the rig's services with its chat line.
    AppServices RuleServices() { return WithChat(TaskServices(), m_services->chatInput); }
    CGameInfo& Game() { return m_services->data.game; }

    CGolfRule rule;
    // Must stay below rule, which it takes in its constructor: members are built in the order of
    // their declaration.
    MainForm mainForm{rule};
    TestRound round;

protected:
    void UpdateScene(float seconds) override
    {
        // The server traffic is taken in first, then the quit menu is updated and the base rig
        // comes last, so a packet can take effect within the same pass.
        m_services->servers.Poll();
        if (m_services->menu)
            m_services->menu->Update();
        UiRig::UpdateScene(seconds);
    }

public:
    // Holds what the page needs from the rest of the game. The round is only referred to and
    // belongs to the rig, so it must outlive this object.
    struct Services {
        Services(const TempGameFolder& folder, RoundDocument& round, const AppServices& app)
            : chatInput(data.game, app.options, app.input),
              servers(folder),
              tasks(&data.game, WithChat(app, chatInput)),
              round(round),
              app(app)
        {
        }

        // The order of these members is the order in which they are built. The chat line and the
        // task manager take data.game, the task manager also takes the chat line, and the menu's
        // initialiser reads round, data and app, so it has to be last.
        GameDataRig data;
        CChatInput chatInput;
        PacketTrap servers;
        CTaskManager tasks;
        RoundDocument& round;
        AppServices app;
        std::unique_ptr<CQuitMenu> menu = std::make_unique<CQuitMenu>(&round, data.game, app);
    };
    std::unique_ptr<Services> m_services;
};

void KeepPicture(RoundFormsRig& rig, std::string_view name)
{
    if (const char* folder = std::getenv("SCENE_PICTURES"))
        rig.SavePng(std::string(folder) + "/" + std::string(name) + ".png");
}

TEST(RoundMainForm, ThePageHasItsFourteenControlsAllHiddenAndTheBoardBeforeTheGuideBook)
{
    RoundFormsRig rig;
    rig.Show(kMainScreen, &rig.rule);
    std::vector<std::string> names;
    CollectNames(*rig.Manager().GetDesktop(), names);
    const std::vector<std::string> wanted{"chatview",   "emoticon",   "language", "report",      "chattarget",
                                          "chatinput",  "myinfo",     "option",   "onelineview", "onelinebtn",
                                          "caddiebook", "unplayable", "pause",    "record"};
    // The desktop also holds other names. Only wanted ones are kept, in the order they are met, so
    // a control that is missing, doubled or moved makes the lists differ.
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (std::ranges::count(wanted, name))
            found.push_back(name);
    EXPECT_EQ(found, wanted) << "in the layout's order";
    // The chat view, first in the list, is left out of the check for hidden controls; its place
    // and size are tested below instead.
    for (const std::string& name : wanted | std::views::drop(1))
        EXPECT_EQ(rig.Manager().FindVisibleControl(name), nullptr) << name << " waits for the round to show it";
    const FrWnd& view = rig.Find("chatview");
    EXPECT_EQ(view.GetScreenRect().Bottom(), rig.Options().GetHudBaseY() - 100) << "the view hangs over the HUD";
    EXPECT_EQ(view.GetScreenRect().height, 103);
}

TEST(RoundMainForm, TheAimShowsTheSevenHudButtonsAndTheTopViewHidesTheRightHandRow)
{
    RoundFormsRig rig;
    // The game, the round and the services are handed over before OnLoad. The rig's own rule takes
    // no part in this test.
    CGolfRule rule;
    rule.TakeGame(rig.Game());
    rule.TakeRound(rig.round);
    rule.TakeServices(rig.RuleServices());
    rule.OnLoad(); // its own main form
    rig.Show(kMainScreen, &rule);
    // The one-line button is kept out of this list because it behaves differently: the top view
    // hides these six and leaves it on the screen.
    const std::vector<std::string> row{"myinfo", "option", "caddiebook", "unplayable", "pause", "record"};
    const auto shown = [&](std::string_view name) { return rig.Manager().FindVisibleControl(name) != nullptr; };

    rig.round.phase = 2; // a tutorial stage
    rule.SetState(RS_AIM);
    EXPECT_FALSE(shown("onelinebtn")) << "only the ordinary phase shows them";
    rig.round.phase = RoundDocument::kOrdinaryPhase;
    // The state is already RS_AIM. Setting it again must still apply the buttons, now that the
    // phase has changed.
    rule.SetState(RS_AIM);
    for (const std::string& name : row)
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_TRUE(shown("onelinebtn"));
    rule.SetState(RS_TOP_VIEW);
    for (const std::string& name : row)
        EXPECT_FALSE(shown(name)) << name;
    EXPECT_TRUE(shown("onelinebtn")) << "the one-line button stays";
    EXPECT_EQ(rig.round.cameraMode, 0x80);
    rule.SetState(RS_AIM);
    EXPECT_TRUE(shown("pause"));

    // A struck shot shows the chat view again, whatever hid it.
    FindAnywhere(*rig.Manager().GetDesktop(), "chatview")->Show(false);
    rule.context.online = true; // the own shot goes to the server and waits there
    // The shot needs a player in the round, so one is allocated. The state is then written
    // straight into the document, not through SetState, so that showing the view is left to
    // HitShot.
    rig.round.AllocPlayers(1);
    rig.round.playerCount = 1;
    rig.round.stateBits = RS_SWING;
    rule.HitShot();
    EXPECT_TRUE(shown("chatview"));
}

TEST(RoundMainForm, AChatLineGoesToItsTargetUnlessTheChatIsHiddenOrTheTargetIsWrong)
{
    RoundFormsRig rig;
    rig.LinkUp();
    rig.Game().SetChatFilter(std::make_unique<CChatFilter>(rig.Game()));
    // The nickname is needed further down, where a whisper to the same name must be refused.
    rig.Game().user.info.nickname = "Me";
    rig.Show(kMainScreen, &rig.rule);
    auto* target = dynamic_cast<FrComboBox*>(FindAnywhere(*rig.Manager().GetDesktop(), "chattarget"));
    ASSERT_TRUE(target);
    // Runs a frame so that what was sent reaches the trap, then takes it out. Each call therefore
    // gives only the ids sent since the call before.
    const auto sentIds = [&] {
        rig.Frame();
        std::vector<int> ids;
        for (const CPacketReader& packet : rig.TakeSent())
            ids.push_back(packet.Id());
        return ids;
    };
    // Throws away whatever the connection and the opening page have sent, so that the first real
    // check starts from nothing.
    sentIds();

    rig.round.chatVisible = 0;
    // SendChatText returns true even though nothing goes out, here as for the wrong target and the
    // empty line below. The result does not tell whether a packet was sent.
    EXPECT_TRUE(rig.mainForm.SendChatText("hello"));
    EXPECT_TRUE(sentIds().empty()) << "the hidden chat sends nothing";

    rig.round.chatVisible = 1;
    EXPECT_TRUE(rig.mainForm.SendChatText("hello"));
    EXPECT_EQ(sentIds(), std::vector<int>{int(ToGame::Chat)});

    target->SetLineText(1, "Me");
    EXPECT_TRUE(rig.mainForm.SendChatText("to myself"));
    EXPECT_TRUE(sentIds().empty());
    EXPECT_EQ(target->GetLineText(), ChatTargetEverybody()) << "a wrong whisper target falls back to everybody";

    EXPECT_TRUE(rig.mainForm.SendChatText("")) << "an empty line only closes the chat line";
    EXPECT_TRUE(sentIds().empty());
}

TEST(RoundMainForm, TheOpenChatLineShowsItsControlsAndTakesTheKeysUntilItCloses)
{
    RoundFormsRig rig;
    rig.Show(kMainScreen, &rig.rule);
    // These five open and close together. The chat view is not among them, as it does not depend
    // on the chat line being open.
    const std::string_view controls[] = {"emoticon", "language", "report", "chattarget", "chatinput"};
    rig.mainForm.ShowChatInput(true);
    for (std::string_view name : controls)
        EXPECT_NE(rig.Manager().FindVisibleControl(name), nullptr) << name;
    EXPECT_TRUE(rig.Find("chatinput").HasFocus());
    // The focus and the attached chat are separate things: closing the line has to hide the
    // controls and also detach the chat from the keys.
    EXPECT_TRUE(rig.Manager().IsChatAttached());

    rig.mainForm.ShowChatInput(false);
    for (std::string_view name : controls)
        EXPECT_EQ(rig.Manager().FindVisibleControl(name), nullptr) << name;
    EXPECT_FALSE(rig.Manager().IsChatAttached());
}

TEST(RoundMainForm, PageKeysWalkTheSentLinesAndATypedLineShowsTheTypingSign)
{
    RoundFormsRig rig;
    rig.Show(kMainScreen, &rig.rule);
    rig.mainForm.ShowChatInput(true);
    CChatInput& chat = *CChatInput::Find();
    chat.Open(false);
    // The slide is driven by hand in steps of 0.05, at most 100 of them or 5 seconds. If it never
    // opens, the assertion below fails instead of the test hanging.
    for (int i = 0; i < 100 && chat.GetSlideState() != CChatInput::SlideState::Open; ++i)
        chat.UpdateSlide(0.05f);
    ASSERT_EQ(chat.GetSlideState(), CChatInput::SlideState::Open);
    // The newest line stands last, so page up walks from the end of the list towards its start.
    rig.Game().chat.sentLines = {"first", "second"};
    // The first frame lets the input see the key, and RunChatKeys must run while it is still down.
    // The release and the second frame make the next press of the same key count as a new one.
    const auto press = [&](int key) {
        rig.PressKey(key);
        rig.Frame();
        rig.mainForm.RunChatKeys();
        rig.ReleaseKey(key);
        rig.Frame();
        return rig.Find<FrEdit>("chatinput").GetLineText();
    };
    EXPECT_EQ(press(Key::kPageUp), "second") << "a line never sent comes after the last";
    // The press has put text into the line; this further run lets the form notice it and raise the
    // typing sign. The same is done below after the line has become empty.
    rig.mainForm.RunChatKeys();
    EXPECT_TRUE(rig.mainForm.ShowsTyping()) << "a line is being typed";
    EXPECT_EQ(rig.Find<FrEdit>("chatinput").GetLook().textColour, kWhite) << "for everybody";
    EXPECT_EQ(press(Key::kPageUp), "first");
    EXPECT_EQ(press(Key::kPageUp), "first") << "nothing before the first";
    EXPECT_EQ(press(Key::kPageDown), "second");
    EXPECT_EQ(press(Key::kPageDown), "") << "past the last the line is empty";
    rig.mainForm.RunChatKeys();
    EXPECT_FALSE(rig.mainForm.ShowsTyping()) << "the sign goes with the text";
}

TEST(RoundMainForm, AWhisperFromTheInformationFormOrABoxBecomesTheTargetAndAnIncomingOneIsOnlyOffered)
{
    RoundFormsRig rig;
    rig.Game().user.info.nickname = "Me";
    CGolfRule rule;
    rule.TakeGame(rig.Game());
    rule.TakeRound(rig.round);
    rule.TakeServices(rig.RuleServices());
    rule.OnLoad(); // its own main form
    rig.Show(kMainScreen, &rule);
    rule.OnMessage(MakeMessage<PM_SHOW_CHAT_INPUT>(true));
    auto* target = dynamic_cast<FrComboBox*>(FindAnywhere(*rig.Manager().GetDesktop(), "chattarget"));
    ASSERT_TRUE(target);
    // The focus is put on the target box on purpose, so that finding it on the input line later
    // proves that the message moved it.
    target->SetFocus();

    // The information form and a player's box both send the nickname under one code.
    rule.OnMessage(MakeMessage<PM_ADD_CHAT_TARGET>(std::string_view("Robin")));
    EXPECT_EQ(target->GetLineText(), "Robin");
    EXPECT_TRUE(rig.Find("chatinput").HasFocus()) << "the line is ready for the whisper";
    EXPECT_EQ(rig.Game().chat.targets.recent, std::vector<std::string>{"Robin"});

    rule.OnMessage(MakeMessage<PM_NET_ADD_CHAT_TARGET>(std::string_view("Alex")));
    EXPECT_EQ(target->GetLineText(), "Robin") << "a whisper that comes in does not change the target";
    EXPECT_EQ(rig.Game().chat.targets.recent, (std::vector<std::string>{"Robin", "Alex"}));
    // The last name in the recent list is Alex, added by the incoming whisper. It becomes the
    // target only now, on request.
    rule.OnMessage(MakeMessage<PM_SELECT_LAST_CHAT_TARGET>());
    EXPECT_EQ(target->GetLineText(), "Alex");
}

TEST(RoundMainForm, TheChatViewKeepsTheNewestFiveLinesAtItsBottom)
{
    RoundFormsRig rig;
    rig.Show(kMainScreen, &rig.rule);
    auto& view = dynamic_cast<FrEdit&>(rig.Find("chatview"));
    const auto lines = [&] {
        std::vector<std::string> texts;
        for (int line = 1; line <= 5; ++line)
            texts.push_back(view.GetLineText(line));
        return texts;
    };
    // Six lines go into a view of five, so the first is pushed out at the top.
    for (const char* text : {"one", "two", "three", "four", "five", "six"})
        rig.mainForm.AddChatLine(text, 0);
    EXPECT_EQ(lines(), (std::vector<std::string>{"two", "three", "four", "five", "six"}));
    rig.mainForm.ClearChatView();
    rig.mainForm.AddChatLine("seven", 0);
    rig.mainForm.AddChatLine("eight", 0);
    rig.mainForm.DropChatLine();
    EXPECT_EQ(lines(), (std::vector<std::string>{"", "", "", "", "eight"})) << "the oldest shown line goes";
}

TEST(RoundMainForm, TheRulesChatMessagesResizeTheViewReadTheLineAndForgetTheNames)
{
    RoundFormsRig rig;
    COptions& options = COptions::Instance();
    // The options are one shared object that outlives the test, so the size is set here and not
    // taken as found. It has to be done before the page is shown.
    options.GetValues().extendedChat = false;
    CGolfRule rule;
    rule.TakeGame(rig.Game());
    rule.TakeRound(rig.round);
    rule.TakeServices(rig.RuleServices());
    rule.OnLoad();
    rig.Show(kMainScreen, &rule);
    auto& view = dynamic_cast<FrEdit&>(rig.Find("chatview"));
    const float base = options.GetHudBaseY();
    for (const char* text : {"one", "two", "three", "four", "five"})
        rule.OnMessage(MakeMessage<PM_CHAT_LINE>(std::string_view(text), uint32_t{0}));

    // The message carries no size: the rule reads the option, so the option must be changed before
    // the message is sent.
    options.GetValues().extendedChat = true;
    rule.OnMessage(MakeMessage<PM_TOGGLE_CHAT_SIZE>());
    EXPECT_EQ(view.GetScreenRect().height, 198);
    EXPECT_EQ(view.GetScreenRect().Bottom(), base - 100);
    // The extended view has ten lines. Five lines of text move from 1 to 5 down to 6 to 10, which
    // keeps the newest at the bottom.
    EXPECT_EQ(view.GetLineText(1), "");
    EXPECT_EQ(view.GetLineText(6), "one") << "the lines move to the bottom half";
    EXPECT_EQ(view.GetLineText(10), "five");
    options.GetValues().extendedChat = false;
    rule.OnMessage(MakeMessage<PM_TOGGLE_CHAT_SIZE>());
    EXPECT_EQ(view.GetScreenRect().height, 103);
    EXPECT_EQ(view.GetLineText(1), "one") << "and back";
    EXPECT_EQ(view.GetLineText(5), "five");
    EXPECT_EQ(view.GetLineText(6), "");

    // The message carries a pointer and the rule writes the answer through it before OnMessage
    // returns. An optional left empty would differ from an empty text, which says that the line
    // exists.
    std::optional<std::string> typed;
    rule.OnMessage(MakeMessage<PM_GET_CHAT_TEXT>(&typed));
    EXPECT_EQ(typed, std::optional<std::string>("")) << "the line exists and is empty";
    dynamic_cast<FrEdit&>(*FindAnywhere(*rig.Manager().GetDesktop(), "chatinput")).SetLineText(1, "hi there");
    rule.OnMessage(MakeMessage<PM_GET_CHAT_TEXT>(&typed));
    EXPECT_EQ(typed, std::optional<std::string>("hi there"));

    rule.OnMessage(MakeMessage<PM_NET_ADD_CHAT_TARGET>(std::string_view("Alex")));
    rule.OnMessage(MakeMessage<PM_CLEAR_CHAT_TARGETS>());
    EXPECT_TRUE(rig.Game().chat.targets.recent.empty());
}

TEST(RoundQuitMenu, EscapeOpensTheQuitFormWithThePointerOnOptionAndLeavingWarnsThenGoesToTheRoomList)
{
    RoundFormsRig rig;
    // The link has to be up, as without it the button to the lobby asks no question at all.
    rig.LinkUp();
    rig.Game().round.mode = GameMode::Stroke;
    // Three active players make this a running round. With only one the menu would ask the milder
    // question for a player left alone.
    rig.round.activePlayerCount = 3;
    rig.Show(kMainScreen, &rig.rule);
    rig.round.stateBits = RS_SWING;
    rig.Tap(Key::kEscape);
    EXPECT_FALSE(IsQuitMenuOpen(&rig.round)) << "not during the swing";

    rig.round.stateBits = RS_AIM;
    rig.Tap(Key::kEscape);
    rig.Settle();
    ASSERT_TRUE(IsQuitMenuOpen(&rig.round));
    const FrButton& option = rig.Find<FrButton>("quit.option");
    EXPECT_EQ(rig.Manager().FindVisibleControl("quit.next"), nullptr) << "no next step outside the tutorial";
    EXPECT_TRUE(option.GetScreenRect().Contains(rig.Pointer().GetPosition())) << "the pointer starts on option";
    // The shade needs two seconds to reach its full strength, so the wait is a little longer.
    rig.Wait(2.5f);
    KeepPicture(rig, "quit_form");
    // A pixel in the corner of the screen, clear of the form, shows the darkened background.
    const uint32_t shaded = rig.Pixel(4, 4);
    // Bits 16 to 23 hold one colour channel, and its value must be in the lower half of 0 to 255.
    EXPECT_LT(shaded >> 16 & 0xFF, 0x80) << "the screen darkens behind the form";

    rig.Click("quit.tolobby");
    rig.Settle();
    FrForm* warning = rig.Manager().GetModalForm();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->GetName(), "tolobby") << "a player who gives up a running round is warned";
    KeepPicture(rig, "quit_warning");
    // Clears what was sent before, so that the packet counted below can come only from the yes
    // button.
    rig.TakeSent();
    rig.Click("tolobby.yes");
    rig.Settle();
    EXPECT_FALSE(IsQuitMenuOpen(&rig.round));
    EXPECT_TRUE(rig.Tasks().IsSwitchPending()) << "on the way to the lobby's room list";
    EXPECT_TRUE(rig.Game().aftermath.showResults);
    const auto sent = rig.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Id(), static_cast<uint8_t>(ToGame::LeaveRoom));
}

TEST(RoundQuitMenu, WithTheLinkDownToLobbyDoesNothingAndExitQuitsAtOnce)
{
    RoundFormsRig rig;
    // LinkUp is not called in this test, and that is what puts the link down.
    rig.Show(kMainScreen, &rig.rule);
    rig.Tap(Key::kEscape);
    rig.Settle();
    ASSERT_TRUE(IsQuitMenuOpen(&rig.round));
    rig.Click("quit.tolobby");
    rig.Settle();
    EXPECT_TRUE(IsQuitMenuOpen(&rig.round));
    // The quit form itself is still the modal one, so no question has been laid over it.
    EXPECT_EQ(rig.Manager().GetModalForm()->GetName(), "quit") << "no question opens";
    EXPECT_FALSE(rig.Tasks().IsSwitchPending());
    rig.Click("quit.exit");
    EXPECT_TRUE(GetAppState().quitRequested);
    // This flag belongs to the whole program and not to the rig. It is put back so that later
    // tests do not start with a request to quit.
    GetAppState().quitRequested = false;

    // The exit button has left the form open, so this key closes it.
    rig.Tap(Key::kEscape);
    rig.Settle();
    EXPECT_FALSE(IsQuitMenuOpen(&rig.round)) << "ESC cancels the open form";
}

TEST(RoundQuitMenu, TheOptionButtonOpensOneOptionsDialogAndHasItsButtonBackWhenItCloses)
{
    RoundFormsRig rig;
    rig.LinkUp();
    rig.round.activePlayerCount = 2;
    rig.Show(kMainScreen, &rig.rule);
    rig.Tap(Key::kEscape);
    rig.Settle();
    rig.Click("quit.option");
    rig.Settle();
    FrOptionDlg* dialog = FrOptionDlg::FindOpen();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(rig.m_services->menu->GetOptionsDialog(), dialog);
    // The button is disabled for as long as the dialog is open, which keeps a second click from
    // asking for another.
    EXPECT_FALSE(rig.Find("quit.option").IsEnabled());
    // The call goes past the disabled button, straight to the menu, and must still keep the dialog
    // that is open.
    rig.m_services->menu->OpenOptions(OptionTab::Macro);
    EXPECT_EQ(FrOptionDlg::FindOpen(), dialog) << "never a second one";

    rig.Click("option.cancel");
    rig.Settle();
    EXPECT_EQ(FrOptionDlg::FindOpen(), nullptr);
    EXPECT_TRUE(rig.Find("quit.option").IsEnabled());

    // The first dialog has been cancelled, so this call opens a new one. It starts on the tab that
    // was asked for, and that tab is also the one remembered.
    rig.m_services->menu->OpenOptions(OptionTab::Macro);
    rig.Settle();
    EXPECT_EQ(FrOptionDlg::GetRememberedTab(), OptionTab::Macro) << "the macro key's tab";
    // Escape closes the options dialog just as the cancel button did before.
    rig.Tap(Key::kEscape);
    rig.Settle();
    EXPECT_EQ(FrOptionDlg::FindOpen(), nullptr);
}

} // namespace
