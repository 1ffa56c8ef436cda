/*
 * Runs the my room screen as a task: it creates the actor, loads the layout, and drives the UI and
 * then the base task in each update and draw. Server replies are decoded by HandleMyRoomReply,
 * which hands its messages to the actor.
 */
#include "myroom/myroom_task.h"

#include "base/object_factory.h"
#include "myroom/packets/replies.h"
#include "net/packet_reader.h"
#include "task/messages/actor_messages.h"
#include "ui/desktop.h"
#include "ui/ui.h"

REGISTER_CLASS(CMyRoomTask);

namespace {

constexpr std::string_view kWallpaper = "wallpaper10.jpg";
constexpr uint32_t kDesktopColour = 0xff4a897e;

} // namespace

void CMyRoomTask::OnCreate()
{
    SetMain(CreateActor("CMyRoomMain", kMyRoomActor));
}

void CMyRoomTask::Load()
{
    SetShowLoading(false);
    SetShowTips(false);
    SetLoadingImage(kWallpaper);
    FrUI* ui = GetUI();
    ui->LoadLayout("myroom.xml", true, kWallpaper);
    ui->GetDesktop()->SetWallpaperColor(kDesktopColour);
    CTask::Load();
}

void CMyRoomTask::Update(float seconds)
{
    GetUI()->Update(seconds);
    CTask::Update(seconds);
}

void CMyRoomTask::Render()
{
    GetUI()->Draw(true);
    CTask::Render();
}

bool CMyRoomTask::OnPacket(CPacketReader& packet)
{
    IActor* room = FindActor(kMyRoomActor);
    // The first byte is read here as the reply's code. Without the actor the reply is still
    // handled, and only its messages are dropped.
    return HandleMyRoomReply(Game(), packet.ReadU8(), packet, [room](const ActorMessage& message) {
        if (room)
            room->OnMessage(message);
    });
}
