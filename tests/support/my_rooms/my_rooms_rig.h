// The real my-room task on the sample content, with an account that owns a few things of every kind, worked by mouse
// and keyboard. The test plays the server: it looks at what the client sends and feeds replies in.
#pragma once

#include "gamedata/game_info.h"
#include "myroom/myroom_main.h"
#include "net/packet_writer.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

class MyRoomsRig : public UiRig {
public:
    explicit MyRoomsRig(RigVideo video = VideoForKeptPictures());
    ~MyRoomsRig() override;

    CGameInfo& Game();
    CMyRoomMain& Main();

    /// Shows the room and settles.
    void ShowRoom(std::string_view room);
    /// Gives the main actor a message, as the task does with a reply.
    void Tell(const ActorMessage& message);
    /// What the client has sent since this was last asked.
    Sent TakeSent();
    /// The row of the room's list, by its place from 0, where the pointer must go to hit `offset` in it.
    Vec2 RowPoint(std::string_view list, size_t row, Vec2 offset) const;

    /// Hands the packet to the task, and tells whether that took it. No frame runs.
    bool Receive(const CPacketWriter& packet);
    /// Another task has been asked for.
    bool IsLeaving() const;
    /// The open form of that name, or null.
    FrForm* FindForm(std::string_view name);

protected:
    void UpdateScene(float seconds) override;
    void DrawScene() override;

private:
    /// Waits, without the game lock, until no worker has a job: the preview a frame asked for is built before the
    /// next, whatever the machine's load.
    static void AwaitWorkers();

    struct Services;
    std::unique_ptr<Services> m_services;
};

// The account's things, in the sample tables.
inline constexpr ItemTypeId kRigBall = MakeItemId(ItemType::Ball, 1);
inline constexpr ItemTypeId kRigPotion = MakeItemId(ItemType::Item, 0);
inline constexpr ItemTypeId kRigTee = MakeItemId(ItemType::Item, 1);
