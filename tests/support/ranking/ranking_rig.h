// The real ranking task on the sample content, worked by mouse and keyboard. The test plays both servers: it feeds
// pages in and looks at the requests that the client sends.
//
//     RankingRig rig;
//     rig.Open("RANK");
//     rig.Receive(UserPage(...));
//     rig.SavePng("rank.png");
#pragma once

#include "gamedata/game_info.h"
#include "gamedata/records/rank_records.h"
#include "net/packet_reader.h"
#include "net/packet_writer.h"
#include "ranking/ranking_main.h"
#include "support/packets/sent_packet.h"
#include "support/ui/ui_rig.h"

class RankingRig : public UiRig {
public:
    static constexpr std::string_view kOwnNickname = "Alice";
    static constexpr uint32_t kOwnSchool = 300002;

    /// Alice is in a channel; the links to the game and ranking servers are up. No page is shown yet.
    explicit RankingRig(RigVideo video = VideoForKeptPictures());
    ~RankingRig() override;

    CGameInfo& Game();

    CRankingMain& Main();

    /// Shows a page as the lobby's switch does, settles, and forgets the page's first request.
    void Open(std::string_view page);

    // The servers' side

    /// Hands the packet to the task, as if it came on that link, and tells whether that took it. No frame runs.
    bool Receive(const CPacketWriter& packet, Link link = Link::Ranking);
    /// A page as the ranking server sends it.
    bool ReceiveUsers(const RankUserPagePacket& page);
    bool ReceiveSchools(const RankSchoolPagePacket& page);
    /// What the client has sent since this was last asked; runs a frame.
    Sent TakeSent();
    /// The request of that kind among those, read back; fails the test unless there is exactly one.
    RankUserRequestPacket TakeUserRequest();
    RankSchoolRequestPacket TakeSchoolRequest();

    // What the player sees

    /// The message of the topmost notice, which is closed by this; empty without one.
    std::string TakeNotice();
    /// The first line of an edit.
    std::string LineOf(std::string_view editPath);
    /// Whether the task has asked to go back to the lobby.
    bool IsLeaving() const;
    std::vector<std::string> MissingContent() const;

protected:
    void UpdateScene(float seconds) override;
    void DrawScene() override;

private:
    struct Services;

    std::unique_ptr<Services> m_services;
};

/// A page of `rows` users from `firstRank` on, in a category; each row's nickname is "Player" and its rank.
RankUserPagePacket UsersPage(uint8_t category, uint32_t firstRank, size_t rows, uint8_t status = 0);
/// A page of schools, their ids those of the sample "school.txt" in turn.
RankSchoolPagePacket SchoolsPage(uint8_t category, size_t rows, uint8_t status = 0);
