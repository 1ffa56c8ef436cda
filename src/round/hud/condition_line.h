// The small 3D view in the bottom left circle of the round's screen: the current player's ball, as the model of the
// ball item that the player uses, turning with the spin that the player sets (and during the flight as the real ball
// turns), inside a ring of textured segments that the slope under the ball tilts and that shows by how many percent
// the lie weakens the shot. The ball item's own effect plays around the model.
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/devices/light.h"
#include "engine/core/draw2d/rect.h"
#include "gamedata/basics/item_id.h"
#include "round/sim/round_world.h"

#include <array>
#include <memory>
#include <vector>

class CGameInfo;
class COptions;
struct AppServices;
class CSpriteSequence;
class VModel;
class VRenderView;
struct BallData;

class CConditionLine : private HeldRound {
public:
    struct BallViewEntry {
        const BallData* record = nullptr;
        VModel* model = nullptr; ///< Given back through the resource manager.
    };

    static constexpr float kRingRadius = 0.17f;
    static constexpr float kRingHalfHeight = 0.05f;
    static constexpr uint32_t kRingColour = 0xFF00FF96;

    /// Loads the balls of every seated player of the round.
    CConditionLine(RoundDocument& round, const AppServices& services, CGameInfo* game);
    ~CConditionLine();
    CConditionLine(const CConditionLine&) = delete;
    CConditionLine& operator=(const CConditionLine&) = delete;

    void ReloadBalls();
    /// The cached entry of the ball item, or a new one; null for an item without a record.
    const BallViewEntry* LoadBall(ItemTypeId ball);
    void SelectBall(ItemTypeId ball);
    /// The ball of the player whose turn it is.
    void SelectCurrentBall();
    /// A new shot position: the ground normal under the ball. Sets the ball's lie and the lie percentage.
    void SetGround(const Vec3& normal);
    /// The ground normal turned by the ring's phase and the aim: rows u, n, v.
    Matrix43 GetRingFrame() const;
    void SetAimAngle(float radians) { m_aimAngle = radians; }
    void OnScreenResized();
    void Update(float seconds);
    void Render();
    void Render(VRenderView& view);

    int LiePercentage() const { return m_liePercentage; }
    int SegmentCount() const { return m_segments; }
    const Matrix43& BallRotation() const { return m_ballRotation; }
    const BallViewEntry* Current() const { return m_current; }
    size_t CachedBalls() const { return m_balls.size(); }
    float RingPhase() const { return m_ringPhase; }
    Vec2 ViewPosition() const { return {m_viewX, m_viewY}; }
    const CSpriteSequence& Effects() const { return *m_effects; }

    /// One corner of a segment's quad: texture coordinates for the segment `i` of `segments`, corner `k` (0, 1 top;
    /// 2, 3 bottom), showing `percentage`; and whether the segment shows the digits.
    struct SegmentCorner {
        float u = 0, v = 0;
        bool digits = false;
    };
    static SegmentCorner CornerOf(int i, int k, int segments, int percentage);
    /// By how many percent the lie weakens the shot: none on the green, else what the ground's power factor takes.
    static int LiePercentageOf(uint8_t lie, float factor);

private:
    void AttachBallEffect();
    void DrawRing(VRenderView& view);
    void PlaceCamera(float width);
    bool PlacesOnScreen() const;

    CGameInfo* m_game;         ///< Null without one.
    const COptions* m_options; ///< Null without them.
    std::vector<std::unique_ptr<BallViewEntry>> m_balls;
    const BallViewEntry* m_current = nullptr;
    float m_viewX = 58, m_viewY = 0;
    Vec3 m_ground{0, 1, 0};
    Matrix43 m_camera;
    VLight m_light;
    float m_aimAngle = 0;
    int m_ringTexture = 0, m_digitTexture = 0;
    int m_segments = 12;
    int m_liePercentage = 0;
    float m_spinX = 0, m_spinY = 0;
    Matrix43 m_ballRotation;
    float m_ringPhase = 0;
    std::unique_ptr<CSpriteSequence> m_effects;
    bool m_tnl = false;
};
