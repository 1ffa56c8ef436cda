#include "devkit/formats/dds_writer.h"
#include "engine/core/fonts/glyph_font.h"
#include "engine/core/images/image_writers.h"
#include "platform/game_lock.h"
#include "platform/keys.h"
#include "support/content/test_content.h"
#include "support/lobby/lobby_rig.h"
#include "task/task.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "title/title_blink.h"
#include "title/title_main.h"
#include "title/title_task.h"
#include "ui/render/renderer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

constexpr uint32_t kPictureBlue = 0xFF2040C0;
constexpr uint32_t kSpriteGreen = 0xFF00FF00;

/// Lends the UI's font as the chat line's, which draws the prompt.
class FontHost : public IAppHost {
public:
    VFontBase* GetConsoleFont() const override { return font; }
    VFontBase* font = nullptr;
};

struct TitleScreen : testing::Test {
    void SetUp() override
    {
        host.font = rig.Manager().GetRenderer().GetFont();
        GetAppState().host = &host;
        rig.Folder().Write("title_screen0.jpg", EncodeJpeg(SolidImage(64, 48, kPictureBlue), 95));
        rig.Folder().Write("[press-start.dds", EncodeDds(SolidImage(256, 32, kSpriteGreen)));
        CTaskManager::Instance().RequestSwitch(kTitleTask, kTitleDocument);
        FrameUntil([this] { return TitleIsRunning(); });
        const CTask* task = CTaskManager::Instance().GetCurrentTask();
        ASSERT_TRUE(TitleIsRunning()) << (task ? task->GetClassInfo().name : "no task") << " "
                                      << (task && task->IsStarted()) << CTaskManager::Instance().IsFading();
        rig.Settle();
    }

    /// As the application runs one: under the game lock, and a switch that was asked for happens first.
    void Frame()
    {
        const GameLock lock;
        CTaskManager::Instance().ProcessSwitch();
        rig.Frame();
    }

    /// Frames through a switch until `done`. The new task loads on a thread of its own, which a busy machine may hold
    /// up for any number of frames, and it becomes the current task only after the old one has faded out: so the wait
    /// is measured in real time, with a bound that only a fault reaches.
    template <class Done>
    void FrameUntil(Done done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        do
            Frame();
        while (!done() && std::chrono::steady_clock::now() < deadline);
    }

    bool TitleIsRunning() const
    {
        const CTask* task = CTaskManager::Instance().GetCurrentTask();
        return task && task->GetClassInfo().name == std::string_view(kTitleTask) && task->IsStarted() &&
               !CTaskManager::Instance().IsFading();
    }

    CTitleMain& Title() { return *ObjectCast<CTitleMain>(CTaskManager::Instance().GetCurrentTask()->GetMain()); }

    /// Red prompt pixels left of the sprite's right half, where the text stands.
    bool HasPromptText()
    {
        for (int y = 505; y < 530; ++y)
            for (int x = 540; x < 700; ++x)
                if ((rig.Pixel(x, y) & 0xFFFFFF) == 0xFF0000)
                    return true;
        return false;
    }

    /// Somewhere in the sprite's rectangle, right of the prompt's text.
    uint32_t SpritePixel() { return rig.Pixel(800 * 65 / 100 + 240, 600 * 85 / 100 + 36) | 0xFF000000; }

    void TearDown() override { GetAppState().host = nullptr; }

    LobbyRig rig{RigVideo::Real};
    FontHost host;
};

TEST_F(TitleScreen, ShowsThePictureAndABlinkingPrompt)
{
    EXPECT_TRUE(ObjectCast<CTitleDoc>(CTaskManager::Instance().GetCurrentTask()->GetDocument()));
    EXPECT_NEAR(static_cast<int>(rig.Pixel(40, 40) & 0xFF), kPictureBlue & 0xFF, 8) << "the picture fills the screen";
    EXPECT_NEAR(static_cast<int>(rig.Pixel(760, 20) >> 8 & 0xFF), kPictureBlue >> 8 & 0xFF, 8);

    // Wait for the fully shown phase, then for the middle of the fading one.
    for (int frame = 0; frame < 200 && !CTitleMain::Blink().shown; ++frame)
        Frame();
    ASSERT_TRUE(CTitleMain::Blink().shown);
    Frame();
    EXPECT_EQ(Title().GetPromptColour(), 0xFFFFFFFFu);
    EXPECT_EQ(SpritePixel(), kSpriteGreen);
    EXPECT_TRUE(HasPromptText());
    rig.SavePng(::testing::TempDir() + "title_shown.png");

    for (int frame = 0; frame < 200 && CTitleMain::Blink().shown; ++frame)
        Frame();
    ASSERT_FALSE(CTitleMain::Blink().shown);
    rig.Wait(0.24f);
    const uint32_t alpha = Title().GetPromptColour() >> 24;
    EXPECT_LT(alpha, 20u);
    const uint32_t faded = SpritePixel();
    EXPECT_NEAR(static_cast<int>(faded >> 8 & 0xFF), kPictureBlue >> 8 & 0xFF, 12)
        << "the green sprite has nearly gone";
    EXPECT_NEAR(static_cast<int>(faded & 0xFF), kPictureBlue & 0xFF, 12) << "and the picture shows through";
    rig.SavePng(::testing::TempDir() + "title_fading.png");
}

TEST_F(TitleScreen, TheSpaceBarLeadsToTheLoginPage)
{
    EXPECT_FALSE(Title().IsPressed());
    // The rig's lobby gave the chat line the keyboard; at start-up nothing has.
    rig.Input().SetChatMode(false);
    rig.PressKey(Key::kSpace);
    rig.Frame();
    EXPECT_TRUE(Title().IsPressed());
    EXPECT_TRUE(CTaskManager::Instance().IsSwitchPending());
    rig.ReleaseKey(Key::kSpace);

    FrameUntil([] { return IsPageShown(Page::kLogin); });
    EXPECT_EQ(std::string_view(CTaskManager::Instance().GetCurrentTask()->GetClassInfo().name), kLobbyTask);
    EXPECT_TRUE(IsPageShown(Page::kLogin));
    rig.Settle();
    rig.SavePng(::testing::TempDir() + "title_to_login.png");
}

} // namespace
