// Parts are modelled apart, so the normals along a seam differ on its two sides. Welding gives both sides their sum.
#include "engine/model/frame/frame.h"

namespace {

constexpr float kWeldTolerance = 0.001f;

struct SeamVertex {
    Vec3 position;
    Vec3 normal;
    float seam;
    Vec3* welded;
    bool done = false;

    bool Touches(const SeamVertex& other) const
    {
        return seam == other.seam && LargestDifference(position, other.position) < kWeldTolerance;
    }

    /// The same point of the surface, which another texture coordinate or material has split off.
    bool IsTwinOf(const SeamVertex& other) const
    {
        return Touches(other) && LargestDifference(normal, other.normal) < kWeldTolerance;
    }
};

bool IsOnSeam(const VMesh& mesh, size_t vertex)
{
    return !mesh.seamValues.empty() && !mesh.seamNormals.empty() && mesh.seamValues[vertex] != kNoSeam;
}

std::vector<SeamVertex> SeamVerticesOf(VFrame& frame)
{
    std::vector<SeamVertex> vertices;
    for (const auto& mesh : frame.meshes)
        for (size_t i = 0; i < mesh->VertexCount(); ++i)
            if (IsOnSeam(*mesh, i))
                vertices.push_back({mesh->positions[i], mesh->normals[i], mesh->seamValues[i], &mesh->seamNormals[i]});
    return vertices;
}

/// Adds `normal` to the first of `vertices` and to its twins among the rest.
void AddToTwins(std::span<SeamVertex> vertices, const Vec3& normal)
{
    for (SeamVertex& vertex : vertices) {
        if (vertex.IsTwinOf(vertices.front())) {
            *vertex.welded += normal;
            vertex.done = true;
        }
    }
}

void Weld(std::span<SeamVertex> ours, std::span<SeamVertex> theirs)
{
    for (size_t i = 0; i < ours.size(); ++i) {
        if (ours[i].done)
            continue;
        for (size_t j = 0; j < theirs.size(); ++j) {
            if (theirs[j].done || !ours[i].Touches(theirs[j]))
                continue;
            AddToTwins(ours.subspan(i), theirs[j].normal);
            AddToTwins(theirs.subspan(j), ours[i].normal);
        }
    }
}

/// Brings a weighted vertex's welded normal into the space of each of its bones.
void SpreadToInfluences(VMesh& mesh, size_t vertex)
{
    const Matrix43& toModel = mesh.boundFrames[vertex]->GetRestWorld();
    for (size_t entry = mesh.influenceStarts[vertex]; entry < mesh.influenceStarts[vertex + 1]; ++entry) {
        const Matrix43 toBone = toModel * mesh.influenceFrames[entry]->GetRestWorld().Inverse();
        mesh.seamInfluenceNormals[entry] = toBone.TransformVector(mesh.seamNormals[vertex]);
    }
}

} // namespace

void VFrame::SaveNormals()
{
    for (const auto& mesh : meshes)
        mesh->ResetSeamNormals();
}

void VFrame::WeldSeamNormals(VFrame& part)
{
    for (VFrame* other = this; other; other = other->NextSibling()) {
        std::vector<SeamVertex> ours = SeamVerticesOf(part);
        std::vector<SeamVertex> theirs = SeamVerticesOf(*other);
        Weld(ours, theirs);
    }
}

void VFrame::FinishSeamNormals()
{
    for (const auto& mesh : meshes) {
        for (size_t i = 0; i < mesh->VertexCount(); ++i) {
            if (!IsOnSeam(*mesh, i))
                continue;
            mesh->seamNormals[i].Normalize();
            if (i < mesh->weightedCount)
                SpreadToInfluences(*mesh, i);
        }
    }
}
