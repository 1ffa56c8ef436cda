// The look-ups of a hole that the simulation needs, as plain data: placements, markers, areas, paths, materials and
// surface classes, with the course boundary tests. The course data derives from it and fills it when a hole loads.
#pragma once

#include "round/data/hole_records.h"
#include "round/data/surface_classes.h"

#include <string_view>
#include <unordered_map>
#include <vector>

class CCourseCollision;

/// A texture of the hole as loaded.
struct HoleMaterial {
    std::string name;
    uint32_t textureHandle = 0;
    int32_t surfaceClass = -1;
};

class HoleLayout {
public:
    static constexpr uint32_t kMaterialKeyMask = 0x7ff; ///< A texture handle's bits that find its material.

    /// Case-insensitive; an empty name finds none.
    const HolePlacement* FindPlacement(std::string_view name) const;
    const HoleMarker* FindGroup(std::string_view name) const;
    const HolePath* FindPath(std::string_view name) const;
    /// The first area whose name contains the text.
    const HoleArea* FindArea(std::string_view text) const;
    /// The first area whose box holds the point, bounds inclusive.
    const HoleArea* FindAreaAt(const Vec3& point) const;
    /// The first camera zone whose box holds the point: an area whose name holds "*cam" and the name of the
    /// placement from which the camera watches the ball while it is inside. Allocates nothing, for the flight's frames.
    const HoleArea* FindCameraZone(const Vec3& point) const;
    /// The placement that a camera zone names after "*cam" (without regard to case); null when none of this hole's.
    const HolePlacement* FindZoneCamera(const HoleArea& zone) const;

    /// The material of a texture handle, material 0 when the map has none; null when the hole has no materials.
    const HoleMaterial* MaterialFor(uint32_t textureHandle) const;
    /// The class record of an index (the default class for a negative one).
    const SurfaceClass& GetSurfaceClass(int index) const;
    int FindSurfaceClassIndex(std::string_view textureName) const;

    /// Out of bounds by the boundary paths, else by the ground's class (no ground: out).
    bool IsOutOfBounds(const Vec3& point) const;
    /// The point, or the point pulled back toward `reference` onto the camera path or the outline.
    Vec3 ClipToOutline(const Vec3& point, const Vec3& reference) const;

    static bool IsInsidePath(const HolePath& path, const Vec3& point);
    static bool PathOrientation(const HolePath& path, const Vec3& point);
    static Vec3 ClipToPath(const HolePath& path, const Vec3& point, const Vec3& reference);
    static float EdgeDistance(const Vec3& toFirst, const Vec3& toSecond, const Vec3& direction);

    /// Fills the material map from `materials`, keyed by their handles' low bits; of records that share a handle the
    /// later wins.
    void IndexMaterials();
    /// The collision world answers the ground questions; it sets itself here when it takes the layout.
    void SetCollision(CCourseCollision* collision) { m_collision = collision; }
    CCourseCollision* Collision() const { return m_collision; }

    std::vector<HolePlacement> placements;
    std::vector<HoleMarker> markers;
    std::vector<HoleArea> areas;
    std::vector<HolePath> paths;
    std::vector<HoleMaterial> materials;
    std::unordered_map<uint32_t, int> materialMap; ///< Low 11 bits of a handle -> material index.
    const SurfaceClassTable* surfaceClasses = nullptr;
    Vec3 lightDirection{0, -1, 0}; ///< Toward which the sun shines, unit length.
    bool cameraPath = false;       ///< A path of kind 6 exists.

private:
    CCourseCollision* m_collision = nullptr;
};
