// Convex hulls arranged in an octree, for a sphere that moves along a straight path: how far it can go before it
// touches one, and on which face.
#pragma once

#include "base/math/vec3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class VRenderView;

/// A face plane: a point q lies in front of it when Dot(normal, q) + d > 0. The normal is of unit length or zero.
struct VHullPlane {
    Vec3 normal;
    float d = 0.0f;
};

class VHullTree {
public:
    static constexpr size_t kMaxPlanes = 32;
    /// How far in front of a face plane a point of the hull may lie for the hull still to count as convex.
    static constexpr float kConvexTolerance = 0.001f;
    static constexpr uint32_t kNodeColour = 0x4000FF00;
    static constexpr uint32_t kHullColour = 0xFFFF0000;

    struct Hull {
        BoundingBox box;
        std::vector<VHullPlane> planes; ///< at most kMaxPlanes
        mutable bool queried = false;   ///< a query tested it since the last debug drawing
    };

    struct Node {
        struct Kept {
            uint8_t sideCode = 0;
            const Hull* hull = nullptr;
        };
        Vec3 split;
        uint8_t childMask = 0;
        std::array<std::unique_ptr<Node>, 8> children;
        mutable bool queried = false;
        /// Hulls that straddle the split, or a list that no split divides.
        std::vector<Kept> kept;
    };

    VHullTree();
    ~VHullTree();
    VHullTree(const VHullTree&) = delete;
    VHullTree& operator=(const VHullTree&) = delete;

    /// Builds a hull from triangles, three points each, and adds it. It is added whether or not it is convex.
    void AddHull(std::span<const Vec3> points);
    void AddItem(std::unique_ptr<Hull> hull);
    /// Arranges every hull added so far; later ones reach queries only after the next Build.
    void Build();

    /// The fraction of `delta` that a sphere can travel from `start`, 1 when it touches nothing. The touched face goes
    /// to `touched`.
    float SweepSphere(const Vec3& start, const Vec3& delta, float radius, VHullPlane* touched = nullptr) const;

    /// Outlines the nodes and hulls that queries visited since the last drawing, and forgets them.
    void DrawDebug(VRenderView& view);

    static int Depth(const Node& node);
    static uint8_t SideCode(const BoundingBox& box, const Vec3& point);
    /// 8 when the code straddles on any axis.
    static int OctantOf(uint8_t sideCode);
    /// Whether the points lie behind every triangle's plane; the first plane that one lies in front of goes to `out`.
    static bool IsConvex(std::span<const Vec3> points, VHullPlane* out = nullptr);

    const Node* Root() const { return m_root.get(); }
    size_t HullCount() const { return m_hulls.size(); }
    const Hull& HullAt(size_t i) const { return *m_hulls[i]; }
    const BoundingBox& Bounds() const { return m_bounds; }

private:
    using HullList = std::vector<const Hull*>;

    static std::unique_ptr<Node> BuildNode(const HullList& hulls);
    static void ImproveSplit(Vec3& split, const HullList& hulls);
    float QueryNode(const Node& node, const BoundingBox& box, const Vec3& start, const Vec3& delta, float radius,
                    VHullPlane* touched, float best) const;
    static float SweepHull(const Vec3& start, const Vec3& delta, float radius, VHullPlane* touched, const Hull& hull,
                           float best);
    void DrawNode(VRenderView& view, const BoundingBox& box, Node& node, int depth);
    static void DrawBox(VRenderView& view, const BoundingBox& box, uint32_t colour, float inflate);

    std::vector<std::unique_ptr<Hull>> m_hulls;
    BoundingBox m_bounds;
    std::unique_ptr<Node> m_root;
};
