// A round of the sample content as a room's start leaves it: the players of the room, its rules, and the golf task
// switched in and started. The test plays the server: it feeds packets in and looks at those that the client sends.
#pragma once

#include "gamedata/game_info.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "round/rules/golf_doc.h"
#include "round/rules/golf_task.h"
#include "support/packets/packet_fields.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

#include <memory>

/// The id and the payload as the task gets them.
Bytes RoundPacket(FromGame id, const auto&... fields)
{
    ByteWriter out;
    out.WriteU8(static_cast<uint8_t>(id));
    (AppendField(out, fields), ...);
    return out.Take();
}

class RoundRig : public UiRig {
public:
    static constexpr UserNumber kOwnUser = 7;
    static constexpr UserNumber kGuest = kOwnUser + 1;

    /// The own user ("Alice") is the first player and master; the others ("Bruno", "Carmen", ...) follow with their
    /// numbers. The round has started: three holes of the course, or the lessons' one. Nothing is drawn unless the
    /// real device is asked for.
    /// The round's task runs its effects on `effects`, none without.
    explicit RoundRig(size_t players = 2, GameMode mode = GameMode::Stroke, uint8_t course = 0,
                      RigVideo video = RigVideo::DrawsNothing, CFxManager* effects = nullptr);
    ~RoundRig() override;

    CGameInfo& Game();
    CGolfTask& Task();
    /// Releases the golf task, as a switch away from it does.
    void EndRound();
    /// The golf task is still the current one, with no switch pending.
    bool HasRound() const;
    CGolfDoc& Document();

    /// Hands the task a packet that begins with its id, as the application does once the task has started.
    bool Feed(const Bytes& packet);
    bool IsSwitchPending() const;

    /// What the client has sent on the game link since this was last asked.
    std::vector<SentPacket> TakeSent();

    /// Everything that the round's packets may write in the document and the game state, for comparing.
    Bytes Snapshot();

private:
    struct Services;

    void UpdateScene(float seconds) override;
    void DrawScene() override;

    std::unique_ptr<Services> m_services;
};
