// The hole's scenery that the world scene builds from the hole's paths and areas and updates and draws each frame:
// shore waves, rivers, the sea, rippling water, the weather and the flowers. Each element is a class of its own
// deriving from ISceneryElement; CWorldScene::BuildFromCourse and SetupWeather (world_scenery.cpp) make them, and the
// scene deletes them with ClearScenery, a forced weather change or itself.
#pragma once

#include "round/scene/world_scene.h"
#include "round/sim/round_world.h"
#include "round/widgets/ob_counter.h"

#include <memory>
#include <vector>

/// An element plays in the round of the scene that makes it, which hands the round over before the element loads.
class ISceneryElement : public HeldRound {
public:
    virtual ~ISceneryElement() = default;

    virtual void Update(float seconds) = 0;
    /// Into the main view.
    virtual void Render() = 0;

    /// Rippling water: the mirror image on or off.
    virtual void SetReflection(bool /*on*/) {}
    /// Weather: the wind has changed.
    virtual void OnWindChanged() {}
    /// Weather: rebuilds its sprites, `count` of them at `size`.
    virtual void Reset(int /*count*/, float /*size*/) {}
};

class CWaveSoundTable;

/// An environment element that the weather set-up asks for, with its creator's arguments.
struct EnvironmentRequest {
    enum class Kind { Flowers, AmbientSprites, AmbientSprites2, WeatherShade, Rain };

    Kind kind = Kind::WeatherShade;
    int count = 0;
    const char* image = ""; ///< The sprites' sheet.
    int cell = 0;           ///< A fixed cell, or negative for a random one.
    float fallFactor = 1.0f;
    CWaveSoundTable* sounds = nullptr; ///< On which the element's models play their sounds; none without.
};

/// Null while the kind is not built. The element plays in `round`, if there is one.
std::unique_ptr<ISceneryElement> MakeEnvironment(const EnvironmentRequest& request, RoundDocument* round);

using SceneryList = std::vector<std::unique_ptr<ISceneryElement>>;

struct CWorldScene::Scenery {
    SceneryList shoreWaves;               ///< Paths of kind 5, three waves each.
    SceneryList rivers;                   ///< Paths of kind 7.
    SceneryList shoreWaves2;              ///< Paths of kind 9, two waves each.
    SceneryList ripples;                  ///< Areas of type 2.
    std::unique_ptr<ISceneryElement> sea; ///< The last path of kind 8.
    std::unique_ptr<ISceneryElement> weather;
    std::unique_ptr<ISceneryElement> flowers;
    CObCounter markers; ///< The out-of-bounds posts of the paths of kinds 2 and 3.
};
