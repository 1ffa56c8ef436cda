// A short line of bitmap-font text centred at the screen point of a world position, the way the landing spot labels
// its distance. Each character is one textured quad from a cell of the font's texture, cut at the screen's edges.
#pragma once

#include "base/format.h"
#include "base/math/vec3.h"

#include <cstdint>
#include <string>
#include <string_view>

class VRenderView;

class WorldLabel {
public:
    static constexpr size_t kMaxText = 1023;

    WorldLabel() = default;
    ~WorldLabel();
    WorldLabel(const WorldLabel&) = delete;
    WorldLabel& operator=(const WorldLabel&) = delete;

    /// The cells are `width` x `height` texels, read along the texture's rows; their characters are `characters` in
    /// that order. The offsets are added to the projected point, in pixels. False when the texture does not load.
    bool LoadFont(std::string_view textureName, int width, int height, std::string_view characters, float offsetX,
                  float offsetY);
    /// The same with a texture that the caller made, of that size in texels; the label takes no reference.
    void SetFont(int texture, int textureWidth, int textureHeight, int width, int height, std::string_view characters,
                 float offsetX, float offsetY);
    void Release();

    void SetPosition(const Vec3& position) { m_position = position; }
    /// On the screen; the cells in the texture stay.
    void SetCharSize(int width, int height);
    void SetColour(uint32_t colour) { m_colour = colour; }

    /// Draws the text with `spacing` pixels between characters (negative draws them closer). A character that the set
    /// lacks keeps its place and draws nothing.
    void PrintText(VRenderView& view, float spacing, std::string_view text) const;
    template <class... Args>
    void Print(VRenderView& view, float spacing, std::string_view format, const Args&... args) const
    {
        PrintText(view, spacing, FormatList(format, {FormatArg(args)...}));
    }

private:
    int m_texture = 0;
    bool m_ownsTexture = false;
    std::string m_characters;
    int m_cellsPerRow = 0;                   ///< 0 draws nothing.
    float m_cellWidth = 0, m_cellHeight = 0; ///< In texture coordinates.
    int m_charWidth = 0, m_charHeight = 0;   ///< On the screen.
    float m_offsetX = 0, m_offsetY = 0;
    Vec3 m_position;
    uint32_t m_colour = 0xFFFFFFFF;
};
