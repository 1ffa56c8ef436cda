// A frame's records in a model file.
//
//   bone       name and a zero byte, packed parent index, rest matrix
//   key block  packed frame index, count and position keys, count and rotation keys, a reserved word
#include "engine/model/frame/frame.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "engine/model/frame/model_encoding.h"

#include <algorithm>

namespace {

void ReadValue(ByteReader& in, Vec3& position)
{
    position = ReadVec3(in);
}

void ReadValue(ByteReader& in, VQuaternion& rotation)
{
    rotation = {in.ReadFloat(), in.ReadFloat(), in.ReadFloat(), in.ReadFloat()};
    rotation.Normalize();
}

void WriteValue(ByteWriter& out, const Vec3& position)
{
    WriteVec3(out, position);
}

void WriteValue(ByteWriter& out, const VQuaternion& rotation)
{
    for (const float component : {rotation.x, rotation.y, rotation.z, rotation.w})
        out.WriteFloat(component);
}

template <typename Value>
void ReadTrack(ByteReader& in, SharedArray<VKey<Value>>& track, float& latestTime)
{
    // A key is nothing but floats, in memory as in the file.
    const uint32_t count = in.ReadU32();
    track = SharedArray<VKey<Value>>(in.Expect(count, sizeof(VKey<Value>)) ? count : 0);
    for (VKey<Value>& key : track) {
        key.time = in.ReadFloat();
        ReadValue(in, key.value);
        latestTime = std::max(latestTime, key.time);
    }
}

template <typename Value>
void WriteTrack(ByteWriter& out, const SharedArray<VKey<Value>>& track)
{
    out.WriteU32(static_cast<uint32_t>(track.size()));
    for (const VKey<Value>& key : track) {
        out.WriteFloat(key.time);
        WriteValue(out, key.value);
    }
}

bool IsWritten(const VFrame& frame, bool withMeshFrames, std::string_view filter)
{
    return frame.meshes.empty() || (withMeshFrames && (filter.empty() || EqualsNoCase(frame.Name(), filter)));
}

size_t HandOver(const ByteWriter& records, ByteWriter* out)
{
    if (out)
        out->WriteBytes(records.Data());
    return records.Size();
}

} // namespace

float VFrame::ReadKeys(ByteReader& in)
{
    float latestTime = 0.0f;
    ReadTrack(in, posKeys, latestTime);
    ReadTrack(in, rotKeys, latestTime);
    in.Skip(sizeof(uint32_t));
    return latestTime;
}

int VFrame::AssignIndices(int start, bool withMeshFrames, std::string_view filter)
{
    ForEachDepthFirst([&](VFrame& frame) {
        if (IsWritten(frame, withMeshFrames, filter))
            frame.index = start++;
    });
    return start;
}

size_t VFrame::WriteBones(ByteWriter* out, VBoneRecords records, std::string_view filter)
{
    const bool withMeshFrames = records == VBoneRecords::Full || records == VBoneRecords::NamesOnly;
    const bool withMatrices = records == VBoneRecords::Full || records == VBoneRecords::Bounds;

    ByteWriter bones;
    ForEachDepthFirst([&](const VFrame& frame) {
        if (!IsWritten(frame, withMeshFrames, filter))
            return;
        bones.WriteZeroTerminated(frame.m_name);
        VWritePackedIndex(frame.m_parent ? frame.m_parent->index : kNoIndex, &bones);
        if (withMatrices)
            WriteMatrix(bones, frame.m_restLocal);
    });
    return HandOver(bones, out);
}

size_t VFrame::WriteKeys(ByteWriter* out)
{
    ByteWriter blocks;
    ForEachDepthFirst([&](const VFrame& frame) {
        // A frame without a number is not in the file, and its number would read as the end of the blocks.
        if (!frame.HasKeys() || frame.index == kNoIndex)
            return;
        VWritePackedIndex(frame.index, &blocks);
        WriteTrack(blocks, frame.ReducePositionKeys());
        WriteTrack(blocks, frame.ReduceRotationKeys());
        blocks.WriteU32(0);
    });
    return HandOver(blocks, out);
}
