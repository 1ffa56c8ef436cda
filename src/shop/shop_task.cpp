/*
 * Runs the shop as a task: it creates the main actor, loads the layout over a wallpaper, and
 * updates and draws the UI ahead of the base task.
 */
#include "shop/shop_task.h"

#include "base/object_factory.h"
#include "net/packet_reader.h"
#include "shop/shop_packets.h"
#include "task/messages/actor_messages.h"
#include "ui/desktop.h"
#include "ui/ui.h"

REGISTER_CLASS(CShopTask);

namespace {

constexpr const char* kWallpaper = "wallpaper10.jpg";
constexpr uint32_t kDesktopColour = 0xff497ab7;

} // namespace

void CShopTask::OnCreate()
{
    SetMain(CreateActor("CShopMain", kShopActor));
}

void CShopTask::Load()
{
    SetShowLoading(false);
    SetShowTips(false);
    SetLoadingImage(kWallpaper);
    GetUI()->LoadLayout("shop.xml", true, kWallpaper);
    GetUI()->GetDesktop()->SetWallpaperColor(kDesktopColour);
    CTask::Load();
}

void CShopTask::Update(float seconds)
{
    GetUI()->Update(seconds);
    CTask::Update(seconds);
}

void CShopTask::Render()
{
    GetUI()->Draw(true);
    CTask::Render();
}

bool CShopTask::OnPacket(CPacketReader& packet)
{
    // Reading the id moves the packet on, so the handler starts right behind it. With no handler,
    // that byte has still been read when this returns false.
    const ShopPacketHandler handler = FindShopHandler(packet.ReadU8());
    if (handler)
        handler(Game(), packet);
    return handler != nullptr;
}
