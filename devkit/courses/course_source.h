// A course as its text source describes it: the surface classes of its property file and, for each hole, the land,
// the ground on it and everything placed there. See devkit/content/courses/README.md.
#pragma once

#include "base/math/vec3.h"
#include "devkit/formats/course/hole_file_writer.h"

#include <optional>
#include <string>
#include <vector>

class Statement;

struct SurfaceSource {
    std::string name;
    float bound = 0.5f, roll = 0.5f;
    std::array<float, 6> lie{100, 100, 100, 100, 100, 100}; ///< min, max, min2, max2, min3, max3
    int pass = 0;
    std::string pet; ///< The kind words.
    std::string boundSound, rollSound;
    std::vector<std::string> textures; ///< The first paints the terrain.
    uint32_t colour = 0xFF808080;      ///< Of the texture's picture, when the build makes one.
    bool makesPicture = true;
    bool figurePaint = false; ///< The textures are the paints of figures, which the figures' build makes.
};

/// A change to the land's heights, applied in order.
struct LandShape {
    enum Kind { Hill, Ramp, Step, Level } kind = Hill;
    Vec3 a;           ///< Hill: centre x, z in a.x, a.z. Others: the rectangle's corner.
    Vec3 b;           ///< Others: the opposite corner.
    float radius = 0; ///< Hill.
    float height = 0; ///< Hill, Ramp (rise along x), Step: added; Level: set.
};

/// Paints the cells whose centres it holds.
struct GroundShape {
    enum Kind { All, Rect, Disc, Strip } kind = All;
    std::string surface;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0; ///< Rect: two corners. Disc: the centre. Strip: the ends of its middle line.
    float size = 0;                       ///< Disc: the radius. Strip: the width.
};

/// A flat two-sided deck above the land, such as a bridge.
struct DeckSource {
    std::string surface;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0, y = 0;
};

struct ObjectSource {
    HoleObjectRecord record;
    Vec3 position;
    float turnDegrees = 0;
    float scale = 1;
    bool onGround = true; ///< The position's y is added to the land's height.
    BoundingBox modelBox{{-4, 0, -4}, {4, 8, 4}};
    std::optional<BoundingBox> secondModelBox;
};

struct HoleSource {
    int number = 0;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0, cell = 16, baseHeight = 0;
    std::vector<LandShape> land;
    std::vector<GroundShape> ground;
    std::vector<DeckSource> decks;
    HoleFileContent file; ///< All but the terrain and the objects, with the land's height still to be added.
    std::vector<bool> markerOnGround, pathOnGround;
    std::vector<ObjectSource> objects;
};

struct CourseSource {
    std::string stem;
    std::vector<SurfaceSource> surfaces;
    std::vector<HoleSource> holes;

    const SurfaceSource* FindSurface(std::string_view name) const;
};

/// Reads every statement of one source file.
CourseSource ReadCourseSource(std::vector<Statement>& statements);
