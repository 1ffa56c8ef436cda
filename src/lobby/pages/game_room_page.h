// The room in which players choose a course and their equipment, and get ready for a round. The page itself deals with
// who leads the room and who is ready; its three panels show the players, the course and the equipment.
#pragma once

#include "lobby/pages/game_room/course_panel.h"
#include "lobby/pages/game_room/equipment_panel.h"
#include "lobby/pages/game_room/guild_header.h"
#include "lobby/pages/game_room/player_panel.h"
#include "lobby/pages/game_room/ranking_lists.h"
#include "lobby/pages/game_room/round_results.h"
#include "lobby/pages/game_room/start_hint.h"
#include "lobby/pages/game_room/user_list_panel.h"

class FrNewRecordDlg;

class GameRoomPage : public LobbyPiece {
public:
    explicit GameRoomPage(CLobbyMain& lobby);

    /// The master starts the round; anybody else gets ready, or stops being so.
    void PressStart();

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    RoomStatus& Status() { return m_main.Room(); }
    auto Panels()
    {
        return std::to_array<LobbyPiece*>(
            {&m_players, &m_course, &m_equipment, &m_results, &m_hint, &m_userList, &m_guildHeader, &m_rankings});
    }

    void Reset();
    void StartRound();
    void ToggleReady();
    void Leave();

    void PromptForReady();
    void CheckMaster();
    void ChangeReady(UserNumber user, bool ready);
    void Lock(bool locked);

    /// Works out whether the master may start.
    void UpdateReadyState(bool isMaster);
    void UpdateRoomControls(bool isMaster);
    void UpdateStartAndLeave(bool isMaster);
    /// The note of a new course record or of the grand slam that the last round left, shown once.
    void ShowNewRecord();

    StartHint m_hint;
    PlayerPanel m_players;
    CoursePanel m_course;
    EquipmentPanel m_equipment;
    RoundResultsView m_results;
    UserListPanel m_userList;
    GuildHeader m_guildHeader;
    RankingLists m_rankings;
    WindowRef<FrButton> m_startButton;
    WindowRef<FrButton> m_closeButton;
    WindowRef<FrNewRecordDlg> m_newRecord;
};
