// The golf task from its start to the way back: its actors and loading, the other players' loading, and the server's
// end of the round and its kick.
#include "app/app_state.h"

#include "app/input/input_map.h"
#include "base/color.h"
#include "base/encoding.h"
#include "community/chat/chat_input.h"
#include "community/chat/chat_targets.h"
#include "dialogs/web_popup.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/render/render_view.h"
#include "engine/core/text/local_text.h"
#include "particles/fx_manager.h"
#include "particles/particle_world.h"
#include "platform/keys.h"
#include "round/data/round_states.h"
#include "round/effects/round_particle_world.h"
#include "round/rules/golf_rule.h"
#include "round/rules/round_rig.h"
#include "round/shot/camera_director.h"
#include "round/shot/render_toggle.h"
#include "round/widgets/running_round.h"
#include "task/task_scene.h"
#include "ui/controls/combo_box.h"
#include "ui/manager.h"
#include "ui/ui.h"

#include <gmock/gmock.h>

#include <optional>

namespace {

using testing::Contains;
using testing::ElementsAre;

// No frame is run here: all that is checked, packets included, has happened by the time the rig is
// built.
TEST(GolfTask, LoadsItsActorsAndTellsTheServerHowFarItHasComeAndThatItIsReady)
{
    RoundRig rig;
    CGolfTask& task = rig.Task();
    EXPECT_TRUE(task.GetMain() && task.GetMain()->IsKindOf("CGolfRule"));
    EXPECT_EQ(task.FindActor("GolfRule"), task.GetMain());
    EXPECT_EQ(RunningRound(), &rig.Document()) << "the task's document is the running round";
    EXPECT_EQ(rig.Document().stateBits, uint32_t{RS_HOLE_SETUP}) << "the rule starts the round at the hole's set-up";
    EXPECT_EQ(rig.Document().holeNumber, 1) << "the first hole of the order";
    EXPECT_EQ(rig.Document().phase, 6u);

    // The last actor to load reports 10.
    const std::vector<SentPacket> sent = rig.TakeSent();
    // Loading is reported in tenths, so 10 means complete. Contains lets the earlier steps and
    // other packets stand beside it.
    EXPECT_THAT(sent, Contains(SentPacket(ToGame::LoadingProgress, {10})));
    EXPECT_THAT(sent, Contains(SentPacket(ToGame::HoleLoaded)));
}

TEST(GolfTask, TheRuleKnowsTheOwnSeatAndTheKeysReachTheRoundWhileTheChatLineIsClosed)
{
    RoundRig rig;
    // The own seat is read during an update and not while the task is built, so one has to run
    // before the context is checked.
    rig.Task().Update(0.05f);
    const auto* rule = ObjectCast<CGolfRule>(rig.Task().GetMain());
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->context.ownSlot, 0) << "read once the players are seated";
    EXPECT_FALSE(GetUIManager()->IsChatAttached());
    EXPECT_FALSE(CInputMap::Instance().IsChatMode());
}

TEST(GolfTask, EnterOpensTheChatLineAndWithShiftForEverybody)
{
    RoundRig rig;
    rig.Task().Update(0.05f);
    CChatInput& chat = *CChatInput::Find();
    struct Case {
        std::vector<int> held;
        std::string_view target;
    };
    const Case cases[] = {
        {{}, ""},
        {{Key::kLeftShift}, ChatTargetEverybody()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        chat.Close(false);
        // Closing slides the line away over several frames, and Enter is tried only from the
        // closed state. The limit of 100 frames keeps a slide that never ends from hanging the
        // test.
        for (int i = 0; i < 100 && chat.GetSlideState() != CChatInput::SlideState::Closed; ++i)
            rig.Frame();
        // The held keys go down before Enter and come up after it, so the round sees Shift as held
        // when Enter arrives.
        for (const int key : c.held)
            rig.PressKey(key);
        rig.Tap(Key::kEnter);
        for (const int key : c.held)
            rig.ReleaseKey(key);
        EXPECT_NE(chat.GetSlideState(), CChatInput::SlideState::Closed) << "the chat line opens";
        // Plain Enter is checked for opening alone. With a target, the line must have slid fully
        // open before the combo box is read.
        if (!c.target.empty()) {
            for (int i = 0; i < 100 && chat.GetSlideState() != CChatInput::SlideState::Open; ++i)
                rig.Frame();
            EXPECT_EQ(rig.Find<FrComboBox>("chattarget").GetLineText(), c.target);
        }
    }
}

TEST(GolfTask, CreatesTheEffectsAndCharactersByTheirClassNames)
{
    RoundRig rig;
    const std::pair<const char*, const char*> actors[] = {
        {"Effect", "CParticleEffect"},
        {"Trajectory", "CTrajectory"},
        {"Player", "CGolfPlayer"},
        {"Caddie", "CGolfCaddie"},
        {"NPC", "CNPC"},
        {"Gallery", "CGallery"},
        {"Ambient", "CAmbientSound"},
    };
    for (const auto& [name, className] : actors) {
        const IActor* actor = rig.Task().FindActor(name);
        EXPECT_TRUE(actor && actor->IsKindOf(className)) << name << " is made as " << className;
    }
}

TEST(GolfTask, TheRoundsCameraDirectorRenderToggleAndParticleWorldLiveAsLongAsTheRound)
{
    // The effect manager, which the application makes before the first task, goes while the rig's resources live.
    std::optional<CFxManager> effects{std::in_place};
    RoundRig rig(2, GameMode::Stroke, 0, RigVideo::DrawsNothing, &*effects);
    EXPECT_NE(rig.Task().Round()->cameraDirector.get(), nullptr);
    EXPECT_NE(CRenderToggle::Of(RunningRound()), nullptr);
    // The cast is made on the address, so a world of another type gives null instead of an
    // exception.
    EXPECT_NE(dynamic_cast<CRoundParticleWorld*>(&effects->Particles().World()), nullptr)
        << "the particles see the course";
    // Ends the round but keeps the rig, whose resources the effect manager still needs when it is
    // reset below.
    rig.EndRound();
    EXPECT_EQ(CRenderToggle::Of(RunningRound()), nullptr);
    EXPECT_EQ(dynamic_cast<CRoundParticleWorld*>(&effects->Particles().World()), nullptr) << "nor after the round";
    effects.reset();
}

TEST(GolfTask, DrawsLeanWhileThePlayerAddressesTheBall)
{
    RoundRig rig;
    // The state is written straight into the document, without the rule's SetState, so the frame
    // has to work out the lean drawing from the document alone.
    rig.Document().stateBits = RS_AIM;
    rig.Frame();
    EXPECT_FALSE(GetAppState().swingDrawing);
    rig.Document().stateBits = RS_ADDRESS;
    rig.Frame();
    EXPECT_TRUE(GetAppState().swingDrawing) << "the swing waits for it";
}

/// The application's world as the tasks see it, of one colour, and left out while the round draws lean.
class PlainWorld : public ITaskScene {
public:
    static constexpr uint32_t kColour = 0xFF336699;

    // Stays installed for exactly its own lifetime. Declare it after the rig, so that it is taken
    // out again before the rig goes.
    PlainWorld() { InstallTaskScene(this); }
    ~PlainWorld() override { InstallTaskScene(nullptr); }

    void RenderWorld(VRenderView& view) override { VDrawRect(view, {0, 0, view.Width(), view.Height()}, 0, kColour); }
    bool IsSwingViewOn() const override { return IsSwingDrawing(RunningRound()); }
};

TEST(GolfTask, TheSwingShowsTheWorldOfTheAddressUnderItsHud)
{
    // Real video is needed because the test reads pixels back.
    RoundRig rig(2, GameMode::Stroke, 0, RigVideo::Real);
    const PlainWorld world;
    // Frames as the application begins them, but on a screen wiped in between: only a kept world can show.
    const auto frame = [&](uint32_t state) {
        rig.Document().stateBits = state;
        // Each call closes the frame before it and leaves its own open for Pixel to read.
        // BeginFrame clears depth but not colour, so whatever the round does not draw stays the
        // black of the wipe.
        rig.View().EndFrame();
        rig.Video().Clear(kBlack, VClear::Colour);
        rig.View().BeginFrame(0, FrameStart::kBeginScene | FrameStart::kClearDepth);
        rig.Task().Render();
    };
    frame(RS_AIM);
    // Proves first that an ordinary frame draws the world; without that, the last check would say
    // nothing. The mask drops the alpha byte from 0xFF336699.
    ASSERT_EQ(rig.Pixel(400, 300), PlainWorld::kColour & kRgbMask);
    frame(RS_ADDRESS);
    ASSERT_TRUE(IsSwingDrawing(RunningRound()));
    // The screen is wiped before every one of these frames, so the kept world has to be put back
    // each time, and across the change from address to swing too.
    for (const uint32_t state : {RS_ADDRESS, RS_SWING, RS_SWING})
        frame(state);
    EXPECT_EQ(rig.Pixel(400, 300), PlainWorld::kColour & kRgbMask) << "the swing's HUD stands on the address's world";
}

TEST(GolfTask, TheOwnChatBanEndsAfterAMinuteOfSilence)
{
    RoundRig rig;
    uint8_t& mark = rig.Document().players[0].chatBlocked;
    mark = 1;
    rig.TakeSent();
    // 50 seconds are still inside the minute; the 15 that follow make 65 and pass it.
    rig.Wait(50.0f);
    EXPECT_EQ(mark, 1);
    rig.Wait(15.0f);
    EXPECT_EQ(mark, 0);
    EXPECT_THAT(rig.TakeSent(), Contains(SentPacket(ToGame::ChatBan, {0})));
}

TEST(GolfTask, ShowsHowFarTheOtherPlayersOfTheListHaveLoaded)
{
    RoundRig rig(3);
    // The last byte counts tenths: 7 is shown as 70%, and 10 as having loaded.
    rig.Feed(RoundPacket(FromGame::PeerLoading, U32{RoundRig::kGuest}, 7));
    rig.Feed(RoundPacket(FromGame::PeerLoading, U32{RoundRig::kGuest + 1}, 10));
    rig.Feed(RoundPacket(FromGame::PeerLoading, U32{RoundRig::kOwnUser}, 3)); // our own echo
    rig.Feed(RoundPacket(FromGame::PeerLoading, U32{99}, 5));                 // nobody of the room

    EXPECT_THAT(rig.Task().PeerLoadingLines(), ElementsAre("Bruno is loading: 70%.", "Carmen has loaded."));
    // The own echo and the unknown user leave no entry at all, not merely no line.
    EXPECT_EQ(rig.Task().PeerLoading().size(), 2u);
}

TEST(GolfTask, TheEndOfTheRoundGoesBackToTheLobbyAtOnce)
{
    RoundRig rig;
    EXPECT_TRUE(rig.Feed(RoundPacket(FromGame::RoomLeft)));
    EXPECT_TRUE(rig.IsSwitchPending());
    EXPECT_TRUE(rig.Game().aftermath.showResults) << "the lobby has the results still to show";
    EXPECT_EQ(rig.Game().user.roomNumber, kNoRoom);
}

TEST(GolfTask, AKickLeavesBelowATenthOfASecondAndPaysTheZelOfAnUnsteadyLink)
{
    RoundRig rig;
    rig.Document().players[0].roundZel.Set(300);
    const uint32_t zel = rig.Game().user.stats.zel;
    rig.TakeSent();
    rig.Feed(RoundPacket(FromGame::Banished, U16{1}));
    EXPECT_EQ(rig.Task().LeaveCountdown(), 5.0f);

    // 5 - 4.88 leaves 0.12 seconds, still above the limit; another 0.04 leaves 0.08 and the task
    // switches.
    rig.Wait(4.88f);
    EXPECT_FALSE(rig.IsSwitchPending()) << "the countdown runs to below 0.1 seconds";
    rig.Wait(0.04f);
    EXPECT_TRUE(rig.IsSwitchPending());
    EXPECT_EQ(rig.Game().user.stats.zel, zel + 300);
    // The amount goes out as eight bytes, lowest first: 300 is 1 * 256 + 44, hence 44, 1 and six
    // zeros.
    EXPECT_THAT(rig.TakeSent(), Contains(SentPacket(ToGame::ClaimPendingZel, {44, 1, 0, 0, 0, 0, 0, 0})));
}

TEST(GolfTask, TheTopUpPageHoldsTheRoundsFramesWhileItIsOpen)
{
    // Stands in for the system's browser: it reports the page as opened and opens nothing.
    struct NoBrowser : IWebPopupHost {
        bool OpenUrl(std::string_view) override { return true; }
        void SendClosed() override {}
    } browser;
    RoundRig rig;
    CWebBrowserHost page(&rig.Options(), &rig.Input(), &browser);
    rig.Feed(RoundPacket(FromGame::Banished, U16{2}));
    page.Open("http://127.0.0.1:1/top-up");
    // Longer than the whole countdown of 5 seconds, so a countdown that ran on behind the page
    // would have switched by now.
    rig.Wait(6.0f);
    EXPECT_EQ(rig.Task().LeaveCountdown(), 5.0f) << "the kick's countdown waits for the page";
    EXPECT_FALSE(rig.IsSwitchPending());
    page.Close();
    // The full 5 seconds are waited again because none of them passed while the page was open.
    rig.Wait(5.0f);
    EXPECT_TRUE(rig.IsSwitchPending());
}

TEST(GolfTask, AKickForAnotherReasonPaysNothing)
{
    RoundRig rig;
    rig.Document().players[0].roundZel.Set(300);
    const uint32_t zel = rig.Game().user.stats.zel;
    rig.TakeSent();
    rig.Feed(RoundPacket(FromGame::Banished, U16{2}));
    rig.Wait(5.0f);
    EXPECT_TRUE(rig.IsSwitchPending());
    EXPECT_EQ(rig.Game().user.stats.zel, zel);
    // Matches on the packet's id alone, so a claim with any payload would fail the test.
    EXPECT_THAT(rig.TakeSent(), testing::Not(Contains(testing::Field(&SentPacket::id, 136))));
}

} // namespace
