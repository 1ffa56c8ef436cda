// The task of one golf round, "CGolfTask" with the document "CGolfDoc": it creates the round's actors, loads the
// round's screen, runs the chat keys and the countdown to leaving, shows how far the other players have loaded, and
// turns the game server's packets into changes of the game state and the document, and messages to the actors.
#pragma once

#include "gamedata/basics/user_basics.h"
#include "round/rules/golf_doc.h"
#include "task/task.h"

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CGameInfo;
class CQuitMenu;
class CRoundParticleWorld;
class GameClubFacts;

class CGolfTask : public CTask {
    DECLARE_CLASS(CGolfTask, CTask);

public:
    /// After a kick: seconds until the round gives way to the room list.
    static constexpr float kKickCountdown = 5.0f;
    static constexpr float kIdleCountdown = -10.0f;
    static constexpr uint8_t kLoaded = 10;

    CGolfTask();
    ~CGolfTask() override;

    void OnCreate() override;
    void Load() override;
    void Update(float seconds) override;
    void Render() override;
    void ReleaseActors() override;
    bool OnPacket(CPacketReader& packet) override;
    /// The round's document, which the task is given as it is made and keeps for as long as it lives; null for a task
    /// without one. Asked by nearly every packet of the round.
    CGolfDoc* Round() const { return static_cast<CGolfDoc*>(GetDocument()); }
    /// The round's quit menu, made as the round loads; null before and after.
    CQuitMenu* QuitMenu() const { return m_quitMenu.get(); }
    /// The community's packets only show something.
    bool PacesPacket(uint8_t id) const override;

    /// A player's loading, 0 to `kLoaded`; only players in the room's list count.
    void OnPeerLoading(UserNumber connectionId, uint8_t progress);
    const std::map<UserNumber, uint8_t>& PeerLoading() const { return m_peerLoading; }
    /// One line for each other player of the room's list, in its order.
    std::vector<std::string> PeerLoadingLines();

    void StartLeaveCountdown() { m_leaveCountdown = kKickCountdown; }
    float LeaveCountdown() const { return m_leaveCountdown; }

protected:
    void OnStarted() override;
    void OnLoadProgress(int loadedCount) override;
    void OnWorldDrawn() override;

private:
    void RunChatKeys();
    void RunMacroKey();
    void RunLeaveCountdown(float seconds);
    void DrawPeerLoading();
    /// Hands back what the round lent to the particles and the club set.
    void EndRoundServices();

    std::unique_ptr<CQuitMenu> m_quitMenu;
    std::unique_ptr<CRoundParticleWorld> m_particleWorld;
    std::unique_ptr<GameClubFacts> m_clubFacts;
    std::map<UserNumber, uint8_t> m_peerLoading;
    float m_leaveCountdown = kIdleCountdown;
    int m_createdActors = 0;
};

/// Switches to the lobby's room list, where the lobby asks for its lists again.
void ReturnToRoomList();

/// Null unless a round is the current task.
CGolfTask* CurrentGolfTask();
