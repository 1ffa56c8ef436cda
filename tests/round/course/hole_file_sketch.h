// A small hole file for the course tests, written field by field, with the offsets of the fields that they spoil.
#pragma once

#include "base/byte_writer.h"
#include "base/encoding.h"
#include "round/data/hole_records.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

/// A small hole file, written field by field, with the offset of every field that a test spoils.
struct HoleFileSketch {
    // The terrain is written as one of these as well, with its own model name and terrainBox as
    // its box.
    struct Object {
        uint8_t kind = 0;
        int32_t variant = 0;
        std::string model = "rock.pet";
        BoundingBox box{{0, 0, 0}, {1, 1, 1}};
    };

    uint32_t version = HoleFileHeader::kVersion;
    // Ends up in byte 0 of the file, the low byte of a 32-bit word. The check sum takes this many
    // bytes starting at byte 1, so 36 covers bytes 1 to 36.
    uint8_t checkSumLength = 36;
    std::vector<std::string> placements{"카메라1"_ko};
    // A marker of type 0 takes 1 + 32 + 12 = 45 bytes; another type adds a 64-byte colour text and
    // takes 109.
    std::vector<uint8_t> markerTypes{0, 1, 0};
    std::vector<std::pair<std::string, BoundingBox>> areas{
        {"*2 0 0 normal", {{0, 0, 0}, {10, 10, 10}}},
        {"*extra", {{100, 0, 200}, {110, 0, 220}}},
    };
    std::vector<uint8_t> areaTypes{}; ///< Of the areas in order; 4 (a wind zone) past its end.
    std::vector<std::string> textures{"grass.dds", "sand.dds"};
    // One entry per path, holding its number of points. The 0 gives a path that is a bare 24-byte
    // head.
    std::vector<int> pathPoints{3, 0};
    BoundingBox terrainBox{{-200, -10, -200}, {200, 50, 200}};
    int colourWords = 6;
    std::vector<Object> objects{{0, 0}, {1, 1, "mill.pet"}, {0, 0, "tree.pet"}, {2, 2, "gate.pet"}};
    // Objects of variant 0, 1 and 2. They are not derived from the objects, so a change there
    // needs one here: rock and tree make the 2, mill and gate the two ones.
    int32_t counts[3] = {2, 1, 1};

    // Offsets found while writing.
    size_t countsAt = 0, firstMarkerAt = 0, firstPathCountAt = 0, terrainBoxAt = 0, firstObjectAt = 0,
           firstAreaBoxAt = 0, trailerAt = 0;

    // Sets the offsets as it goes, so they hold only after a call and only for the bytes it
    // returned. After changing a member, write again before using them.
    std::vector<uint8_t> Write()
    {
        ByteWriter out;
        out.WriteU32(checkSumLength);
        out.WriteU32(version);
        countsAt = out.Size();
        out.WriteI32(counts[0]);
        out.WriteI32(counts[1]);
        out.WriteI32(counts[2]);
        out.WriteI32(int32_t(placements.size()));
        out.WriteI32(int32_t(markerTypes.size()));
        out.WriteI32(int32_t(areas.size()));
        out.WriteI32(int32_t(textures.size()));
        out.WriteI32(int32_t(pathPoints.size()));
        for (const std::string& name : placements) {
            out.WriteFixedString(name, 32);
            for (int i = 0; i < 7; ++i)
                out.WriteFloat(float(i));
            out.WriteU32(0);
        }
        firstMarkerAt = out.Size();
        for (const uint8_t type : markerTypes) {
            out.WriteU8(type);
            out.WriteFixedString(type == 1 ? "sun" : "중심"_ko, 32);
            WriteVec(out, {1, 2, 3});
            if (type != 0)
                out.WriteFixedString("ffffff 808080 ffffff", 64);
        }
        for (size_t i = 0; i < areas.size(); ++i) {
            out.WriteU8(i < areaTypes.size() ? areaTypes[i] : 4);
            out.WriteFixedString(areas[i].first, 64);
            // With no areas this offset keeps its earlier value.
            if (i == 0)
                firstAreaBoxAt = out.Size();
            WriteVec(out, areas[i].second.min);
            WriteVec(out, areas[i].second.max);
        }
        for (const std::string& texture : textures)
            out.WriteFixedString(texture, 32);
        for (size_t i = 0; i < pathPoints.size(); ++i) {
            out.WriteFixedString(i == 0 ? "outline" : "camera", 16);
            if (i == 0)
                firstPathCountAt = out.Size();
            out.WriteI32(pathPoints[i]);
            out.WriteU32(0);
            for (int p = 0; p < pathPoints[i]; ++p)
                WriteVec(out, {float(p), 0, float(-p)});
        }
        // Taken before the record is written: 1 kind byte, 7 zeros and a 32-byte model name put
        // the box 40 bytes in.
        terrainBoxAt = out.Size() + 40;
        WriteObject(out, {0, 0, "terrain.pet", terrainBox});
        for (int i = 0; i < colourWords; ++i)
            out.WriteU32(0xff102030u + i);
        firstObjectAt = out.Size();
        for (const Object& object : objects)
            WriteObject(out, object);
        trailerAt = out.Size();
        out.WriteU8(4);
        // Float i is 10 * i + 1, so a value read back tells its place: 141 is float 14, the x of
        // the sixth pin.
        for (int i = 0; i < 16; ++i)
            out.WriteFloat(float(10 * i + 1));
        return out.Take();
    }

    static void WriteVec(ByteWriter& out, const Vec3& v)
    {
        out.WriteFloat(v.x);
        out.WriteFloat(v.y);
        out.WriteFloat(v.z);
    }

    // Writes 172 bytes: the box at 40, its second copy at 64, the matrix at 88, the variant at 136
    // and the second name at 140. Tests add such offsets to firstObjectAt, so a change of layout
    // must be carried over to them.
    static void WriteObject(ByteWriter& out, const Object& object)
    {
        out.WriteU8(object.kind);
        out.WriteZeros(7);
        out.WriteFixedString(object.model, 32);
        WriteVec(out, object.box.min);
        WriteVec(out, object.box.max);
        WriteVec(out, object.box.min);
        WriteVec(out, object.box.max);
        for (const Vec3& row : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}, Vec3{5, 6, 7}})
            WriteVec(out, row);
        out.WriteI32(object.variant);
        out.WriteFixedString("second", 32);
    }
};

// Overwrites sizeof(T) bytes in place, so T must be the field's own type and the whole value must
// fit in the buffer. Copying bytes lets the offset be unaligned, as many are after the one-byte
// types.
template <class T>
void Poke(std::vector<uint8_t>& bytes, size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
