// The records of a hole file ("%s_%02d.gbin"): header, placements, markers, areas, textures, paths, objects and the
// trailer. Each knows its own layout; the readers in round/course walk the sections and check the counts.
#pragma once

#include "base/byte_reader.h"
#include "base/math/matrix43.h"
#include "gamedata/basics/fixed_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/// The first 40 bytes of a hole file.
struct HoleFileHeader {
    static constexpr uint32_t kVersion = 113;
    static constexpr size_t kSize = 40;

    uint32_t checkSumWord = 0; ///< Its low byte N: file bytes 1 to N make the check sum.
    uint32_t version = 0;
    int32_t commonObjects = 0;   ///< Loaded on every course kind.
    int32_t variant1Objects = 0; ///< Kinds 1 and 3 and above.
    int32_t variant2Objects = 0; ///< Kinds 2 and above.
    int32_t placements = 0;
    int32_t markers = 0;
    int32_t areas = 0;
    int32_t textures = 0;
    int32_t paths = 0;

    static HoleFileHeader Read(ByteReader& in);
    uint8_t CheckSumLength() const { return static_cast<uint8_t>(checkSumWord & 0xff); }
};

/// A named camera: eye, target and field of view.
struct HolePlacement {
    static constexpr size_t kSize = 64;

    FixedText<32> name; ///< Matched without regard to case.
    Vec3 eye;
    Vec3 target;
    float fieldOfView = 0; ///< Degrees.
    std::array<uint8_t, 4> extra{};

    static HolePlacement Read(ByteReader& in);
};

/// A named point. Type 1 is the sun light, 2 the sun flare's direction, 3 a night hole; only type 0 has no text.
struct HoleMarker {
    static constexpr size_t kPlainSize = 45;
    static constexpr size_t kTextSize = 109;
    static constexpr uint8_t kPlain = 0, kSunLight = 1, kSunFlare = 2, kNight = 3;

    uint8_t type = kPlain;
    FixedText<32> name;
    Vec3 position; ///< For the sun light, the light's vector as stored.
    FixedText<64> text;

    static HoleMarker Read(ByteReader& in);
    size_t Size() const { return type == kPlain ? kPlainSize : kTextSize; }
};

/// A named box along the axes.
struct HoleArea {
    static constexpr size_t kSize = 89;
    static constexpr uint8_t kScenery = 2, kWindZone = 4, kSound = 5, kEffect = 6, kGreen = 7;

    uint8_t type = 0;
    FixedText<64> name;
    BoundingBox box;

    static HoleArea Read(ByteReader& in);
    /// Bounds inclusive.
    bool Contains(const Vec3& point) const;
};

/// One texture of the hole; its place in the list is its material index.
struct HoleTextureRecord {
    static constexpr size_t kSize = 32;

    FixedText<32> fileName;

    static HoleTextureRecord Read(ByteReader& in);
};

/// What a path's name makes of it.
enum class HolePathKind : int32_t {
    None = 0,
    Outline = 1,
    InsideOut = 2,  ///< "ib": an island that is out of bounds.
    OutsideOut = 3, ///< "ob": encloses the in-bounds area.
    Auto = 4,
    Beach = 5,
    Camera = 6,
    River = 7,
    Sea = 8,
    Wave = 9,
    Npc = 10,
};

/// The kind that the words of a path's name give; each later word overrides an earlier one.
HolePathKind PathKindOf(std::string_view name);

/// A named line of points.
struct HolePath {
    static constexpr size_t kHeadSize = 24;
    static constexpr size_t kPointSize = 12;

    FixedText<16> name;
    HolePathKind kind = HolePathKind::None; ///< From the name, not stored.
    uint32_t reserved = 0;
    std::vector<Vec3> points;

    /// Fails the reader, and reads no point, when the count is negative or the points run past the end.
    static HolePath Read(ByteReader& in);
};

/// A placed object, or the terrain (whose variant and second name mean nothing).
struct HoleObjectRecord {
    static constexpr size_t kSize = 172;
    static constexpr uint8_t kKindMask = 0x07;

    uint8_t kindByte = 0; ///< Low three bits the kind (0 static), the rest flags of which 0x08 and 0x10 are used.
    std::array<uint8_t, 7> reserved{};
    FixedText<32> modelName;
    BoundingBox box;
    BoundingBox secondBox;
    Matrix43 world;
    int32_t variant = 0; ///< 0 common, 1 or 2.
    FixedText<32> secondName;

    static HoleObjectRecord Read(ByteReader& in);
    uint8_t Kind() const { return kindByte & kKindMask; }
};

/// The last 65 bytes: par, two tee pairs and six pins, each as x and z.
struct HoleTrailer {
    static constexpr size_t kSize = 65;
    static constexpr size_t kPins = 6;

    struct Point2 {
        float x = 0, z = 0;
    };

    uint8_t par = 0;
    Point2 tee;       ///< On every course kind but 2.
    Point2 secondTee; ///< On courses of kind 2.
    std::array<Point2, kPins> pins{};

    static HoleTrailer Read(ByteReader& in);
};

/// A float that a file may hold but a hole may not: NaN, infinite, or beyond any course.
bool IsWildCoordinate(float value);
