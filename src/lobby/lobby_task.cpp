#include "lobby/lobby_task.h"

#include "base/object_factory.h"
#include "gamedata/lobby/lobby_messages.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/packets/handlers.h"
#include "net/packet_reader.h"
#include "ui/desktop.h"
#include "ui/ui.h"

REGISTER_CLASS(CLobbyTask);

namespace {

constexpr std::string_view kFirstWallpaper = "wallpaper11.jpg";
/// Once a game server has been chosen.
constexpr std::string_view kReturnWallpaper = "wallpaper10.jpg";
constexpr uint32_t kReturnDesktopColour = 0xFF497AB7;

} // namespace

void CLobbyTask::OnCreate()
{
    SetMain(CreateActor("CLobbyMain", kLobbyActor));
}

void CLobbyTask::Load()
{
    const bool returning = !LobbyCurrentServer.name.Empty();
    const std::string_view wallpaper = returning ? kReturnWallpaper : kFirstWallpaper;

    SetShowLoading(false);
    SetShowTips(false);
    SetLoadingImage(wallpaper);

    GetUI()->LoadLayout("lobby.xml", true, wallpaper);
    if (returning)
        GetUI()->GetDesktop()->SetWallpaperColor(kReturnDesktopColour);
    CTask::Load();
}

void CLobbyTask::Update(float seconds)
{
    GetUI()->Update(seconds);
    CTask::Update(seconds);
}

void CLobbyTask::Render()
{
    GetUI()->Draw(true);
    CTask::Render();
}

bool CLobbyTask::OnPacket(CPacketReader& packet)
{
    const PacketHandler handler = FindLobbyHandler(packet.ReadU8());
    if (handler)
        handler(packet);
    return handler != nullptr;
}
