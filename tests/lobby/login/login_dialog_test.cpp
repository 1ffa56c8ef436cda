// The log-in page, worked by keyboard and mouse against a server that the test plays.
#include "app/app_state.h"
#include "app/options/options.h"
#include "base/text.h"
#include "lobby/dialogs/login_dialog.h"
#include "lobby/panels/backdrop.h"
#include "net/network_manager.h"
#include "platform/keys.h"
#include "support/lobby/lobby_rig.h"
#include "support/ui/screen_reading.h"
#include "task/task_manager.h"
#include "ui/controls/button.h"
#include "ui/controls/edit.h"

#include <gmock/gmock.h>

namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr std::string_view kDigestOfAbc = "900150983CD24FB0D6963F7D28E17F72"; // RFC 1321
constexpr std::string_view kDigestOfX = "9DD4E461268C8034F5C8564E155C67A6";

// Adds to the lobby rig the steps of a log-in: the player's input, the server's verdict and a look
// at what was sent.
struct LoginRig : LobbyRig {
    // Types into whichever field has the focus, so the ID field must have it at the start; Tab
    // leads on to the password.
    void Submit(std::string_view id, std::string_view password)
    {
        Type(id);
        Tap(Key::kTab);
        Type(password);
        Frame();
        Tap(Key::kEnter);
    }

    void Answer(LoginStatus verdict)
    {
        TellLobby<LM_LOGIN_STATE>(verdict);
        Frame();
    }

    // Takes the messages away, so each call judges only what was sent since the last one. Exactly
    // one message, the log-in itself, counts as success.
    bool HasLoggedIn()
    {
        const Sent sent = TakeSent();
        return sent.size() == 1 && sent[0].link == Link::Login && sent[0].id == static_cast<uint8_t>(ToLogin::LogIn);
    }
};

TEST(LoginDialog, LogsInWithTheDigestAndKeepsNoPassword)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    EXPECT_FALSE(rig.Find("login.login").IsEnabled());
    rig.Click("auto_id");
    // The ID is cut to 22 characters. The digest below is that of "abc", so the leading space does
    // not count.
    rig.Submit("a_name_of_far_more_than_22", " abc");
    ASSERT_TRUE(rig.HasLoggedIn());
    EXPECT_EQ(rig.Game().user.info.loginName.View(), "a_name_of_far_more_tha");
    EXPECT_EQ(rig.Game().account.passwordDigest, kDigestOfAbc);
    EXPECT_EQ(rig.TextOf("login.password"), "");
    // The password must be gone from the shared edit buffer too, not only from the field.
    EXPECT_TRUE(GetEditBuffer()->IsEmpty());

    rig.Type("again");
    rig.Tap(Key::kEnter);
    EXPECT_THAT(rig.TakeSent(), IsEmpty()) << "an attempt is running";

    rig.Answer(LoginStatus::Accepted);
    // The page changes between 1.7 and 1.9 seconds after the acceptance, and the ID is stored only
    // with that change.
    rig.Wait(1.7f);
    EXPECT_TRUE(IsPageShown(Page::kLogin));
    EXPECT_EQ(rig.Options().GetValues().lastLoginId, "");
    rig.Wait(0.2f);
    EXPECT_TRUE(IsPageShown(Page::kServer));
    EXPECT_EQ(rig.Options().GetValues().lastLoginId, "a_name_of_far_more_tha");

    // One line of chat stands for the session's data, to be gone after the return to the log-in.
    rig.Game().chat.history.push_back({"hello", 0});
    rig.ShowPage(Page::kLogin);
    EXPECT_EQ(rig.Game().account.passwordDigest, "");
    EXPECT_TRUE(rig.Game().chat.history.empty()) << "the session ends back at the log-in";
    EXPECT_EQ(rig.TextOf("login.id"), "a_name_of_far_more_tha");
    // With the ID filled in from the options, the focus goes straight to the password.
    EXPECT_TRUE(rig.Find("login.password").HasFocus());
    // A second click switches the remembering off and empties the stored ID at once.
    rig.Click("auto_id");
    EXPECT_EQ(rig.Options().GetValues().lastLoginId, "");
    EXPECT_THAT(rig.MissingContent(), IsEmpty());
}

TEST(LoginDialog, EnterTakesTheLettersTypedInTheSameFrame)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    rig.Type("alice");
    rig.Tap(Key::kTab);
    rig.Type("ab");
    // The qualified call uses DeviceRig's Type and not the rig's own, so that the "c" is still
    // waiting when Enter comes.
    rig.DeviceRig::Type("c");
    rig.Tap(Key::kEnter);
    ASSERT_TRUE(rig.HasLoggedIn());
    EXPECT_EQ(rig.Game().account.passwordDigest, kDigestOfAbc);
}

TEST(LoginDialog, WhatIsTypedWhileTheFormZoomsOpenIsTakenWithTheFirstEnterAfter)
{
    LoginRig rig;
    // A stored ID puts the focus on the password, so the "x" typed below is meant for that field.
    rig.Options().GetValues().lastLoginId = "alice";
    // Goes to the lobby directly, since the test has to catch the dialog while it is still
    // zooming.
    rig.Lobby().ShowPage(Page::kLogin);
    rig.Frame();
    const auto* dialog = static_cast<const FrLoginDlg*>(FindLiveForm(rig.Desktop(), "login"));
    ASSERT_TRUE(dialog && dialog->IsInTransition());
    rig.DeviceRig::Type("x");
    rig.Tap(Key::kEnter);
    ASSERT_TRUE(dialog->IsInTransition());
    while (dialog->IsInTransition())
        rig.Frame();
    // Had Enter been answered during the zoom, the password would still have been empty and the
    // view would now ask for it.
    EXPECT_THAT(PlainTextOf(*dialog->FindChild<FrEdit>("view")), Not(HasSubstr("password")))
        << "Enter was answered before the fields took keys";

    rig.PressKey(Key::kEnter);
    rig.Frame();
    EXPECT_EQ(dialog->GetState(), LoginStatus::Connecting) << "in the first frame after the zoom";
    rig.Frame();
    ASSERT_TRUE(rig.HasLoggedIn());
    // The digest is that of "x", so the letter typed during the zoom was kept until the field
    // could take it.
    EXPECT_EQ(rig.Game().account.passwordDigest, kDigestOfX);
}

TEST(LoginDialog, WhatIsTypedWhileAQuestionCoversItGoesNowhere)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    rig.Type("al");
    rig.Click("login.join");
    rig.Settle();
    // The question has the keyboard now. The letters must neither reach the ID field behind it nor
    // turn up there after it closes.
    rig.Type("secret");
    rig.Click("notify_okcancel.cancel");
    rig.Wait(1);
    EXPECT_EQ(rig.TextOf("login.id"), "al");
}

TEST(LoginDialog, TheEndOfTheLobbyDoesNotSubmitIt)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    rig.Type("alice");
    rig.Tap(Key::kTab);
    rig.Type("abc");
    rig.Frame();
    // The form could be submitted at this point; without that, the empty digest at the end would
    // prove nothing.
    ASSERT_TRUE(rig.Find("login.login").IsEnabled());

    CTaskManager::Instance().ReleaseCurrent();
    rig.Root().ClearScreen();
    // Submitting stores a digest, so an empty one shows that taking the form down did not count as
    // Enter.
    EXPECT_EQ(rig.Game().account.passwordDigest, "");
}

TEST(LoginDialog, ARejectedIdLeavesBothFieldsAsTheyAre)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    // The hyphen is refused by the dialog itself, before anything is sent. As no attempt began,
    // the password stays in its field, unlike after a log-in that was sent.
    rig.Submit("a-b", "abc");
    rig.Frame();
    EXPECT_THAT(rig.TextOf("login.view"), HasSubstr("only letters"));
    EXPECT_THAT(rig.TakeSent(), IsEmpty());
    EXPECT_EQ(rig.TextOf("login.id"), "a-b");
    EXPECT_EQ(rig.TextOf("login.password"), "abc");
}

TEST(LoginDialog, ARefusalLeavesTheFocusWithTheFieldThatHadIt)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    rig.Submit("alice", "abc");
    ASSERT_TRUE(rig.HasLoggedIn());
    rig.Answer(LoginStatus::UnknownId);
    // Sending emptied the password but left the focus there, so the next letters form a new one.
    rig.Type("xyz");
    EXPECT_EQ(rig.TextOf("login.password"), "xyz");

    rig.Tap(Key::kEnter);
    ASSERT_TRUE(rig.HasLoggedIn());
    // The focus moves while the attempt is running. The refusal must not pull it back to the
    // password: the "x" typed before it and the "y" after it both end up in the ID.
    rig.Click("login.id");
    rig.Type("x");
    rig.Answer(LoginStatus::Banned);
    rig.Type("y");
    EXPECT_TRUE(rig.Find("login.id").HasFocus());
    EXPECT_EQ(rig.TextOf("login.id"), "alicexy");
    EXPECT_EQ(rig.TextOf("login.password"), "");
}

TEST(LoginDialog, WhatIsTypedAtTheSignUpQuestionReachesNoField)
{
    LoginRig rig;
    rig.Folder().WriteSettings("signup_url = https://golf.example:8443/join\n");
    rig.ShowPage(Page::kLogin);
    rig.Click("join");
    rig.Settle();
    // The question names the host of the configured address but leaves out the port.
    EXPECT_THAT(rig.TextOf("notify_okcancel.message"), AllOf(HasSubstr("golf.example"), Not(HasSubstr("8443"))));

    rig.Type("secret");
    rig.Click("notify_okcancel.cancel");
    rig.Settle();
    // Once the question is cancelled the ID field takes letters again, and only these two are in
    // it.
    rig.Type("bo");
    EXPECT_EQ(rig.TextOf("login.id"), "bo");
}

TEST(LoginDialog, TheFifthWrongPasswordEndsTheProgram)
{
    LoginRig rig;
    rig.Options().GetValues().lastLoginId = "alice";
    rig.ShowPage(Page::kLogin);
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Checked before each attempt, so the fourth wrong password must not yet end the program.
        EXPECT_FALSE(GetAppState().quitRequested);
        rig.Type("x");
        rig.Frame();
        rig.Tap(Key::kEnter);
        ASSERT_TRUE(rig.HasLoggedIn()) << attempt;
        rig.Answer(LoginStatus::WrongPassword);
    }
    EXPECT_TRUE(GetAppState().quitRequested);
}

TEST(LoginDialog, EveryRefusalIsExplainedAndAllowsAnotherAttempt)
{
    using enum LoginStatus;
    const std::pair<LoginStatus, const char*> cases[] = {
        {UnknownId, "no such ID"},         {Banned, "banned"},
        {BlockedForHours, "in 36 hour"},   {ServerProblem, "has a problem"},
        {ConsentPending, "approved"},      {ConsentMissing, "consent form"},
        {BadRegistrationNumber, "number"}, {Withdrawn, "closed"},
        {InvitedOnly, "invited"},          {Stopped, ""},
        {RegionNotServed, "your area"},    {TooManyWrongPasswords, "five times"},
    };
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    rig.Game().account.blockedHours = 36;
    for (const auto& [verdict, words] : cases) {
        // Emptied each time, so that the words of the previous refusal cannot satisfy the check.
        // For Stopped the expected text is empty and matches anything, which leaves only the state
        // to be tested.
        rig.Find<FrEdit>("login.view").Clear();
        rig.Answer(verdict);
        EXPECT_THAT(rig.TextOf("login.view"), HasSubstr(words));
        EXPECT_EQ(static_cast<FrLoginDlg*>(rig.Desktop().FindChildForm("login"))->GetState(), InputOpen) << words;
        // The loop never resets this flag, so the one verdict that sets it stands last in the
        // table.
        EXPECT_EQ(GetAppState().quitRequested, verdict == TooManyWrongPasswords) << words;
    }
    EXPECT_THAT(rig.MissingContent(), IsEmpty());
}

TEST(LoginDialog, AServerThatCannotBeReachedIsReported)
{
    LoginRig rig;
    // A name with a space in it cannot be resolved, so the attempt fails without any server.
    rig.Folder().WriteSettings("login_host = no address\n");
    rig.ShowPage(Page::kLogin);
    rig.Submit("alice", "abc");
    rig.Wait(0.2f);
    EXPECT_THAT(rig.TextOf("login.view"), EndsWith("cannot be reached."));
    // The failed attempt emptied the password; typing it again is enough to enable the button.
    rig.Type("abc");
    rig.Frame();
    EXPECT_TRUE(rig.Find("login.login").IsEnabled());
}

TEST(LoginDialog, AnIdInUseEndsTheOtherSessionOnRequest)
{
    LoginRig rig;
    rig.ShowPage(Page::kLogin);
    rig.Submit("alice", "abc");
    // Drops the log-in message, so that the last check sees only the request to end the other
    // session.
    rig.TakeSent();
    rig.Answer(LoginStatus::IdInUse);
    rig.Settle();
    rig.Click("notify_okcancel.ok");
    EXPECT_TRUE(IsPageShown(Page::kServer));
    EXPECT_EQ(rig.TakeSent(), Sent{{ToLogin::EndOtherSession}});
}

TEST(LoginDialog, LaunchValuesLogInOnlyUntilAServerHasBeenChosen)
{
    LoginRig rig;
    LaunchValues& launch = GetAppState().launch;
    launch.autoLogin = true;
    launch.userId = "alice";
    launch.password = "abc";
    rig.ShowPage(Page::kLogin);
    // Nothing is typed: the launch values alone must send the log-in, and their password is wiped
    // once used.
    rig.Wait(0.1f);
    EXPECT_TRUE(rig.HasLoggedIn());
    EXPECT_EQ(rig.Game().account.passwordDigest, kDigestOfAbc);
    EXPECT_EQ(launch.password, "");

    rig.ShowPage(Page::kServer);
    // A named current server marks that one has been chosen. Coming back to the log-in then
    // neither fills in the launch ID nor logs in again.
    rig.Game().lobby.currentServer.name = "Sunny Bay";
    rig.ShowPage(Page::kLogin);
    EXPECT_EQ(rig.TextOf("login.id"), "");
    EXPECT_FALSE(launch.autoLogin);
}

TEST(Backdrop, TheBeamHoldsEachColourAndThenFadesToTheNext)
{
    // Each colour has 20 seconds, 10 held and 10 fading, and the third leads back to the first at
    // 60'000. At 15'000 the fade is halfway: blue goes from FF towards 61 and stands at AF.
    // Rounding down also takes one off the alpha, hence FE.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {9'999, 0xFF00FCFF},  {15'000, 0xFE00FCAF}, {20'000, 0xFF00FF61},
        {40'000, 0xFFFFD200}, {59'999, 0xFE00FAFD}, {60'000, 0xFF00FCFF},
    };
    for (const auto& [timeMs, colour] : cases)
        EXPECT_EQ(Backdrop::GetBeamColour(timeMs), colour) << timeMs;
}

} // namespace
