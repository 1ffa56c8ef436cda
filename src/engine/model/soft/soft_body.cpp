#include "engine/model/soft/soft_body.h"

#include "engine/model/frame/frame.h"

#include <algorithm>
#include <array>

void VSoftBody::Build(VFrame& frame)
{
    frame.SetFlag(FrameFlag::kSoftBody, true);

    size_t total = 0;
    m_meshStarts.clear();
    for (const auto& mesh : frame.meshes) {
        m_meshStarts.push_back(total);
        total += mesh->VertexCount();
    }
    m_meshStarts.push_back(total);
    m_positions.assign(total, {});
    m_velocities.assign(total, {});
    m_springStarts.assign(total, kEnd);

    size_t springTotal = 0;
    for (const auto& mesh : frame.meshes)
        for (size_t v = mesh->boundCount; v < mesh->VertexCount(); ++v)
            springTotal += CollectNeighbours(v, *mesh, nullptr, 0);
    m_springs.assign(springTotal, {});

    size_t next = 0;
    for (size_t m = 0; m < frame.meshes.size(); ++m) {
        const VMesh& mesh = *frame.meshes[m];
        const size_t base = m_meshStarts[m];
        for (size_t v = mesh.boundCount; v < mesh.VertexCount(); ++v) {
            m_springStarts[base + v] = static_cast<int32_t>(next);
            next += CollectNeighbours(v, mesh, &m_springs[next], base);
        }
    }
    ResetPositions(frame);
}

size_t VSoftBody::CollectNeighbours(size_t v, const VMesh& mesh, Spring* out, size_t base)
{
    std::array<size_t, kMaxNeighbours> found{};
    size_t count = 0;
    const auto add = [&](size_t corner) {
        if (count < kMaxNeighbours && std::find(found.begin(), found.begin() + count, corner) == found.begin() + count)
            found[count++] = corner;
    };
    const std::span<const uint16_t> indices = mesh.indices;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::array<size_t, 3> corners = {indices[t], indices[t + 1], indices[t + 2]};
        if (std::find(corners.begin(), corners.end(), v) == corners.end())
            continue;
        for (const size_t corner : corners)
            if (corner != v && corner < mesh.VertexCount())
                add(corner);
    }
    if (out) {
        for (size_t i = 0; i < count; ++i)
            out[i] = {static_cast<int32_t>(base + found[i]), (mesh.positions[found[i]] - mesh.positions[v]).Length()};
        out[count] = {kEnd, 0.0f};
    }
    return count + 1;
}

void VSoftBody::ResetPositions(const VFrame& frame)
{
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

    for (size_t i = 0; i < count; ++i)
        m_positions[i] += m_velocities[i] * dt;
}

std::span<const Vec3> VSoftBody::MeshPositions(size_t mesh) const
{
    if (mesh + 1 >= m_meshStarts.size())
        return {};
    return std::span(m_positions).subspan(m_meshStarts[mesh], m_meshStarts[mesh + 1] - m_meshStarts[mesh]);
}
