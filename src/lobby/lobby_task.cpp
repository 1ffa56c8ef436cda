/*
 * Starts the lobby's actor, loads the layout with its wallpaper, and passes on frames and packets,
 * with the UI taking its turn before the base class in both Update and Render.
 */
#include "lobby/lobby_task.h"

#include "base/object_factory.h"
#include "gamedata/game_info.h"
#include "lobby/core/wallpaper.h"
#include "lobby/packets/handlers.h"
#include "net/packet_reader.h"
#include "task/messages/lobby_messages.h"
#include "ui/desktop.h"
#include "ui/ui.h"

REGISTER_CLASS(CLobbyTask);

void CLobbyTask::OnCreate()
{
    SetMain(CreateActor("CLobbyMain", kLobbyActor));
}

void CLobbyTask::Load()
{
    // A stored server name means that a server has already been chosen: the channel wallpaper and
    // its tint are used then, the island wallpaper otherwise.
    const bool returning = !Game().lobby.currentServer.name.Empty();
    const Wallpaper& wallpaper = returning ? kChannelWallpaper : kIslandWallpaper;

    SetShowLoading(false);
    SetShowTips(false);
    SetLoadingImage(wallpaper.image);

    GetUI()->LoadLayout(kLobbyLayoutFile, true, wallpaper.image);
    if (returning)
        GetUI()->GetDesktop()->SetWallpaperColor(wallpaper.tint);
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
        handler(Game(), packet);
    return handler != nullptr;
}
