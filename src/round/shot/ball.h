// The round's visible ball ("Ball"): the model of the current shooter's ball item at the place that the ball state
// holds, turned by its spin, its shadow on the ground, its light, and the ball item's particle effects. It simulates
// nothing: the rules step the replay, and the ball shows the ball state. The world scene draws the model as "공"
// and the shadow as the ground overlay "공그림자".
#pragma once

#include "base/math/matrix43.h"
#include "engine/core/devices/light.h"
#include "engine/core/render/world_drawable.h"
#include "gamedata/basics/item_id.h"
#include "particles/fx_manager.h"
#include "round/shot/aid_world.h"
#include "task/actor.h"

#include <array>
#include <vector>

struct BallData;
class VModel;
class VRenderView;

/// One ball item of the round, with its model and the handles of its four kept effects.
struct BallEntry {
    const BallData* record = nullptr;
    ItemTypeId item = 0;
    VModel* model = nullptr;
    std::array<FxHandle, 4> sprites;
    std::array<FxHandle, 4> sequences;
};

class CBall : public IActor, public IWorldDrawable, public IFxListener, public AidWorld {
    DECLARE_CLASS(CBall, IActor);

public:
    static constexpr int kEffectTypes = 7;
    static constexpr int kLandingEffect = 4;
    static constexpr float kShadowScale = 1.2f; ///< Of the radius: the shadow's half-size.
    static constexpr float kInCupRadii = 4.0f;  ///< No shadow this near the pin.
    static constexpr float kMinPixels = 1.5f;   ///< A ball looks at least this large.
    static constexpr int kTrembleSteps = 50;    ///< The first second of a spin-check pause.
    static constexpr uint32_t kShadowColour = 0x80FFFFFF;

    CBall();
    ~CBall() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void OnReset() override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;
    void Draw() override;
    void DrawShadow(VRenderView& view) const;
    void OnEffectsClearing(bool transientOnly) override;

    /// 1 before the replay starts; else enlarges a ball whose apparent radius is below 1.5 pixels, at most 15 times.
    float PlacementScale(const VRenderView* view) const;
    void StartEffect(int type);
    void StopEffect(int type);
    /// The entry of a ball item, made and loaded on first use; null without a data record.
    BallEntry* FindEntry(ItemTypeId item);

    Matrix43 transform;
    Vec3 rotationAxis{1, 0, 0};
    bool relight = false;
    float sinkFactor = 0;
    int32_t sinkStart = -1;
    VLight light;
    bool visible = true;
    int32_t lastReplayIndex = -1;
    VModel* model = nullptr;
    std::vector<BallEntry> entries;
    int landingEffectsStarted = 0; ///< Counted for whoever watches a replay.

private:
    BallEntry* ShooterEntry();
    void ShowShooter();
    void PlaceModel();
    void ReleaseEntries();
    void SetSink(const Vec3& at, bool fromSamples);

    Matrix43 m_placed; ///< The transform as the scene draws it, enlarged when the ball is far.
    int m_shadowTexture = 0;
    bool m_listening = false;
};
