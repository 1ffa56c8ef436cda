// Six textured faces of a cube around the camera, far enough out to lie behind the scene and inside the far plane.
#pragma once

#include "engine/core/common/engine_object.h"

#include <array>
#include <cstdint>
#include <string_view>

class VRenderView;

class VSkyBox : public VResource {
public:
    /// Face order: ft, bk, lf, rt, dn, up.
    static constexpr size_t kFaces = 6;
    /// The file name is "<base>ft.bmp" and so on, in 64 bytes.
    static constexpr size_t kMaxBaseName = 57;

    VSkyBox() = default;
    VSkyBox(const VSkyBox&) = delete;
    VSkyBox& operator=(const VSkyBox&) = delete;
    ~VSkyBox() override;

    /// 0 when every face loaded; 1 at the first face that did not, or for a base name that is too long. The faces
    /// loaded before it stay.
    int Load(std::string_view baseName);
    /// `flags` go into both the clip mode and the primitive flags; `colour` is ARGB for every corner.
    void Draw(VRenderView& view, uint32_t flags, uint32_t colour);

    int Texture(size_t face) const { return m_textures[face]; }
    /// Half the cube's edge, as of the last drawing.
    float Size() const { return m_size; }

private:
    std::array<int, kFaces> m_textures{};
    float m_size = 0.0f;
};
