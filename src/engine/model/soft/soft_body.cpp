/*
 * Turns a frame's meshes into one flat array of particles and moves it with springs. Build lays
 * the meshes end to end, so vertex v of mesh m is particle m_meshStarts[m] + v, and gives each
 * vertex from its mesh's boundCount on a run of springs in m_springs that a kEnd entry closes.
 * m_springStarts leads from a particle to its run, or holds kEnd for a pinned vertex, which Step
 * leaves in place. Step and ResetPositions work on arrays that Build has sized, so Build comes
 * first.
 */
#include "engine/model/soft/soft_body.h"

#include "engine/model/frame/frame.h"

#include <algorithm>
#include <array>
#include <ranges>

namespace {

/// The triangles that touch each vertex of a mesh, in triangle order: those of vertex v are the entries
/// [starts[v], starts[v + 1]) of `triangles`, each the offset of the triangle's first index. Found in one walk, so
/// that the neighbours of every vertex do not each need a walk over all triangles.
struct VertexTriangles {
    std::vector<uint32_t> starts;
    std::vector<uint32_t> triangles;

    // Counts, sums up, then fills. Each count goes one place to the right, so that the running sum
    // leaves a vertex's start in its own place. Indices {0,1,2, 2,1,3} over 4 vertices count to
    // {0,1,2,2,1} and sum to {0,1,3,5,6}: vertex 1 owns entries 1 and 2, which hold the offsets 0
    // and 3.
    explicit VertexTriangles(const VMesh& mesh) : starts(mesh.VertexCount() + 1, 0)
    {
        const std::span<const uint16_t> indices = mesh.indices;
        const auto eachVertex = [&](size_t t, const auto& visit) {
            const std::array<uint16_t, 3> corners = {indices[t], indices[t + 1], indices[t + 2]};
            for (auto k = corners.begin(); k != corners.end(); ++k)
                // A triangle that holds a corner twice is listed once for it.
                if (*k < mesh.VertexCount() && std::find(corners.begin(), k, *k) == k)
                    visit(*k);
        };
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            eachVertex(t, [&](uint16_t corner) { ++starts[corner + 1u]; });
        for (size_t v = 1; v < starts.size(); ++v)
            starts[v] += starts[v - 1];
        triangles.resize(starts.back());
        // The write positions advance in a copy, because Of still needs the starts as they are.
        std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
        for (size_t t = 0; t + 2 < indices.size(); t += 3)
            eachVertex(t, [&](uint16_t corner) { triangles[next[corner]++] = static_cast<uint32_t>(t); });
    }

    std::span<const uint32_t> Of(size_t v) const
    {
        return std::span(triangles).subspan(starts[v], starts[v + 1] - starts[v]);
    }
};

/// The neighbours of `v` among the triangles at the offsets `triangles`, in the order found; their springs as
/// CollectNeighbours tells.
template <typename Offsets>
size_t GatherNeighbours(size_t v, const VMesh& mesh, const Offsets& triangles, VSoftBody::Spring* out, size_t base)
{
    std::array<size_t, VSoftBody::kMaxNeighbours> found{};
    size_t count = 0;
    const auto add = [&](size_t corner) {
        // The cap keeps `found` within its bounds; the search drops a corner already seen in a
        // neighbouring triangle.
        if (count < found.size() && std::find(found.begin(), found.begin() + count, corner) == found.begin() + count)
            found[count++] = corner;
    };
    const std::span<const uint16_t> indices = mesh.indices;
    for (const size_t t : triangles) {
        const std::array<size_t, 3> corners = {indices[t], indices[t + 1], indices[t + 2]};
        // CollectNeighbours passes every triangle of the mesh, so those without v are dropped
        // here.
        if (std::find(corners.begin(), corners.end(), v) == corners.end())
            continue;
        for (const size_t corner : corners)
            if (corner != v && corner < mesh.VertexCount())
                add(corner);
    }
    if (out) {
        for (size_t i = 0; i < count; ++i)
            out[i] = {static_cast<int32_t>(base + found[i]), (mesh.positions[found[i]] - mesh.positions[v]).Length()};
        out[count] = {VSoftBody::kEnd, 0.0f};
    }
    // The closing entry counts too, so a vertex without neighbours still takes one entry.
    return count + 1;
}

} // namespace

void VSoftBody::Build(VFrame& frame)
{
    frame.SetFlag(FrameFlag::kSoftBody, true);

    size_t total = 0;
    m_meshStarts.clear();
    std::vector<VertexTriangles> touching;
    for (const auto& mesh : frame.meshes) {
        m_meshStarts.push_back(total);
        total += mesh->VertexCount();
        touching.emplace_back(*mesh);
    }
    m_meshStarts.push_back(total);
    m_positions.assign(total, {});
    m_velocities.assign(total, {});
    m_springStarts.assign(total, kEnd);

    // This pass has no output and only counts, so that m_springs has its full size before the
    // second pass writes into it through pointers. Both passes must visit the same vertices with
    // the same triangles.
    size_t springTotal = 0;
    for (size_t m = 0; m < frame.meshes.size(); ++m) {
        const VMesh& mesh = *frame.meshes[m];
        for (size_t v = mesh.boundCount; v < mesh.VertexCount(); ++v)
            springTotal += GatherNeighbours(v, mesh, touching[m].Of(v), nullptr, 0);
    }
    m_springs.assign(springTotal, {});

    size_t next = 0;
    for (size_t m = 0; m < frame.meshes.size(); ++m) {
        const VMesh& mesh = *frame.meshes[m];
        const size_t base = m_meshStarts[m];
        for (size_t v = mesh.boundCount; v < mesh.VertexCount(); ++v) {
            m_springStarts[base + v] = static_cast<int32_t>(next);
            next += GatherNeighbours(v, mesh, touching[m].Of(v), &m_springs[next], base);
        }
    }
    ResetPositions(frame);
}

size_t VSoftBody::CollectNeighbours(size_t v, const VMesh& mesh, Spring* out, size_t base)
{
    const size_t triangles = mesh.indices.size() / 3;
    return GatherNeighbours(
        v, mesh, std::views::iota(size_t{0}, triangles) | std::views::transform([](size_t t) { return 3 * t; }), out,
        base);
}

void VSoftBody::ResetPositions(const VFrame& frame)
{
    // The limits matter when the frame no longer matches what Build saw: surplus meshes or
    // vertices are skipped instead of being written outside their share of m_positions.
    for (size_t m = 0; m < frame.meshes.size() && m + 1 < m_meshStarts.size(); ++m) {
        const VMesh& mesh = *frame.meshes[m];
        const size_t base = m_meshStarts[m];
        const size_t count = std::min(mesh.VertexCount(), m_meshStarts[m + 1] - base);
        for (size_t v = 0; v < count; ++v)
            m_positions[base + v] = frame.world.TransformPoint(mesh.positions[v]);
    }
    std::fill(m_velocities.begin(), m_velocities.end(), Vec3{});
}

void VSoftBody::Step(float dt, const Vec3& force)
{
    const size_t count = m_positions.size();
    for (size_t i = 0; i < count; ++i)
        if (m_springStarts[i] >= 0)
            m_velocities[i] += force * dt;

    // Every spring reads the positions from before this step, and those change only below.
    for (size_t i = 0; i < count; ++i) {
        if (m_springStarts[i] < 0)
            continue;
        // Springs are measured from where the vertex would stand after this step. The pull enters
        // the velocity whole, without dt: a neighbour 1.5 away on a spring of rest length 1 adds
        // 0.5 towards it, and one 0.8 away adds 0.2 away from it.
        const Vec3 p = m_positions[i] + m_velocities[i] * dt;
        Vec3 pull;
        for (size_t s = static_cast<size_t>(m_springStarts[i]); m_springs[s].vertex != kEnd; ++s) {
            const Vec3 d = m_positions[static_cast<size_t>(m_springs[s].vertex)] - p;
            const float length = d.Length();
            // Ends that meet give no direction to pull in.
            if (length > 0.0f)
                pull += d * ((length - m_springs[s].restLength) / length);
        }
        m_velocities[i] += pull;
    }

    // Pinned vertices need no test here: their velocity is zero from Build on, and the loops above
    // skip them.
    for (size_t i = 0; i < count; ++i)
        m_positions[i] += m_velocities[i] * dt;
}

std::span<const Vec3> VSoftBody::MeshPositions(size_t mesh) const
{
    if (mesh + 1 >= m_meshStarts.size())
        return {};
    return std::span(m_positions).subspan(m_meshStarts[mesh], m_meshStarts[mesh + 1] - m_meshStarts[mesh]);
}
