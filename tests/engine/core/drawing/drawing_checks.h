// Small tools that the drawing tests share.
#pragma once

#include "support/engine/recording_rig.h"

#include <gtest/gtest.h>

/// Whether two fields of the vertices hold these pairs, in this order.
inline testing::AssertionResult HasPairs(const std::vector<VVertex>& vertices, float VVertex::*first,
                                         float VVertex::*second, const std::vector<Vec2>& expected, float slack)
{
    bool same = vertices.size() == expected.size();
    testing::Message actual;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 pair{vertices[i].*first, vertices[i].*second};
        actual << " (" << pair.x << ", " << pair.y << ")";
        same = same && std::abs(pair.x - expected[i].x) <= slack && std::abs(pair.y - expected[i].y) <= slack;
    }
    return same ? testing::AssertionSuccess() : testing::AssertionFailure() << "the vertices have" << actual;
}

inline testing::AssertionResult IsAt(const RecordedDraw& draw, const std::vector<Vec2>& positions)
{
    return HasPairs(draw.vertices, &VVertex::x, &VVertex::y, positions, 0.01f);
}

inline testing::AssertionResult HasUvs(const RecordedDraw& draw, const std::vector<Vec2>& uvs)
{
    return HasPairs(draw.vertices, &VVertex::u, &VVertex::v, uvs, 0.0001f);
}

/// Clockwise from the top left.
inline std::vector<Vec2> Box(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

inline std::vector<VVertex> Projected(const VRenderView& view, const std::vector<Vec3>& points,
                                      uint32_t colour = kWhite)
{
    std::vector<VVertex> vertices(points.size(), {.colour = colour});
    view.TransformPoints(vertices, points, view.WorkingTransform(), /*noClip=*/false);
    return vertices;
}

/// Two clockwise triangles over the four corners of a Box.
constexpr uint16_t kQuadIndices[] = {0, 1, 2, 0, 2, 3};

/// Right, up and forward for a camera that looks straight down from that height.
inline Matrix43 LookingDownFrom(float height)
{
    return {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, height, 0}};
}

class RecordedDrawing : public testing::Test, public RecordingRig {
protected:
    using RecordingRig::RecordingRig;

    RecordedDraw OnlyDraw()
    {
        std::vector<RecordedDraw> draws = TakeDraws();
        EXPECT_EQ(draws.size(), 1u);
        return draws.size() == 1 ? draws[0] : RecordedDraw{};
    }
};
