// A frame's own mesh vertices as particles in world space, held to their neighbours along the triangle edges by springs
// and pushed by a force at every step. Vertices that other frames move are pinned where they were.
#pragma once

#include "base/math/vec3.h"

#include <cstdint>
#include <span>
#include <vector>

class VFrame;
struct VMesh;

class VSoftBody {
public:
    /// A vertex keeps at most this many neighbours; the later ones get no spring.
    static constexpr size_t kMaxNeighbours = 16;
    static constexpr int32_t kEnd = -1;

    struct Spring {
        int32_t vertex = kEnd; ///< global; kEnd closes a vertex's springs
        float restLength = 0.0f;
    };

    /// Sets the frame's soft-body flag and makes the particles of all its meshes, in mesh order.
    void Build(VFrame& frame);
    /// Moves every particle by one explicit step, without damping.
    void Step(float dt, const Vec3& force);
    /// Puts the particles back where the frame's meshes are in the world now, at rest.
    void ResetPositions(const VFrame& frame);

    /// The neighbours of vertex `v` along the mesh's triangles, in the order found. With `out`, writes their springs
    /// (indices offset by `base`) and the closing entry. Returns the neighbour count + 1 either way.
    static size_t CollectNeighbours(size_t v, const VMesh& mesh, Spring* out, size_t base);

    size_t VertexCount() const { return m_positions.size(); }
    std::span<const Vec3> Positions() const { return m_positions; }
    std::span<const Vec3> Velocities() const { return m_velocities; }
    /// The particles of one mesh of the frame.
    std::span<const Vec3> MeshPositions(size_t mesh) const;
    /// -1 for a pinned vertex.
    int32_t SpringStart(size_t vertex) const { return m_springStarts[vertex]; }
    std::span<const Spring> Springs() const { return m_springs; }

private:
    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_velocities;
    std::vector<size_t> m_meshStarts; ///< one more than meshes: the last is the vertex count
    std::vector<Spring> m_springs;
    std::vector<int32_t> m_springStarts;
};
