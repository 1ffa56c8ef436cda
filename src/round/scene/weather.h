// The weather and ambient elements around the camera: drifting or falling glow sprites, swaying flowers, rain, or a
// darkened screen only. Each lives in a box that follows the camera, wraps what leaves it back in, moves with the wind,
// and darkens the screen while the weather is not fine.
#pragma once

#include "round/scene/scenery.h"

#include "base/math/vec3.h"

#include <memory>
#include <string>
#include <vector>

class CModelActor;
class CWaveSoundTable;
class VEffect;

class CEnvElement : public ISceneryElement {
public:
    /// The round's wind at the point; none without a round.
    Vec3 WindAt(const Vec3& point) const;

    /// How fast the element falls: 1 for rain, negative to rise.
    float fallFactor = 1.0f;

protected:
    /// The rectangle over the whole viewport, while the weather is not fine.
    void DarkenScreen(uint32_t colour) const;
};

/// One glow sprite: where it is drawn (its drifting base plus its sway) and its cell of the sheet.
struct AmbientSprite {
    Vec3 position, base;
    int cell = 0;
    Vec3 sway;
    float swayAngle = 0, swayPhase = 0;
    bool visible = false;
};

/// Glow sprites on a sprite sheet, each drifting with the local wind, falling and swaying.
class CAmbientSprites : public CEnvElement {
public:
    using Sprite = AmbientSprite;

    /// A negative cell gives each sprite a random one.
    CAmbientSprites(int count, std::string_view image, int cell, int cellSize = 8);
    ~CAmbientSprites() override;

    void Reset(int count, float size) override;
    void Update(float seconds) override;
    void Render() override;

    const std::vector<Sprite>& Sprites() const { return m_sprites; }
    float SpriteSize() const { return m_size; }

protected:
    std::unique_ptr<VEffect> m_sheet;
    std::vector<Sprite> m_sprites;
    BoundingBox m_box;
    float m_reach = 160.0f; ///< Half the box's width around the camera, where new sprites are put.
    float m_size = 1.0f;
    int m_cell = 0;
};

/// The same with a sheet of larger cells.
class CAmbientSprites2 : public CAmbientSprites {
public:
    CAmbientSprites2(int count, std::string_view image, int cell);
};

/// Pink flowers that sway in the wind, each a model actor with its motion.
class CFlowerField : public CEnvElement {
public:
    struct Flower {
        Vec3 position, base;
        Vec3 sway;
        float swayAngle = 0, swayPhase = 0;
        bool visible = false;
        std::unique_ptr<CModelActor> actor;
    };

    /// The flowers play in `round`, if there is one, under its course's shade, and their sounds on `sounds`.
    CFlowerField(int count, RoundDocument* round, CWaveSoundTable* sounds);
    ~CFlowerField() override;

    void Reset(int count, float size) override;
    void Update(float seconds) override;
    void Render() override;
    const std::vector<Flower>& Flowers() const { return m_flowers; }

private:
    CWaveSoundTable* m_sounds;
    std::vector<Flower> m_flowers;
    BoundingBox m_box;
};

/// Streaks of rain falling along the wind.
class CRain : public CEnvElement {
public:
    static constexpr int kStreaks = 500;
    static constexpr float kVisibleRadius = 128.0f;

    struct Streak {
        Vec3 position;
        bool visible = true;
    };

    CRain();
    void OnWindChanged() override;
    void Update(float seconds) override;
    void Render() override;

    const Vec3& FallDirection() const { return m_fall; }
    const std::vector<Streak>& Streaks() const { return m_streaks; }

private:
    Vec3 m_size{256, 128, 256};
    Vec3 m_fall;
    BoundingBox m_box;
    std::vector<Streak> m_streaks;
};

/// Only darkens the screen.
class CWeatherShade : public CEnvElement {
public:
    void Update(float) override {}
    void Render() override;
};

/// Moves a value back into [min, max] by whole extents: over by d, ceil(d / extent) extents.
float WrapIntoBox(float value, float min, float max);
