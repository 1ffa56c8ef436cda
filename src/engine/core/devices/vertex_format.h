// The formats of device vertex buffers, and where each part of a vertex lies in them.
#pragma once

#include <cstdint>

/// The parts of a vertex, which follow each other in this order.
namespace VertexFormat {
constexpr uint32_t kPositionMask = 0x0E;
constexpr uint32_t kPosition = 0x02;         ///< Three floats.
constexpr uint32_t kWeightedPosition = 0x0C; ///< Three floats, then three weights; the fourth is what they leave of 1.
constexpr uint32_t kBoneIndices = 0x1000;    ///< Four bytes. Always together with kWeightedPosition.
constexpr uint32_t kNormal = 0x10;           ///< Three floats.
constexpr uint32_t kColour = 0x40;           ///< One ARGB word.
constexpr uint32_t kOneUV = 0x100;           ///< Two floats.
constexpr uint32_t kTwoUVs = 0x200;          ///< Four floats.
} // namespace VertexFormat

/// Byte offsets within one vertex. The position is at 0.
struct VVertexLayout {
    static constexpr int kAbsent = -1;

    int weights = kAbsent;
    int boneIndices = kAbsent;
    int normal = kAbsent;
    int colour = kAbsent;
    int uv = kAbsent;
    int uv2 = kAbsent;
    int stride = 0;

    static constexpr VVertexLayout Of(uint32_t format)
    {
        using namespace VertexFormat;
        VVertexLayout layout;
        const auto append = [&layout](bool present, int bytes) {
            if (!present)
                return kAbsent;
            layout.stride += bytes;
            return layout.stride - bytes;
        };
        append(true, 3 * sizeof(float));
        layout.weights = append((format & kPositionMask) == kWeightedPosition, 3 * sizeof(float));
        layout.boneIndices = append(format & kBoneIndices, sizeof(uint32_t));
        layout.normal = append(format & kNormal, 3 * sizeof(float));
        layout.colour = append(format & kColour, sizeof(uint32_t));
        layout.uv = append(format & (kOneUV | kTwoUVs), 2 * sizeof(float));
        layout.uv2 = append(format & kTwoUVs, 2 * sizeof(float));
        return layout;
    }
};
