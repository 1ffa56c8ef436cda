/*
 * Computes new terrain vertices from existing triangles and appends them to the mesh.
 * Barycentric::Of finds a point's weights, InterpolateWith mixes the corners' attributes by them,
 * and CommitPatch stores the resulting vertices with a complete new index list. Interpolation has
 * to come before the commit, because the commit replaces the indices that triangle numbers refer
 * to.
 */
#include "round/course/terrain_patch.h"

#include "base/color.h"
#include "engine/model/frame/mesh.h"

#include <cmath>

Barycentric Barycentric::Of(const Vec3& point, const Vec3& a, const Vec3& b, const Vec3& c)
{
    const Vec3 normal = Vec3::Cross(b - a, c - a);
    const float ax = std::fabs(normal.x), ay = std::fabs(normal.y), az = std::fabs(normal.z);
    // The two axes that are kept.
    int first = 1, second = 2;
    // A level triangle has its normal along y and is solved in x and z. On a tie y is dropped
    // before z, and z before x.
    if (ay >= ax && ay >= az)
        first = 0;
    else if (az >= ax && az >= ay) {
        first = 0;
        second = 1;
    }
    const float e1 = b[first] - a[first], e2 = c[first] - a[first], p1 = point[first] - a[first];
    const float f1 = b[second] - a[second], f2 = c[second] - a[second], p2 = point[second] - a[second];
    // Cramer's rule for p = u * e + w * f on the kept axes. With corners (0,0,0), (10,0,0),
    // (0,0,10) and point (2,5,3) the determinant is 100, u is 20 / 100 = 0.2 and w is 30 / 100 =
    // 0.3, leaving 0.5 for the first corner; the height 5 plays no part.
    const float determinant = e1 * f2 - e2 * f1;
    // A triangle without area gives zero weights, so every mix returns the first corner's value.
    if (determinant == 0.0f)
        return {};
    return {(p1 * f2 - e2 * p2) / determinant, (e1 * p2 - p1 * f1) / determinant};
}

uint32_t Barycentric::MixColour(uint32_t a, uint32_t b, uint32_t c) const
{
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float value = Mix(float(a >> shift & 0xFF), float(b >> shift & 0xFF), float(c >> shift & 0xFF));
        // A point outside the triangle has a weight below 0 or above 1, which can push a channel
        // out of its byte and, unclamped, into its neighbours.
        const float clamped = value < 0 ? 0 : value > 255 ? 255 : value;
        mixed |= static_cast<uint32_t>(clamped) << shift;
    }
    return mixed;
}

uint32_t StoredColour(const VMesh& mesh, size_t vertex)
{
    if (vertex < mesh.litColours.size())
        return mesh.litColours[vertex];
    return vertex < mesh.baseColours.size() ? mesh.baseColours[vertex] : kWhite;
}

PatchVertex InterpolateOnTriangle(const VMesh& mesh, size_t triangle, const Vec3& point)
{
    const uint16_t i0 = mesh.indices[triangle * 3], i1 = mesh.indices[triangle * 3 + 1],
                   i2 = mesh.indices[triangle * 3 + 2];
    return InterpolateWith(mesh, triangle,
                           Barycentric::Of(point, mesh.positions[i0], mesh.positions[i1], mesh.positions[i2]), point);
}

PatchVertex InterpolateWith(const VMesh& mesh, size_t triangle, const Barycentric& weights, const Vec3& point)
{
    const uint16_t i0 = mesh.indices[triangle * 3], i1 = mesh.indices[triangle * 3 + 1],
                   i2 = mesh.indices[triangle * 3 + 2];
    PatchVertex vertex;
    vertex.position = point;
    // A stream that does not hold one entry per vertex is not read, and the attribute keeps its
    // default.
    if (mesh.normals.size() == mesh.VertexCount())
        vertex.normal = weights.Mix(mesh.normals[i0], mesh.normals[i1], mesh.normals[i2]);
    vertex.colour = weights.MixColour(StoredColour(mesh, i0), StoredColour(mesh, i1), StoredColour(mesh, i2));
    if (mesh.uv.size() == mesh.VertexCount())
        vertex.uv = weights.Mix(mesh.uv[i0], mesh.uv[i1], mesh.uv[i2]);
    if (mesh.uv2.size() == mesh.VertexCount())
        vertex.uv2 = weights.Mix(mesh.uv2[i0], mesh.uv2[i1], mesh.uv2[i2]);
    return vertex;
}

namespace {

// Builds a new array of the old entries followed by one value taken from each added vertex. An
// array whose size is not the old vertex count is returned as it is, so a stream the mesh lacks
// stays absent.
template <typename T, typename Take>
SharedArray<T> Grown(const SharedArray<T>& old, size_t oldCount, std::span<const PatchVertex> added, Take take)
{
    if (old.size() != oldCount)
        return old;
    SharedArray<T> grown(oldCount + added.size());
    std::copy(old.begin(), old.end(), grown.begin());
    for (size_t i = 0; i < added.size(); ++i)
        grown[oldCount + i] = take(added[i]);
    return grown;
}

} // namespace

void CommitPatch(VMesh& mesh, std::span<const PatchVertex> added, std::span<const uint16_t> indices)
{
    // Taken before the positions grow, so that every stream is measured against the old count. The
    // vertex added[i] ends up at index count + i, which is how `indices` must name it.
    const size_t count = mesh.VertexCount();
    mesh.positions = Grown(mesh.positions, count, added, [](const PatchVertex& v) { return v.position; });
    mesh.normals = Grown(mesh.normals, count, added, [](const PatchVertex& v) { return v.normal; });
    mesh.baseColours = Grown(mesh.baseColours, count, added, [](const PatchVertex& v) { return v.colour; });
    mesh.uv = Grown(mesh.uv, count, added, [](const PatchVertex& v) { return v.uv; });
    mesh.uv2 = Grown(mesh.uv2, count, added, [](const PatchVertex& v) { return v.uv2; });
    if (mesh.seamNormals.size() == count) {
        for (const PatchVertex& vertex : added)
            mesh.seamNormals.push_back(vertex.normal);
    }
    if (mesh.litColours.size() == count) {
        for (const PatchVertex& vertex : added)
            mesh.litColours.push_back(vertex.colour);
        // The bound vertices point into the lit colours, which may have moved.
        mesh.UseOwnColours();
    }
    // The list replaces the old triangles instead of extending them, so the caller has to include
    // those that are to remain.
    mesh.indices = SharedArray<uint16_t>(indices);
    // Buffers prepared from the old vertices and indices no longer match the mesh.
    mesh.preparedBuffers.reset();
    if (!mesh.positions.empty())
        mesh.ComputeCentre();
}
