// The landing spot of a round ("Spot"): where the prepared shot will land, on the aim line at the current club's
// distance, coloured by how much higher or lower it lies than the ball, with its distance in yards, an arrow towards
// the cup and a ripple; in the overhead view a line from the ball whose coloured part shows the lie's power range.
// It also marks where the other players' balls lie, and in the ladder with a power shot it wanders about the aim
// point and changes the shot's distance. It draws in the world scene's pass as the drawable "낙하지점".
//
// spot.cpp holds the state, the messages and the update; spot_draw.cpp the drawing.
#pragma once

#include "engine/core/render/world_drawable.h"
#include "round/shot/aid_world.h"
#include "round/shot/world_label.h"
#include "task/actor.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CBallState;
class CClubSet;
class CCourseCollision;
class RoundDocument;
class VRenderView;
class VFontBase;
class VSprite;
class CSpriteAtlas;
class CHudWind;

/// The mark of another user's ball in a thirty-player round or a guild battle.
struct PlayerMarker {
    static constexpr uint8_t kNoHole = 19;

    float progress = -1; ///< 0..1 while the mark glides to the user's new place; -1 hidden.
    uint8_t hole = kNoHole;
    Vec3 from;
};

/// The spot's colour for a landing point `drop` units below the ball (negative: above): red 4 m or more above,
/// green 4 m or more below, blended between the five table colours.
uint32_t SpotColourForDrop(float drop);
/// The table's blend of two ARGB colours, `weight` 0..255 of the second.
uint32_t BlendSpotColours(uint32_t a, uint32_t b, uint32_t weight);

class CSpot : public IActor, public IWorldDrawable, public AidWorld {
    DECLARE_CLASS(CSpot, IActor);

public:
    static constexpr uint32_t kNoGroundColour = 0xFFFF0000;
    static constexpr uint32_t kDimLine = 0xA0000000;
    static constexpr float kWanderShare = 0.02f; ///< Of the club's distance.
    static constexpr float kWanderSteps = 8.0f;  ///< Wander steps a second.
    static constexpr float kMarkGlide = 0.2f;    ///< Of a mark's glide a second: five seconds.
    static constexpr uint32_t kNoWanderItem = 0x1800000C;

    CSpot();
    ~CSpot() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    void Draw() override;

    /// The spot's drawing into a view, as the world scene's pass does it.
    void DrawInto(VRenderView& view);

    Vec3 spot, clickFrom, clickPoint;
    float aim = 0;
    float turnProgress = 1;
    Vec3 lastOffset, offset;
    Vec3 target;
    float wanderTime = 0;
    int32_t targetTriangle = 0; ///< -1 when there is no ground under the target.
    float markerAngle = 0;
    bool visible = true;
    float lineWidth = 2, markerSize = 12;
    uint32_t spotColour = 0;
    float indicatorWidth = 20, indicatorHeight = 20;
    float pulse = 0;
    float liePower = 1;
    float liePhase = 0, lieDir = 1;
    float targetAngle = 0;
    bool dirty = true;
    std::vector<PlayerMarker> markers; ///< One per room user in the thirty-player modes and the guild battle.
    bool othersShown = true;

private:
    float ClubReach() const; ///< The current club's distance in world units.
    void RecomputeTarget();
    void StepWander(float seconds, RoundDocument& round);
    void StepMarks(float seconds, RoundDocument& round);
    void MarkMoved(uint32_t user, uint32_t hole);
    void MarkOnHole(uint32_t user, uint32_t hole);

    // Drawing.
    void DrawIndicator(VRenderView& view, const Vec3& at, uint32_t colour) const;
    void DrawCupArrow(VRenderView& view, const RoundDocument& round) const;
    void DrawRipple(VRenderView& view) const;
    void DrawOthers(VRenderView& view, const RoundDocument& round) const;
    /// Centred on x, its top at y, in white; nothing without a font.
    static void DrawName(VRenderView& view, VFontBase* font, std::string_view name, float x, float y);
    void DrawOwnSpot(VRenderView& view, const RoundDocument& round);
    void DrawLessonTarget(VRenderView& view, const RoundDocument& round) const;

    mutable WorldLabel m_distanceFont, m_numberFont; ///< Placed and coloured as they draw.
    int m_indicatorTexture = 0, m_rippleTexture = 0, m_groundMarkTexture = 0, m_cupArrowTexture = 0,
        m_targetTexture = 0;
    std::unique_ptr<VSprite> m_markSprite, m_noGroundSprite, m_lineSprite, m_playerSprite;
    std::unique_ptr<CSpriteAtlas> m_playerLabels;
    std::unique_ptr<CHudWind> m_distanceReadout; ///< The yards at the spot in the overhead view.
};
