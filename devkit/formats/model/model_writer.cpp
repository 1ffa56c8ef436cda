/*
 * Builds model files as a run of chunks, each a tag, a payload size and the payload, where an
 * empty payload means that the chunk is left out. The other two functions prepare a source in
 * place before it is encoded: one moves the mesh into the spaces of its bones, the other hands it
 * to a new frame.
 */
#include "devkit/formats/model/model_writer.h"

#include "base/byte_writer.h"
#include "engine/model/file/skeleton.h"

#include <cassert>

namespace {

template <typename Record>
Bytes EncodeList(const std::vector<Record>& records)
{
    // Without this a list of no records would still give a payload, its zero count, and so a
    // chunk.
    if (records.empty())
        return {};
    ByteWriter out;
    out.WriteU32(static_cast<uint32_t>(records.size()));
    for (const Record& record : records)
        record.Write(out);
    return out.Take();
}

Bytes EncodeBones(const std::vector<ModelBoneRecord>& bones, ModelKind kind)
{
    ByteWriter out;
    ModelBoneRecord::WriteCount(out, bones.size());
    for (const ModelBoneRecord& bone : bones)
        bone.Write(out, kind);
    return out.Take();
}

Bytes EncodeKeys(const std::vector<ModelKeyBlock>& blocks)
{
    if (blocks.empty())
        return {};
    ByteWriter out;
    for (const ModelKeyBlock& block : blocks) {
        VWritePackedIndex(block.bone, &out);
        out.WriteU32(static_cast<uint32_t>(block.positions.size()));
        for (const VPosKey& key : block.positions) {
            out.WriteFloat(key.time);
            WriteVec3(out, key.value);
        }
        out.WriteU32(static_cast<uint32_t>(block.rotations.size()));
        for (const VRotKey& key : block.rotations)
            for (const float value : {key.time, key.value.x, key.value.y, key.value.z, key.value.w})
                out.WriteFloat(value);
        out.WriteU32(0);
    }
    // The blocks have no count in front; a bone index of kNoIndex ends them instead.
    VWritePackedIndex(VFrame::kNoIndex, &out);
    return out.Take();
}

Bytes EncodeMesh(const ModelMeshRecord& mesh, ModelKind kind)
{
    ByteWriter out;
    // The faces decide: a mesh with vertices but no faces gets no chunk.
    if (!mesh.faces.empty())
        mesh.Write(out, kind);
    return out.Take();
}

} // namespace

Bytes EncodeModel(const ModelSource& source, ModelKind kind)
{
    ByteWriter file;
    const auto add = [&](const ModelChunk& chunk, const Bytes& payload) {
        if (!HasChunk(kind, chunk) || payload.empty())
            return;
        file.WriteBytes(AsBytes(chunk.tag));
        file.WriteU32(static_cast<uint32_t>(payload.size()));
        file.WriteBytes(payload);
    };
    add(Chunk::kTextures, EncodeList(source.textures));
    add(Chunk::kBones, EncodeBones(source.bones, kind));
    add(Chunk::kKeys, EncodeKeys(source.keys));
    add(Chunk::kMesh, EncodeMesh(source.mesh, kind));
    add(Chunk::kMeshGroups, EncodeList(source.meshGroups));
    add(Chunk::kNotes, EncodeList(source.notes));
    add(Chunk::kMotions, EncodeList(source.motions));
    add(Chunk::kBoxes, EncodeList(source.boxes));
    return file.Take();
}

// Changes the source in place, so a second call would move the mesh again. Each vertex needs at
// least one influence, and its bone must be in source.bones, since the first influence names the
// space.
void MoveIntoBoneSpaces(ModelSource& source, ModelKind kind)
{
    const Skeleton skeleton = Skeleton::Build(source.bones);
    assert(skeleton.root);
    std::vector<ModelVertexRecord>& vertices = source.mesh.vertices;
    for (ModelVertexRecord& vertex : vertices)
        vertex.position =
            skeleton.Bone(vertex.influences.front().bone)->world.Inverse().TransformPoint(vertex.position);
    // In a part only the positions move; its corner normals stay in model space.
    if (kind == ModelKind::Part)
        return;

    const std::vector<const VFrame*> spaces = skeleton.NormalSpaces(vertices);
    for (ModelFaceRecord& face : source.mesh.faces) {
        for (ModelCorner& corner : face.corners) {
            // The space for a normal is looked up by the first influence of the corner's vertex,
            // but comes from NormalSpaces and needn't be the bone's own frame.
            const VFrame& space = *spaces[vertices[corner.vertex].influences.front().bone];
            // TransformVector rather than TransformPoint, because a normal is a direction and must
            // not be shifted by the frame's position.
            corner.normal = space.world.Inverse().TransformVector(corner.normal);
        }
    }
}

void MakePart(ModelSource& source, std::string_view frameName)
{
    assert(source.bones.size() <= UINT8_MAX);
    // The size is taken before the frame is added, so it is the index that the new frame will get:
    // with 3 bones, frame 3. Any earlier parts are replaced by this one, which covers all vertices
    // and faces.
    source.mesh.parts = {{.bone = static_cast<uint8_t>(source.bones.size()),
                          .vertexCount = static_cast<uint32_t>(source.mesh.vertices.size()),
                          .faceCount = static_cast<uint32_t>(source.mesh.faces.size())}};
    source.bones.push_back({std::string(frameName), ModelBoneRecord::kNoParent, {}});
}
