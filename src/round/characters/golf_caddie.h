// The round's caddie ("Caddie"): the caddie of the player whose turn it is stands by the ball, dodges the struck
// ball, runs after it to where it rests, grows impatient as the shot clock runs down, plays the result poses and
// comments on the round in chat bubbles. One model actor is loaded per caddie and costume of the round's players.
// The core and its messages are here and in golf_caddie.cpp; the run in caddie_run.cpp; the talk in caddie_talk.h
// and caddie_situations.cpp.
#pragma once

#include "engine/core/render/world_drawable.h"
#include "gamedata/records/owned_records.h"
#include "round/characters/caddie_talk.h"
#include "round/data/caddie_messages.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <memory>
#include <vector>

class CCourseCollision;
class CGameInfo;
class RoundDocument;
struct PlayerRoundRecord;
class CModelActor;
class CRingEffect;
struct CaddieData;
struct CaddieItemData;
struct RunSubject;

/// One loaded caddie: its model, its files and the parameters of its run.
struct CaddieEntry : CaddieFacts {
    CaddieEntry();
    ~CaddieEntry();

    std::unique_ptr<CModelActor> actor;
    const CaddieData* caddie = nullptr;
    ItemTypeId costume = 0;
    /// The room's record of the player whom the caddie serves; null until it is shown for one.
    const OwnedCaddieRecord* owner = nullptr;
    CaddieTalkMap talk;
    CaddieMotionLevels motionLevels;
    CaddieRunParameters run;
};

/// How fast the run motion must carry the caddie to reach the ball as it comes to rest: the flight's length and the
/// roll's steps over the caddie's run speed and the flight's time less a second. 1 without a run speed, for a flight
/// of a second or less, and where it would not be positive.
float CaddieRunScale(float distance, float rollSteps, float petSpeed, float flightSeconds);

enum CaddieState : int32_t {
    CADDIE_IDLE = 0,
    CADDIE_WAIT = 1,
    CADDIE_WAIT_AGAIN = 2,
    CADDIE_HURRY = 3,
    CADDIE_RUN = 4
};

class CGolfCaddie : public IActor, public IWorldDrawable, public HeldRound {
    DECLARE_CLASS(CGolfCaddie, IActor);

public:
    static constexpr float kDrawDistance = 640;
    static constexpr float kIdleSeconds = 20;

    CGolfCaddie();
    ~CGolfCaddie() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void OnReset() override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    void Draw() override;

    /// The world whose ball the caddie follows and whose ground it stands on; its round's unless told.
    void SetWorld(CCourseCollision* world) { m_world = world; }
    CCourseCollision& CollisionWorld() const;

    /// The entry of a caddie and costume, made unless `reuse` finds one. Null without the caddie's record or model.
    CaddieEntry* CreateEntry(ItemTypeId caddie, ItemTypeId costume, bool reuse);
    CaddieEntry* FindEntry(ItemTypeId caddie, ItemTypeId costume);
    bool IsMotionAllowed(const CaddieEntry& entry, std::string_view motion) const;
    void PlaceNearBall();
    void Dodge();
    void StartRun(std::optional<std::string_view> object);
    void TurnSetup();
    /// From the caddie's update: the situations of the talk.
    void UpdateSituations(float seconds);
    void Say(CaddieSituationCode code, bool force, std::optional<int> variant = std::nullopt);

    CaddieEntry* Current() const { return m_current; }
    const std::vector<std::unique_ptr<CaddieEntry>>& Entries() const { return m_entries; }
    CaddieState State() const { return m_state; }
    const Vec3& Position() const { return m_position; }
    float Yaw() const { return m_yaw; }
    const Vec3& RunTarget() const { return m_runTarget; }
    float StartDelay() const { return m_startDelay; }
    bool Visible() const { return m_visible; }
    bool Dodging() const { return m_dodging; }
    /// The run's effect follows this while the caddie runs; null otherwise.
    const std::shared_ptr<RunSubject>& RunEffectSubject() const { return m_runSubject; }
    const CaddieTalk& Talk() const { return m_talk; }

private:
    void UpdateRun();
    void UpdateClock(float seconds);
    void StopRunEffect();
    void PlayCaddieMotion(std::string_view name, bool moving);
    void ShowEntry(const OwnedCaddieRecord* owner);
    void ChangeOwnCaddie(ItemTypeId caddie, int32_t level);
    void ResultPose(const Vec3* spot, std::string_view motion);
    // The messages' own steps.
    void LookAt(const ActorMessage& message);
    void ClearLookAt();
    void AnswerPosition(Vec3* position) const;
    void UsePowerGauge();
    void SetShown(bool shown);
    void SetRenderMode(uint32_t mode);
    void AnswerFacts(const CaddieFacts** facts) const;
    void CameraTurned(const float* angle);
    void SetYaw(const float* yaw);
    void SwapCostumes(ItemTypeId caddie, ItemTypeId costume);
    void QueueIdleMotion(const ActorMessage& message);
    void SetAimYaw(const float* aim);
    void MoveTo(const Vec3* position);
    void SwapCostume(CaddieEntry& entry, const CaddieItemData& costume);
    void ResetTalk();
    /// Shown and still, as at a turn's set-up.
    void Reshow();
    CaddieHearing Hearing() const;
    /// The situations of the round's standing: rivals, the power shot, the match's and the stroke play's places.
    void StandingSituations(RoundDocument& round, const CGameInfo& game, int strokes, int par);
    /// Outside a match: the best round within reach on the last green, and a second penalty by the water's creatures.
    void LastHoleSituations(RoundDocument& round, const CGameInfo& game, const PlayerRoundRecord& player, int strokes);

    CCourseCollision* m_world = nullptr;
    std::vector<std::unique_ptr<CaddieEntry>> m_entries;
    CaddieEntry* m_current = nullptr;
    CaddieState m_state = CADDIE_IDLE;
    std::shared_ptr<RunSubject> m_runSubject;
    int m_runEffect = -1;
    Vec3 m_position;
    float m_startDelay = 0;
    float m_yaw = 0;
    Vec3 m_runTarget;
    bool m_dodging = false;
    bool m_visible = true;
    float m_idleTimer = kIdleSeconds;
    int32_t m_tutorialCounter = 0;
    bool m_trouble = false;
    float m_aimYaw = 0;
    float m_turbulence = 0;
    int m_nodeEffectOwner = -1;
    std::unique_ptr<CRingEffect> m_ring;
    CaddieTalk m_talk;
    Vec3 m_bubblePoint; ///< Above the caddie's head, where the bubble points.
};
