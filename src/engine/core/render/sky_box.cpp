/*
 * Loads six face textures and draws them on a cube centred on the eye, so that moving the camera
 * brings no face nearer. Load has to come before Draw, which does nothing while the first face has
 * no texture. Draw takes the cube's size from the view's far distance, projects the eight corners
 * once and builds the faces from them by table. The textures are held until the destructor gives
 * them back to the owner.
 */
#include "engine/core/render/sky_box.h"

#include "engine/core/devices/primitive_flags.h"
#include "engine/core/devices/texture_flags.h"
#include "engine/core/render/clip_mode.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"

#include <string>

namespace {

// Corners 0 to 3 have z = 1 and 4 to 7 have z = -1. The face table refers to these positions, so
// the order can't change alone.
constexpr std::array<Vec3, 8> kCorners = {
    {{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1}}};

struct Face {
    const char* suffix;
    std::array<int, 4> corners;
    std::array<std::array<float, 2>, 4> uv;
};

// The row number is also the index into m_textures. Texture coordinates stand here per face
// because a corner shared by three faces needs different ones in each.
constexpr std::array<Face, VSkyBox::kFaces> kFaceTable = {{
    {"ft", {0, 1, 2, 3}, {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
    {"bk", {4, 5, 6, 7}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}},
    {"lf", {4, 0, 3, 5}, {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
    {"rt", {1, 7, 6, 2}, {{{1, 0}, {0, 0}, {0, 1}, {1, 1}}}},
    {"dn", {5, 3, 2, 6}, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}},
    {"up", {7, 1, 0, 4}, {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}},
}};

/// The cube's half edge is the far distance over this, so that its corners (at sqrt(3) times it) stay inside.
constexpr float kFarShare = 1.8f;

/// Texture coordinates pulled in by half a texel of 256, so that the edges sample from 1/512 to 511/512.
constexpr float Inset(float t)
{
    return t * 0.99609375f + 0.001953125f;
}

} // namespace

VSkyBox::~VSkyBox()
{
    for (const int texture : m_textures)
        if (texture != 0 && Owner())
            Owner()->ReleaseTexture(texture);
}

int VSkyBox::Load(std::string_view baseName)
{
    // 57 characters, two of suffix and four of ".bmp" make 63, which leaves room for a terminator
    // in 64 bytes.
    if (baseName.size() > kMaxBaseName)
        return 1;
    for (size_t face = 0; face < kFaces; ++face) {
        const std::string fileName = std::string(baseName) + kFaceTable[face].suffix + ".bmp";
        m_textures[face] = Owner()->LoadTexture(fileName, TextureFlag::kFullDetail, ScaleClass::Never);
        if (m_textures[face] == 0)
            return 1;
    }
    return 0;
}

void VSkyBox::Draw(VRenderView& view, uint32_t flags, uint32_t colour)
{
    if (m_textures[0] == 0)
        return;
    // Worked out anew on each drawing, as the far distance belongs to the view. A distance of 1800
    // gives a half edge of 1000 and corners about 1732 away.
    m_size = view.FarDistance() / kFarShare;

    std::array<VVertex, 8> corners;
    const Matrix43& toView = view.WorkingTransform();
    for (size_t k = 0; k < corners.size(); ++k) {
        corners[k].view = toView.TransformPoint(view.EyePosition() + kCorners[k] * m_size);
        view.ProjectPoint(corners[k]);
    }

    const bool white = colour == 0xFFFFFFFF;
    const uint32_t clipMode = flags | ClipMode::kTwoSided | (white ? ClipMode::kWhiteCuts : 0);
    for (size_t face = 0; face < kFaces; ++face) {
        std::array<VVertex, 4> ring;
        for (size_t i = 0; i < ring.size(); ++i) {
            // A reference, since the projected corner is shared: its coordinates and colour are
            // overwritten for this face and then copied into the ring, so the copy has to come
            // last.
            VVertex& corner = corners[static_cast<size_t>(kFaceTable[face].corners[i])];
            corner.u = Inset(kFaceTable[face].uv[i][0]);
            corner.v = Inset(kFaceTable[face].uv[i][1]);
            corner.colour = colour;
            ring[i] = corner;
        }
        const uint32_t word =
            (static_cast<uint32_t>(m_textures[face]) & Prim::kTextureMask) | flags | (white ? Prim::kIgnoreColour : 0);
        view.DrawPrimitives(ring, clipMode, word);
    }
}
