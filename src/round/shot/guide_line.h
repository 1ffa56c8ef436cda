// The putting guide of a round ("GuideLine"): with the ball on the green and the guide item used, it runs the real
// roll for the current aim and club power on the shared ball state and shows the predicted path as a ribbon on the
// green with a row of markers that appear one after another. It predicts again whenever the aim comes to rest, and
// turns itself off a few seconds after it was shown. It draws in the world scene's pass as "가이드라인".
#pragma once

#include "engine/core/render/world_drawable.h"
#include "particles/fx_object.h"
#include "round/shot/aid_world.h"
#include "task/actor.h"

#include <array>

class CCourseCollision;
class CClubSet;
class VRenderView;

struct TrackPoint {
    Vec3 left, right; ///< On the ground, a ball's radius to either side.
    Vec3 centre;      ///< The ball's centre on the path.
    FxHandle marker;  ///< "TrackItem.seq"; empty for none.
};

class CGuideLine : public IActor, public IWorldDrawable, public AidWorld {
    DECLARE_CLASS(CGuideLine, IActor);

public:
    static constexpr int kMaxPoints = 80;
    static constexpr float kSpacing = 1.6f;
    static constexpr float kStep = 0.02f;
    static constexpr float kTextureRepeat = 0.1f; ///< Of the texture per segment.
    static constexpr float kFadePerSecond = 255.0f;
    static constexpr float kMarkerDelay = 50.0f; ///< Milliseconds per point.
    static constexpr float kHideAfter = 5.0f, kHidePerPoint = 0.05f;

    CGuideLine();
    ~CGuideLine() override;

    void OnInit() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    void Draw() override;
    void DrawInto(VRenderView& view) const;

    void Show(bool on);
    void Predict();

    bool recomputePending = false;
    bool aimChanging = false;
    int32_t count = 0;
    float alpha = 0;
    uint32_t ribbonColour = 0x00FFFFFF;
    bool shown = false;
    float hideTime = 0;
    bool stagger = false;
    std::array<TrackPoint, kMaxPoints> points{};

private:
    bool IsOnGreen() const;
    void AddTrackPoint(const Vec3& step);
    void ClearMarkers();

    int m_trackTexture = 0;
};
