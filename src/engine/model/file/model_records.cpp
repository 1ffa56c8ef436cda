/*
 * Finds chunks in a model file and converts their records to and from bytes. Fields are taken
 * strictly in file order, so a change to a Read needs the same change in its Write. A short or
 * oversized input marks the ByteReader as failed and parsing may still return a partial record,
 * which callers must discard after checking the reader. Several records are read inside braces,
 * because C++ evaluates a braced list from left to right, which it does not promise for function
 * arguments.
 */
#include "engine/model/file/model_records.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/model/frame/frame.h"

#include <algorithm>

namespace {

constexpr size_t kNameFieldSize = 32;
constexpr size_t kMaxNoteText = 1023;
constexpr size_t kMaxText = 511;
// Bounds the influence loop, which would otherwise run on through entries of zero weight.
constexpr size_t kMaxInfluences = 16;

// Bytes that are stored and mean nothing.
constexpr size_t kTexturePadding = 2;
constexpr size_t kPartPadding = 3;
constexpr size_t kSingleInfluencePadding = 2;
constexpr size_t kBoxHeader = 8;
constexpr int kUnusedNoteTexts = 2;

// Twelve bytes of position, then a weight, an index of at least one byte and two bytes of padding.
// Two influences with short indexes take 16 as well.
constexpr size_t kSmallestVertexSize = 16;
// Four bytes of vertex number, twelve of normal and eight of texture pair.
constexpr size_t kCornerSize = 24;
constexpr size_t kFaceSize = 3 * kCornerSize + sizeof(ModelFaceRecord::texture);

/// A 32-bit length, then the bytes.
std::string ReadText(ByteReader& in, size_t limit = kMaxText)
{
    // An oversized length fails the reader before the text is asked for.
    const uint32_t length = in.ReadU32();
    if (length > limit)
        in.Fail();
    return in.ReadFixedString(length);
}

void WriteText(ByteWriter& out, std::string_view text)
{
    // No limit is applied here, so the caller must keep the text within what ReadText accepts for
    // that field.
    out.WriteU32(static_cast<uint32_t>(text.size()));
    out.WriteBytes(AsBytes(text));
}

void WriteNameField(ByteWriter& out, std::string_view name)
{
    // The cut leaves room for a terminator: a name of 40 characters is stored as its first 31 and
    // a zero.
    out.WriteFixedString(name.substr(0, kNameFieldSize - 1), kNameFieldSize);
}

/// Zero, and a failed reader, when so many records cannot be there.
size_t ReadRecordCount(ByteReader& in, size_t smallestRecord)
{
    // The count is checked against the smallest possible size before anyone resizes a vector by
    // it, so a damaged count cannot ask for a huge allocation.
    const uint32_t count = in.ReadU32();
    return in.Expect(count, smallestRecord) ? count : 0;
}

} // namespace

std::optional<ByteSpan> VFindChunk(ByteSpan file, const ModelChunk& chunk, bool& damaged)
{
    ByteReader in(file);
    while (!in.AtEnd()) {
        // Every chunk's tag is read with the length of the one sought, so all tags must be equally
        // long. A chunk is its tag, a 32-bit size and that many bytes; one with a size of 10 takes
        // 18 bytes in all with a four-letter tag.
        const std::string_view tag = AsText(in.ReadBytes(chunk.tag.size()));
        const ByteSpan payload = in.ReadBytes(in.ReadU32());
        // The first match is returned, but never one whose payload was cut short.
        if (!in.Failed() && tag == chunk.tag)
            return payload;
    }
    // Or-ing keeps a true that the caller already had.
    damaged |= in.Failed();
    return std::nullopt;
}

ModelTextureRecord ModelTextureRecord::Read(ByteReader& in)
{
    ModelTextureRecord record;
    // The whole field is kept as a view, since the mode bytes are copied from its start too. If
    // there is no zero, find gives npos and the name takes all 32 bytes.
    const std::string_view field = AsText(in.ReadBytes(kNameFieldSize));
    record.name = field.substr(0, field.find('\0'));
    field.copy(record.modeBytes.data(), kModeBytes);
    record.neverPacked = in.ReadBool();
    record.groupId = in.ReadU8();
    in.Skip(kTexturePadding);
    record.colour = in.ReadU32();
    record.handle = in.ReadI32();
    return record;
}

void ModelTextureRecord::Write(ByteWriter& out) const
{
    WriteNameField(out, name);
    out.WriteBool(neverPacked);
    out.WriteU8(groupId);
    out.WriteZeros(kTexturePadding);
    out.WriteU32(colour);
    out.WriteI32(handle);
}

ModelBoneRecord ModelBoneRecord::Read(ByteReader& in, ModelKind kind)
{
    ModelBoneRecord record = {in.ReadZeroTerminated(), VReadPackedIndex(in), {}};
    // Animation files store no matrix, and rest keeps its default; reading one here would swallow
    // the next bone's name.
    if (kind != ModelKind::Animation)
        record.rest = ReadMatrix(in);
    if (record.name.size() > VFrame::kMaxNameLength)
        in.Fail();
    return record;
}

void ModelBoneRecord::Write(ByteWriter& out, ModelKind kind) const
{
    out.WriteZeroTerminated(name);
    VWritePackedIndex(parent, &out);
    if (kind != ModelKind::Animation)
        WriteMatrix(out, rest);
}

size_t ModelBoneRecord::ReadCount(ByteReader& in)
{
    // A zero byte means that a 16-bit count follows. 5 is stored as the byte 5, and 300 as a zero
    // byte and then 300.
    const uint8_t count = in.ReadU8();
    return count != 0 ? count : in.ReadU16();
}

void ModelBoneRecord::WriteCount(ByteWriter& out, size_t count)
{
    // An empty list also takes the long form, because a zero byte alone would make the reader
    // expect two more bytes.
    const bool fitsByte = count >= 1 && count <= UINT8_MAX;
    out.WriteU8(fitsByte ? static_cast<uint8_t>(count) : 0);
    if (!fitsByte)
        out.WriteU16(static_cast<uint16_t>(count));
}

ModelPartRecord ModelPartRecord::Read(ByteReader& in)
{
    const uint8_t bone = in.ReadU8();
    // The skip brings the reader to the four 32-bit numbers, which the braces below read in the
    // order of the struct.
    in.Skip(kPartPadding);
    return {bone, in.ReadU32(), in.ReadU32(), in.ReadU32(), in.ReadU32()};
}

void ModelPartRecord::Write(ByteWriter& out) const
{
    out.WriteU8(bone);
    out.WriteZeros(kPartPadding);
    for (const uint32_t value : {firstVertex, vertexCount, firstFace, faceCount})
        out.WriteU32(value);
}

ModelVertexRecord ModelVertexRecord::Read(ByteReader& in, ModelKind kind)
{
    ModelVertexRecord record;
    record.position = ReadVec3(in);
    if (kind == ModelKind::Part)
        record.seamValue = in.ReadFloat();

    // No count is stored: entries follow until their weights reach kFullWeight, so a sound vertex
    // has at least one influence.
    for (int total = 0; total < ModelInfluence::kFullWeight && !in.Failed();) {
        // The weight precedes the index in the file but follows it in the struct, so it is read in
        // a statement of its own.
        const uint8_t weight = in.ReadU8();
        record.influences.push_back({VReadPackedIndex(in), weight});
        total += weight;
        // The sixteenth influence is still accepted, and the seventeenth fails the reader and ends
        // the loop.
        if (record.influences.size() > kMaxInfluences)
            in.Fail();
    }
    if (record.influences.size() == 1)
        in.Skip(kSingleInfluencePadding);
    return record;
}

void ModelVertexRecord::Write(ByteWriter& out, ModelKind kind) const
{
    WriteVec3(out, position);
    if (kind == ModelKind::Part)
        out.WriteFloat(seamValue);
    // The weights must add up to kFullWeight at the last influence and not before, or reading back
    // would stop at the wrong place.
    for (const ModelInfluence& influence : influences) {
        out.WriteU8(influence.weight);
        VWritePackedIndex(influence.bone, &out);
    }
    if (influences.size() == 1)
        out.WriteZeros(kSingleInfluencePadding);
}

ModelMeshRecord ModelMeshRecord::Read(ByteReader& in, ModelKind kind)
{
    ModelMeshRecord mesh;
    // Other kinds have no part count in the file, so no byte may be consumed for them.
    mesh.parts.resize(kind == ModelKind::Part ? in.ReadU8() : 0);
    for (ModelPartRecord& part : mesh.parts)
        part = ModelPartRecord::Read(in);

    mesh.vertices.resize(ReadRecordCount(in, kSmallestVertexSize));
    for (ModelVertexRecord& vertex : mesh.vertices)
        vertex = ModelVertexRecord::Read(in, kind);

    mesh.faces.resize(ReadRecordCount(in, kFaceSize));
    for (ModelFaceRecord& face : mesh.faces)
        for (ModelCorner& corner : face.corners)
            corner = {in.ReadU32(), ReadVec3(in), {in.ReadFloat(), in.ReadFloat()}};
    // The texture numbers lie together after the corners of all faces and need a second pass.
    for (ModelFaceRecord& face : mesh.faces)
        face.texture = in.ReadU8();
    return mesh;
}

void ModelMeshRecord::Write(ByteWriter& out, ModelKind kind) const
{
    if (kind == ModelKind::Part) {
        // The count is one byte, so a mesh can have at most 255 parts.
        out.WriteU8(static_cast<uint8_t>(parts.size()));
        for (const ModelPartRecord& part : parts)
            part.Write(out);
    }

    out.WriteU32(static_cast<uint32_t>(vertices.size()));
    for (const ModelVertexRecord& vertex : vertices)
        vertex.Write(out, kind);

    out.WriteU32(static_cast<uint32_t>(faces.size()));
    for (const ModelFaceRecord& face : faces) {
        for (const ModelCorner& corner : face.corners) {
            out.WriteU32(corner.vertex);
            WriteVec3(out, corner.normal);
            out.WriteFloat(corner.uv.u);
            out.WriteFloat(corner.uv.v);
        }
    }
    for (const ModelFaceRecord& face : faces)
        out.WriteU8(face.texture);
}

ModelGroupRecord ModelGroupRecord::Read(ByteReader& in)
{
    return {in.ReadU8(), in.ReadFixedString(kNameFieldSize), in.ReadFixedString(kNameFieldSize)};
}

void ModelGroupRecord::Write(ByteWriter& out) const
{
    out.WriteU8(groupId);
    WriteNameField(out, name);
    WriteNameField(out, textureName);
}

ModelNoteRecord ModelNoteRecord::Read(ByteReader& in)
{
    ModelNoteRecord record = {in.ReadI32(), ReadText(in, kMaxNoteText)};
    // These texts are read only to reach lastFrame behind them, and they must still keep within
    // the length limit.
    for (int i = 0; i < kUnusedNoteTexts; ++i)
        ReadText(in, kMaxNoteText);
    record.lastFrame = in.ReadI32();
    return record;
}

void ModelNoteRecord::Write(ByteWriter& out) const
{
    out.WriteI32(firstFrame);
    WriteText(out, text);
    // Each is written empty, as a zero length alone, so that the reader finds lastFrame in its
    // place.
    for (int i = 0; i < kUnusedNoteTexts; ++i)
        WriteText(out, {});
    out.WriteI32(lastFrame);
}

ModelMotionRecord ModelMotionRecord::Read(ByteReader& in)
{
    // The order is that of the struct's fields, so reordering those would change how the file is
    // read.
    return {ReadText(in), in.ReadI32(), in.ReadI32(), ReadText(in), ReadText(in), in.ReadFloat(), ReadText(in)};
}

void ModelMotionRecord::Write(ByteWriter& out) const
{
    WriteText(out, name);
    out.WriteI32(startFrame);
    out.WriteI32(endFrame);
    WriteText(out, next);
    WriteText(out, transition);
    out.WriteFloat(blendValue);
    WriteText(out, targetFrame);
}

ModelBoxRecord ModelBoxRecord::Read(ByteReader& in)
{
    in.Skip(kBoxHeader);
    ModelBoxRecord record;
    // The list of pointers fixes the order in which the four texts are read; Write has the same
    // list.
    for (std::string* text : {&record.name, &record.frameName, &record.firstText, &record.secondText})
        *text = ReadText(in);
    record.box = {ReadVec3(in), ReadVec3(in)};
    return record;
}

void ModelBoxRecord::Write(ByteWriter& out) const
{
    out.WriteZeros(kBoxHeader);
    for (const std::string* text : {&name, &frameName, &firstText, &secondText})
        WriteText(out, *text);
    WriteVec3(out, box.min);
    WriteVec3(out, box.max);
}
