/*
 * Runs the title screen from loading its images to the jump into the lobby. OnLoad makes the
 * picture and the sprite, and OnStart starts the music and clears the pressed flag. Update polls
 * the key and computes the sprite's colour, which Render then uses. A press only requests the task
 * switch, so Update and Render may still run before it happens, with m_pressed keeping the sprite
 * hidden.
 */
#include "title/title_main.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/sound/wave_sound_table.h"
#include "base/encoding.h"
#include "community/chat/chat_input.h"
#include "engine/core/fonts/font_base.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "gamedata/lobby/page_names.h"
#include "platform/clock.h"
#include "task/actor_registry.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "task/typed_messages.h"
#include "title/title_blink.h"
#include "ui/render/screen_overlay.h"

REGISTER_ACTOR(CTitleMain);

namespace {

constexpr std::string_view kPicture = "title_screen0.jpg";
constexpr std::string_view kPromptImage = "[press-start.dds";
constexpr std::string_view kTitleMusic = "title.mp3";
constexpr std::string_view kLobbyMusic = "menu5.mp3";
constexpr std::string_view kStartSound = "shot_best_timing";
constexpr float kStartSoundVolume = 0.5f;
constexpr float kStartSoundRange = 200;

constexpr float kPromptLeft = 0.65f;
constexpr float kPromptTop = 0.85f;
constexpr Rect kWholeImage = {0, 0, 1, 1};
constexpr float kSpriteWidth = 256;
constexpr float kSpriteHeight = 32;
constexpr float kSpriteDrop = 20;
constexpr float kTextIndent = 20;
constexpr uint32_t kShadowColour = 0xFF000000;
constexpr uint32_t kPromptTextColour = 0xFFFF0000;

const char* PromptText()
{
    return "스페이스바를 누르세요"_ko;
}

} // namespace

CTitleMain::CTitleMain() = default;

CTitleMain::~CTitleMain() = default;

TitleBlink& CTitleMain::Blink()
{
    // Built on the first call and shared by later actors, so a new title screen may begin in
    // mid-phase. After a long gap the first Step changes the phase just once.
    static TitleBlink blink;
    return blink;
}

void CTitleMain::OnInit()
{
    m_picture.reset();
    m_sprite.reset();
}

void CTitleMain::OnLoad()
{
    m_picture = std::make_unique<CScreenOverlay>(kPicture, VImageLayerMode::Backdrop);
    m_sprite = Resources().CreateSprite(kPromptImage);
}

void CTitleMain::OnStart(CTask&)
{
    if (CWaveSoundTable* sounds = Services().sounds)
        sounds->PlayMusic(kTitleMusic, true, true);
    // Without this, an actor started again after a press would keep its sprite hidden.
    m_pressed = false;
}

void CTitleMain::Update(float)
{
    const uint32_t now = Clock::NowMs();
    // A second press before the switch repeats all of it; the task manager ignores the second request.
    if (const CInputMap* input = Services().input; input && input->IsPressed("스페이스바"_ko))
        LeaveForLogin();
    m_promptColour = Blink().Step(now);
}

// The switch is requested before the page message is posted to the lobby's actor. Sound is handled
// separately, so a missing task manager or sound table stops only its own half.
void CTitleMain::LeaveForLogin()
{
    if (CTaskManager* tasks = CTaskManager::Find()) {
        tasks->RequestSwitch(kLobbyTask);
        tasks->PostMessage(kLobbyActor, MakeMessage<LM_SHOW_PAGE>(Page::kLogin));
    }
    if (CWaveSoundTable* sounds = Services().sounds) {
        sounds->PlayAt(kStartSound, nullptr, kSoundOnce, {}, {}, kStartSoundVolume, kStartSoundRange);
        sounds->PlayMusic(kLobbyMusic, false, false);
    }
    m_pressed = true;
}

void CTitleMain::Render()
{
    VRenderView* view = GetAppState().mainView;
    if (!view)
        return;
    if (m_picture)
        m_picture->Draw(kWhite);

    // The place scales with the view, but the offsets and the sprite's size are fixed pixels. In a
    // 1000 x 800 view the text starts at (670, 680) and the sprite at (650, 700).
    const float x = view->Width() * kPromptLeft;
    const float y = view->Height() * kPromptTop;
    if (m_sprite && !m_pressed)
        m_sprite->Draw(*view, kWholeImage, {x, y + kSpriteDrop, kSpriteWidth, kSpriteHeight}, TitleFlags::kPromptSprite,
                       m_promptColour);

    if (VFontBase* font = GetAppHost().GetConsoleFont()) {
        const std::string_view prompt = GetLocalText(std::string_view(PromptText()));
        // The black copy goes first, one pixel right and down, so that the red text lies over its
        // own shadow.
        font->DrawText(*view, x + kTextIndent + 1, y + 1, prompt, 0, kShadowColour);
        font->DrawText(*view, x + kTextIndent, y, prompt, 0, kPromptTextColour);
        font->Flush(*view);
    }

    if (CChatInput* chat = Services().chat; chat && !chat->IsFrameHidden()) {
        chat->CheckIdle();
        chat->DrawFrame();
    }
}

void CTitleMain::OnRelease()
{
    m_picture.reset();
    m_sprite.reset();
}
