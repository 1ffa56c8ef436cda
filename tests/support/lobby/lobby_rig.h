// The real lobby task on the sample content, worked by mouse and keyboard. The test plays the server: it feeds packets
// in and looks at those that the client sends.
//
//     LobbyRig rig;
//     rig.EnterChannel();
//     rig.Click("quickstart");
//     EXPECT_EQ(rig.TakeSent(), (Sent{{ToGame::JoinRoom, {255, 0, 0}}}));
//     rig.SavePng("room_list.png");
#pragma once

#include "gamedata/game_info.h"
#include "gamedata/lobby/lobby_state.h"
#include "lobby/core/lobby_calls.h"
#include "lobby/core/shown_page.h"
#include "lobby/lobby_main.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

#include <iosfwd>

class LobbyRig : public UiRig {
public:
    static constexpr UserNumber kOwnUser = 7;

    /// The task has started and shows no page yet. The links to the game and log-in servers are up.
    explicit LobbyRig(RigVideo video = VideoForKeptPictures());
    ~LobbyRig() override;

    CLobbyMain& Lobby();
    CGameInfo& Game();
    const CGameInfo& Game() const;

    /// Leaves the version where the updater does. The rig starts with the client's own.
    void InstallVersion(std::string_view version);

    /// Shows a page and settles.
    void ShowPage(std::string_view page);

    // Short cuts to a place. The last two log in unless the test has, and forget what was sent.

    /// Fills the game state as a log-in does: "Alice" on "Sunny Bay", who owns every character, caddie, club set and
    /// ball. Shows no page.
    void LogIn();
    /// Shows the room list of an empty channel.
    void EnterChannel(uint32_t channelFlags = LobbyChannelEntry::kOrdinary);
    /// Shows the game room with that many players, whose user numbers count up from `kOwnUser`. The own user is master.
    void EnterRoom(size_t players = 1, GameMode mode = GameMode::Stroke);

    // The server's side

    /// Hands the packet to the task, and tells whether that took it. No frame runs.
    bool Receive(const CPacketWriter& packet);
    bool Receive(CPacketReader packet);
    /// What the client has sent since this was last asked.
    Sent TakeSent();

    // What the player sees

    /// The lines of an edit without their colour codes, joined by blanks.
    std::string TextOf(std::string_view editPath);
    /// The message of the topmost notice, which is closed by this; empty without one.
    std::string TakeNotice();
    /// Files and translations that were asked for in vain.
    std::vector<std::string> MissingContent() const;

private:
    struct Services;

    void UpdateScene(float seconds) override;
    void DrawScene() override;

    std::unique_ptr<Services> m_services;
};
