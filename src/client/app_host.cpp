/*
 * Answers calls from the layers below by looking up the manager or round object that lives at that
 * moment and passing the call on. Nothing found this way is kept between calls; the only stored
 * state is the game pointer, which its owner sets and must reset to null before the game state
 * goes. Where a lookup is checked and finds nothing, the call does nothing or gives an empty or
 * null answer.
 */
#include "client/app_host.h"

#include "app/input/input_map.h"
#include "app/options/options.h"
#include "app/pointer/mouse_cursor.h"
#include "app/sound/wave_sound_table.h"
#include "community/user_info/user_info_manager.h"
#include "engine/core/fonts/glyph_font.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "particles/fx_manager.h"
#include "round/scene/shadow_manager.h"
#include "round/scene/world_scene.h"
#include "round/shot/render_toggle.h"
#include "round/widgets/running_round.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/text_input/edit_buffer.h"
#include "ui/ui.h"

void AppHost::ResetInputState()
{
    // Each manager is looked up with Find, not Instance, which asserts that it exists. One that is
    // missing is skipped and the rest are still reset.
    if (CInputMap* input = CInputMap::Find()) {
        input->UnlockAll();
        input->UnlockMouse();
    }
    if (CWaveSoundTable* sounds = CWaveSoundTable::Find())
        sounds->StopAll();
    if (CFxManager* effects = CFxManager::Find())
        effects->Clear(/*transientOnly=*/false);
    if (CUserInfoManager* userInfo = CUserInfoManager::Find())
        userInfo->Close();
    if (CMouseCursor* pointer = CMouseCursor::Find())
        pointer->SetScreenMode(PointerMode::Plain);
    if (COptions* options = COptions::Find())
        options->ApplySafeVideoMode();
}

void AppHost::OnSafeVideoMode()
{
    // The shadows belong to the running round, so they are reached through it and not through a
    // process-wide lookup.
    if (CShadowManager* shadows = CShadowManager::Of(RunningRound()))
        shadows->Clear();
}

std::string AppHost::GetOwnUserId() const
{
    return m_game ? m_game->user.info.loginName.Str() : std::string();
}

std::optional<std::string_view> AppHost::CrashUserId() const
{
    if (!m_game)
        return std::nullopt;
    const UserName& user = m_game->user.info.loginName;
    // A name that fills its whole array leaves no byte for a terminator; it is not reported,
    // whereas GetOwnUserId has no such check.
    if (user.View().size() == user.bytes.size())
        return std::nullopt;
    return user.View();
}

bool AppHost::IsGameLinkUp() const
{
    return IsLinkUp(Link::Game);
}

bool AppHost::IsInRound() const
{
    return IsCurrentTask(kGolfTask);
}

void AppHost::DrawPointerTip(float x, float y)
{
    if (const FrManager* ui = GetUIManager())
        ui->GetRenderer().DrawImageAt(ui->GetImage("NEW_ICON", "mouse_right_button"), {x, y});
}

VFontBase* AppHost::GetConsoleFont() const
{
    // Null without an edit buffer, so the caller must be ready to have no font.
    return GetEditBuffer() ? GetEditBuffer()->GetFont() : nullptr;
}

void AppHost::UpdateWorld(float seconds)
{
    if (CWorldScene* scene = CWorldScene::Of(RunningRound()))
        scene->Update(seconds);
}

void AppHost::RenderWorld(VRenderView& view)
{
    if (CWorldScene* scene = CWorldScene::Of(RunningRound()))
        scene->Render(view);
}

bool AppHost::IsSwingViewOn() const
{
    return IsSwingDrawing(RunningRound());
}

void AppHost::EndSwingView()
{
    // With no toggle there is nothing to switch off, so a task may call this whether or not the
    // view was on.
    if (CRenderToggle* toggle = CRenderToggle::Of(RunningRound()))
        toggle->Disable();
}

void AppHost::OnActorsDeleted()
{
    // Only the listeners are cleared here; ResetInputState is what clears the effects themselves.
    if (CFxManager* effects = CFxManager::Find())
        effects->ClearListeners();
}
