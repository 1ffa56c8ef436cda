/*
 * Turns a hole's collision world into one block of bytes and back, and builds a playable world
 * from the result. Fields are stored bare, without names or a version, so the writing helpers and
 * the Reader must go through them in the same order. Lists and texts carry their count in front. A
 * failure while reading is remembered, and ReadWorldFile then gives nothing at its end. BuildWorld
 * sets up classes, layout, terrain and objects in turn before it starts the hole.
 */
#include "support/round_sim/world_file.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace {

constexpr uint32_t kMagic = 0x574c5257; // "WRLW"
/// More than any hole holds: a count past it is a damaged file.
constexpr uint32_t kMostItems = 1u << 24;

void WriteText(ByteWriter& out, std::string_view text)
{
    out.WriteU32(uint32_t(text.size()));
    out.WriteBytes(AsBytes(text));
}

void WriteVec(ByteWriter& out, const Vec3& v)
{
    out.WriteFloat(v.x);
    out.WriteFloat(v.y);
    out.WriteFloat(v.z);
}

void WriteMatrix(ByteWriter& out, const Matrix43& m)
{
    for (const Vec3& row : {m.xAxis, m.yAxis, m.zAxis, m.translation})
        WriteVec(out, row);
}

void WriteBox(ByteWriter& out, const BoundingBox& box)
{
    WriteVec(out, box.min);
    WriteVec(out, box.max);
}

// Reader::Source reads these fields back in this very order. A field added, dropped or moved here
// needs the same change there, and files written before the change no longer read correctly.
void WriteSource(ByteWriter& out, const CollisionObjectSource& source)
{
    out.WriteU8(source.kind);
    out.WriteU8(source.collisionMode);
    out.WriteFloat(source.windFactor);
    WriteMatrix(out, source.world);
    WriteBox(out, source.box);
    WriteBox(out, source.secondBox);
    WriteText(out, source.secondName);
    out.WriteBool(source.hasModel);
    out.WriteFloat(source.animationLength);
    out.WriteBool(source.hasAbvFrame);
    out.WriteU32(uint32_t(source.meshes.size()));
    for (const CollisionMesh& mesh : source.meshes) {
        out.WriteU32(uint32_t(mesh.positions.size()));
        for (const Vec3& p : mesh.positions)
            WriteVec(out, p);
        out.WriteU32(uint32_t(mesh.indices.size()));
        for (const uint32_t i : mesh.indices)
            out.WriteU32(i);
        out.WriteU32(mesh.flags);
        out.WriteU32(mesh.textureHandle);
        WriteMatrix(out, mesh.frame);
        out.WriteBool(mesh.abvFrame);
    }
    out.WriteU32(uint32_t(source.characterZones.size()));
    for (const CharacterZoneFrame& zone : source.characterZones) {
        WriteBox(out, zone.box);
        WriteMatrix(out, zone.frame);
    }
}

// Reads what the helpers above wrote. A refused count sets m_bad for good, so callers can read on
// and ask Failed() once later.
class Reader {
public:
    explicit Reader(ByteSpan bytes) : m_in(bytes) {}

    bool Failed() const { return m_in.Failed() || m_bad; }
    ByteReader& In() { return m_in; }

    // itemSize is the least number of bytes that one item takes in the file. The check comes
    // before the caller's resize, so a damaged count isn't turned into a huge list; a refused
    // count becomes 0 and the list stays empty.
    uint32_t Count(size_t itemSize)
    {
        const uint32_t count = m_in.ReadU32();
        if (count > kMostItems || !m_in.Expect(count, itemSize)) {
            m_bad = true;
            return 0;
        }
        return count;
    }
    std::string Text()
    {
        const uint32_t size = Count(1);
        const ByteSpan bytes = m_in.ReadBytes(size);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    Vec3 Vec()
    {
        const float x = m_in.ReadFloat(), y = m_in.ReadFloat(), z = m_in.ReadFloat();
        return {x, y, z};
    }
    Matrix43 Matrix()
    {
        Matrix43 m;
        m.xAxis = Vec();
        m.yAxis = Vec();
        m.zAxis = Vec();
        m.translation = Vec();
        return m;
    }
    BoundingBox Box()
    {
        // min is read in a statement of its own, which keeps the order of WriteBox.
        const Vec3 min = Vec();
        return {min, Vec()};
    }
    CollisionObjectSource Source()
    {
        CollisionObjectSource source;
        source.kind = m_in.ReadU8();
        source.collisionMode = m_in.ReadU8();
        source.windFactor = m_in.ReadFloat();
        source.world = Matrix();
        source.box = Box();
        source.secondBox = Box();
        source.secondName = Text();
        source.hasModel = m_in.ReadBool();
        source.animationLength = m_in.ReadFloat();
        source.hasAbvFrame = m_in.ReadBool();
        source.meshes.resize(Count(1));
        for (CollisionMesh& mesh : source.meshes) {
            mesh.positions.resize(Count(12));
            for (Vec3& p : mesh.positions)
                p = Vec();
            mesh.indices.resize(Count(4));
            for (uint32_t& i : mesh.indices)
                i = m_in.ReadU32();
            mesh.flags = m_in.ReadU32();
            mesh.textureHandle = m_in.ReadU32();
            mesh.frame = Matrix();
            mesh.abvFrame = m_in.ReadBool();
            // Once reading has failed, the remaining meshes would hold nothing useful, so they are
            // skipped; the caller learns of it from Failed().
            if (Failed())
                return source;
        }
        // 72 bytes a zone: 6 floats of the box and 12 of the matrix, 4 bytes each.
        source.characterZones.resize(Count(72));
        for (CharacterZoneFrame& zone : source.characterZones) {
            zone.box = Box();
            zone.frame = Matrix();
        }
        return source;
    }

private:
    ByteReader m_in;
    bool m_bad = false;
};

} // namespace

Bytes WriteWorldFile(const WorldFile& world)
{
    ByteWriter out;
    out.WriteU32(kMagic);
    WriteText(out, world.propertyXml);
    out.WriteU32(uint32_t(world.materials.size()));
    for (const HoleMaterial& material : world.materials) {
        WriteText(out, material.name);
        out.WriteU32(material.textureHandle);
        out.WriteI32(material.surfaceClass);
    }
    out.WriteU32(uint32_t(world.paths.size()));
    for (const HolePath& path : world.paths) {
        WriteText(out, path.name.View());
        out.WriteU32(uint32_t(path.points.size()));
        for (const Vec3& p : path.points)
            WriteVec(out, p);
    }
    WriteSource(out, world.terrain);
    out.WriteU32(uint32_t(world.objects.size()));
    for (const CollisionObjectSource& object : world.objects)
        WriteSource(out, object);
    WriteVec(out, world.cup);
    WriteVec(out, world.tee);
    return out.Take();
}

std::optional<WorldFile> ReadWorldFile(ByteSpan bytes)
{
    Reader in(bytes);
    if (in.In().ReadU32() != kMagic)
        return std::nullopt;
    WorldFile world;
    world.propertyXml = in.Text();
    // An empty name still takes its 4-byte length; with the handle and the surface class that
    // makes at least 12 bytes.
    world.materials.resize(in.Count(12));
    for (HoleMaterial& material : world.materials) {
        material.name = in.Text();
        material.textureHandle = in.In().ReadU32();
        material.surfaceClass = in.In().ReadI32();
    }
    // At least 8 bytes a path: the length of its name and the number of its points.
    world.paths.resize(in.Count(8));
    for (HolePath& path : world.paths) {
        path.name = in.Text();
        path.points.resize(in.Count(12));
        for (Vec3& p : path.points)
            p = in.Vec();
    }
    world.terrain = in.Source();
    world.objects.resize(in.Count(1));
    for (CollisionObjectSource& object : world.objects) {
        if (in.Failed())
            break;
        object = in.Source();
    }
    world.cup = in.Vec();
    world.tee = in.Vec();
    // One check covers everything read above, so a file that is cut short gives no world rather
    // than half of one.
    if (in.Failed())
        return std::nullopt;
    return world;
}

std::unique_ptr<LoadedWorld> BuildWorld(const WorldFile& file)
{
    // Made on the heap because its parts point at one another: the layout at the classes, the
    // collision at the layout. They have to keep their addresses while the world is in use.
    auto world = std::make_unique<LoadedWorld>();
    world->classes.LoadClasses(file.propertyXml);
    world->layout.surfaceClasses = &world->classes;
    world->layout.materials = file.materials;
    world->layout.IndexMaterials();
    world->layout.paths = file.paths;
    CCourseCollision& collision = world->collision;
    collision.SetLayout(&world->layout);
    if (!collision.SetTerrain(file.terrain))
        return nullptr;
    // Each object of a kind other than kObjectStatic adds one, so three static objects and two
    // others reserve 2. The room is reserved before the first object is added.
    size_t moving = 0;
    for (const CollisionObjectSource& object : file.objects)
        moving += object.kind != kObjectStatic;
    collision.ReserveMovingObjects(moving);
    for (size_t row = 0; row < file.objects.size(); ++row)
        collision.AddObject(int(row), file.objects[row]);
    // Starts from the facts that the collision already holds, so only the cup and the tee change.
    // They are set before StartHole, as the hole begins with them.
    HoleFacts facts = collision.Facts();
    facts.cup = file.cup;
    facts.teeSpot = file.tee;
    collision.SetHoleFacts(facts);
    collision.StartHole();
    world->tee = file.tee;
    return world;
}
