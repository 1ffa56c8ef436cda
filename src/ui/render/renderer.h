// Draws the texts and images of the UI, for the controls and for the screens' own owner drawing.
#pragma once

#include "base/format.h"
#include "engine/core/draw2d/rect.h"
#include "ui/render/text_style.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FrTextureAtlas;
class VDib;
class VGlyphFont;
class VRenderView;
struct FrAtlasEntry;

class FrWnd;

/// A text as the renderer drew it, for checks of the layout: where it lies, what cut it, and who drew it.
struct FrDrawnText {
    std::string text;
    Rect bounds;
    std::optional<Rect> clip;
    const FrWnd* window = nullptr; ///< The control that drew it.
    const FrWnd* layer = nullptr;  ///< The form, or the desktop, under which it was drawn.
};

class FrRenderer {
public:
    explicit FrRenderer(VRenderView& view);
    ~FrRenderer();

    VRenderView& GetView() const { return m_view; }
    /// Null when the font is missing; texts are then 0 wide and not drawn.
    VGlyphFont* GetFont() const { return m_font; }

    /// Stretches the image over `destination`, tinted by `color`. Draws nothing for null, or for an image above
    /// 256 x 256. An image must not change once it has been drawn.
    const FrAtlasEntry* DrawImage(const VDib* image, const Rect& destination, uint32_t color = kWhite,
                                  uint32_t flags = 0);
    /// At its own size.
    const FrAtlasEntry* DrawImageAt(const VDib* image, Vec2 topLeft, uint32_t color = kWhite, uint32_t flags = 0);
    /// Only the part `source`, in the image's pixels.
    const FrAtlasEntry* DrawImageAt(const VDib* image, const Rect& source, const Rect& destination,
                                    uint32_t color = kWhite, uint32_t flags = 0);

    /// In the current colours and style; returns the width.
    float DrawText(Vec2 position, FrAlign align, std::string_view text);
    template <class... Arguments>
    float Printf(Vec2 position, FrAlign align, std::string_view format, const Arguments&... arguments)
    {
        return DrawText(position, align, FormatList(format, {FormatArg(arguments)...}).substr(0, kMaxFormattedLength));
    }
    float GetTextWidth(std::string_view text) const;
    int GetFontHeight() const;

    void SetColors(uint32_t text, uint32_t shadow)
    {
        m_textColor = text;
        m_shadowColor = shadow;
    }
    uint32_t GetTextColor() const { return m_textColor; }
    uint32_t GetShadowColor() const { return m_shadowColor; }
    void SetStyle(FrTextStyle style) { m_style = style; }
    FrTextStyle GetStyle() const { return m_style; }
    /// The gap after each character; returns the previous one, to be put back.
    int SetCharSpacing(int pixels);
    void SetFontSize(float scale);
    /// Clips texts, not images. Null ends it.
    void SetClipRect(const Rect* clip);

    /// The opacity of everything drawn, from 0 to 1.
    void SetAlpha(float alpha) { m_alpha = alpha; }
    float GetAlpha() const { return m_alpha; }

    /// Forgets the cached images and becomes opaque.
    void Reset();

    /// From now on every text drawn is noted there too, until this is called with null.
    void RecordTexts(std::vector<FrDrawnText>* record) { m_record = record; }
    bool IsRecordingTexts() const { return m_record != nullptr; }
    /// Who draws next; the window tree sets both as it draws.
    void SetDrawingWindow(const FrWnd* window, const FrWnd* layer)
    {
        m_drawingWindow = window;
        m_drawingLayer = layer;
    }
    const FrWnd* GetDrawingWindow() const { return m_drawingWindow; }
    const FrWnd* GetDrawingLayer() const { return m_drawingLayer; }

private:
    static constexpr size_t kMaxFormattedLength = 2047;

    const FrAtlasEntry* Place(const VDib* image);
    void DrawTextBackdrop(Vec2 position, std::string_view text);

    VRenderView& m_view;
    std::unique_ptr<FrTextureAtlas> m_atlas;
    VGlyphFont* m_font = nullptr;
    float m_alpha = 1.0f;
    uint32_t m_textColor = kBlack;
    uint32_t m_shadowColor = kWhite;
    FrTextStyle m_style = FrTextStyle::Plain;
    std::optional<Rect> m_clip;
    std::vector<FrDrawnText>* m_record = nullptr;
    const FrWnd* m_drawingWindow = nullptr;
    const FrWnd* m_drawingLayer = nullptr;
};
