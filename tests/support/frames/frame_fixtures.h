// Frame trees and meshes put together by hand, and a view that keeps what it is given instead of drawing it.
#pragma once

#include "engine/core/render/render_view.h"
#include "engine/model/frame/frame.h"
#include "engine/model/frame/mesh_builder.h"

#include <deque>

/// The top of a new tree, with index 0.
std::unique_ptr<VFrame> MakeRoot(std::string_view name, const Matrix43& rest = {});
/// The new first child of `parent`, with the next free index, standing in its rest pose.
VFrame& AddChild(VFrame& parent, std::string_view name, const Matrix43& rest = {});

/// One corner of a face, in model space. By default it faces a camera that looks along z.
struct TestCorner {
    Vec3 position;
    VFrame* frame = nullptr;
    std::vector<VLoadInfluence> influences = {};
    Vec3 normal = {0, 0, -1};
    VTexCoord uv = {};
    float seamValue = kNoSeam;
};

/// Collects faces as a loader would.
class TestGeometry {
public:
    void AddTriangle(const std::array<TestCorner, 3>& corners, const VMaterial& material = {});
    /// A square of `frame` in a plane of constant z, facing toward -z.
    void AddSquare(VFrame& frame, const Vec3& centre, float halfSide, const VMaterial& material = {});
    /// Builds the meshes of a tree and readies them for drawing.
    bool BuildInto(VFrame& root) const;

    std::vector<VLoadVertex> vertices;
    std::vector<VLoadFace> faces;

private:
    std::deque<VMaterial> m_materials;
};

/// 200 x 200 pixels, looking along z from (0, 0, -100): in the plane z = 0 one unit is one pixel.
class RecordingView : public VRenderView {
public:
    struct Draw {
        std::vector<VVertex> vertices;
        uint32_t mode;
        uint32_t flags;
    };

    RecordingView();
    void DrawIndexed(std::span<const VVertex> vertices, std::span<const uint16_t> indices, uint32_t mode,
                     uint32_t flags) override;

    bool recording = true;
    std::vector<Draw> draws;
};
