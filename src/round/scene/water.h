// The water of a hole: shore waves that run up a polyline and fade (kinds 5 and 9 of the hole's paths), rippling
// water with a mirror image and a highlight over a height field (areas of type 2), caustics under it on some courses,
// the sea's three scrolling layers over a polygon (kind 8) and rivers between their banks (kind 7). The world scene
// builds them from the hole, updates and draws them each frame; the sea, the rivers and the rippling water also lay
// water boxes into the collision world.
#pragma once

#include "base/math/vec3.h"
#include "engine/model/frame/material.h"
#include "round/scene/scenery.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class VTextureView;
struct WaveEntry;
struct RiverEntry;

/// The number after the first '_' of a name, if one follows it.
std::optional<int> NumberAfterUnderscore(std::string_view name, bool last = false);

/// One point of a shore line: where the band starts and ends, and its texture's U at either end.
struct ShoreSegment {
    Vec3 inner, outer;
    Vec3 direction; ///< Outward, unit and level.
    float innerU = 0, outerU = 0;
};

/// One wave running up a shore.
struct ShoreWave {
    enum State { Rising = 0, Fading = 1, Waiting = 2 };
    float offset = 0; ///< Along the direction.
    float timer = 0;  ///< Seconds before a waiting wave starts again.
    float alpha = 0;  ///< 0 to 255.
    float age = 0;
    float speed = 0;
    int state = Waiting;
};

/// A node of a rippling water's grid.
struct RippleNode {
    Vec3 position; ///< y is the surface.
    Vec3 normal{0, 1, 0};
    float force = 0, velocity = 0;
    float u = 0.5f, v = 0.5f; ///< Of the highlight.
    bool active = false;
};

/// One of a river's two sliding layers.
struct RiverLayer {
    float offset = 0, speed = 0;
    int texture = 0;
    float alongScale = 1, acrossRepeat = 1, depth = 0;
    bool enabled = false;
};

/// A river's strip across its bed at one place, with the distance along it of either layer.
struct RiverSection {
    Vec3 left, right;
    std::array<float, 2> along{};
};

/// Shore waves of kind 9: bands that start on the polyline, run out across it, slow down and fade, one after another.
class CWaterSurface2 : public ISceneryElement {
public:
    static constexpr float kUnloadedDistance = 16.0f;

    using Segment = ShoreSegment;
    using Wave = ShoreWave;

    CWaterSurface2();
    ~CWaterSurface2() override;

    /// The polyline's points and the path's name, whose wave-table id gives the texture and the timing.
    void Build(std::span<const Vec3> points, std::string_view name, int waveCount);
    virtual void Load(std::string_view name);
    void SetWaveCount(int count);
    void Update(float seconds) override;
    void Render() override;

    const std::vector<Segment>& Segments() const { return m_segments; }
    const std::vector<Wave>& Waves() const { return m_waves; }
    int Texture() const { return m_texture; }
    float Distance() const { return m_distance; }
    float Period() const { return m_period; }
    float RiseTime() const { return m_riseTime; }
    float FadeTime() const { return m_fadeTime; }
    float Spacing() const { return m_spacing; }
    float Deceleration() const { return m_deceleration; }
    /// False for a kind-9 shore whose name has no wave-table id: it neither moves nor draws.
    bool IsLoaded() const { return m_loaded; }

protected:
    /// Takes texture, distance and period and works out the rest, rising for `rise` and fading for `fade` periods.
    void Time(float rise, float fade);
    void SetTexture(int texture);
    void DrawWave(const Wave& wave, float innerLift, float outerLift, uint32_t colour, bool solidEnds,
                  uint32_t flags) const;

    std::vector<Segment> m_segments;
    int m_texture = 0;
    float m_distance = kUnloadedDistance;
    float m_period = 0;
    float m_deceleration = 0;
    float m_riseTime = 0, m_fadeTime = 0, m_spacing = 0;
    std::vector<Wave> m_waves;
    bool m_loaded = false;
};

/// Shore waves of kind 5: with a texture of their own or the default one, lifted off the ground and lit by the sun.
class CWaterSurface : public CWaterSurface2 {
public:
    void Load(std::string_view name) override;
    void Update(float seconds) override;
    void Render() override;
};

/// The scrolling layers of the sea and of the caustics under rippling water.
struct ScrollLayer {
    float speedU = 0, speedV = 0;
    uint32_t colour = 0;
    std::vector<VTexCoord> uv; ///< One per point.
    int texture = 0;
};

/// Layers of texture sliding over a level polygon.
class CScrollingWater : public ISceneryElement {
public:
    ~CScrollingWater() override;

    /// The polygon, put level at its first point's height.
    void Load(std::span<const Vec3> points);
    void Update(float seconds) override;
    void Render() override;

    const BoundingBox& Box() const { return m_box; }
    const std::vector<ScrollLayer>& Layers() const { return m_layers; }

protected:
    virtual float LayerScale(int layer) const = 0;
    virtual std::string LayerTexture(int layer) const = 0;
    virtual void OnLoaded() {}
    void AddLayer(int layer, float speedU, float speedV, uint32_t alpha);
    void ReleaseTextures();

    BoundingBox m_box;
    std::vector<Vec3> m_points;
    std::vector<ScrollLayer> m_layers;
};

class CWaterCaustics : public CScrollingWater {
protected:
    float LayerScale(int layer) const override;
    std::string LayerTexture(int layer) const override;
};

class CSea : public CScrollingWater {
public:
    /// Loads "[sea_0%d.jpg" for the layers 1, 2 and 3.
    void ReloadTextures();

protected:
    float LayerScale(int layer) const override;
    std::string LayerTexture(int layer) const override;
    void OnLoaded() override;
};

/// A rectangle of water with the sky and the course mirrored in it, a highlight, and ripples from random drops.
class CRippleWater : public ISceneryElement {
public:
    static constexpr uint32_t kNoDrops = 1, kNoGrid = 2, kNoCollision = 4, kSkyOnly = 8;

    using Node = RippleNode;

    CRippleWater();
    ~CRippleWater() override;

    /// The box from the area, and its options: "*type %d", "*noripple".
    /// `mirrors`: whether the water reflects the scene, as the options allow.
    void Load(const BoundingBox& box, std::string_view options, bool mirrors);
    void SetReflection(bool on) override;
    void Update(float seconds) override;
    void Render() override;
    void Release();

    uint32_t Flags() const { return m_flags; }
    int Type() const { return m_type; }
    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    const std::vector<Node>& Grid() const { return m_grid; }
    VTextureView* ReflectionView() const { return m_reflection.get(); }
    const CWaterCaustics* Caustics() const { return m_caustics.get(); }
    /// The mirror view's size in pixels.
    std::array<int, 2> ReflectionSize() const { return m_reflectionSize; }
    /// One step of the ripples: springs to the eight neighbours, then the heights.
    void Simulate(float seconds);
    void ComputeNormals();
    /// Raises the four nodes of a cell.
    void Drop(int column, int row);

private:
    Node& At(int row, int column) { return m_grid[size_t(row * m_columns + column)]; }
    const Node& At(int row, int column) const { return m_grid[size_t(row * m_columns + column)]; }
    void BuildGrid();
    void DrawMirror();
    uint32_t VertexColour(const Vec3& normal, uint32_t alpha) const;

    std::unique_ptr<CWaterCaustics> m_caustics;
    int m_columns = 0, m_rows = 0;
    std::vector<Node> m_grid;
    uint32_t m_lastDrop = 0;
    BoundingBox m_box;
    int m_specular = 0;
    std::unique_ptr<VTextureView> m_reflection;
    std::array<int, 2> m_reflectionSize{};
    float m_aspect = 1;
    int m_type = 0;
    uint32_t m_flags = 0;
};

/// A river: a strip down its bed between the banks, with an upstream and a downstream layer sliding along it.
class CRiver : public ISceneryElement {
public:
    using Layer = RiverLayer;
    using Section = RiverSection;

    ~CRiver() override;

    void Build(std::span<const Vec3> points, std::string_view name);
    void Update(float seconds) override;
    void Render() override;
    void Release();

    float HalfWidth() const { return m_halfWidth; }
    const std::vector<Section>& Sections() const { return m_sections; }
    const std::array<Layer, 2>& Layers() const { return m_layers; }

private:
    void Load(std::string_view name);

    float m_halfWidth = 0;
    std::vector<Section> m_sections;
    std::array<Layer, 2> m_layers;
};
