// Measures and draws texts in which a name in parentheses, such as "(smile)", stands for a picture.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "ui/render/text_style.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FrRenderer;
class TiXmlElement;
class VSprite;

struct FrEmoticon {
    std::string name;
    std::string alias;
    std::string alias2;
    VSprite* animationSheet = nullptr;
    std::vector<int> frames;
};

class FrEmoticonRenderer {
public:
    static constexpr float kCellWidth = 26.0f;
    static constexpr float kCellHeight = 24.0f;
    static constexpr int kNoEmoticon = -1;

    explicit FrEmoticonRenderer(FrRenderer& renderer);
    ~FrEmoticonRenderer();

    /// Reads the list and the sheet, unless it has them. Without them every text is drawn as written.
    void LoadEmoticons();
    bool Load(std::string_view fileName);

    int GetCount() const { return static_cast<int>(m_emoticons.size()); }
    /// Translated; empty for an index that is out of range.
    std::string_view GetName(int index) const;
    int GetFramesPerSecond() const { return m_fps; }
    /// By translated name or alias, ignoring case and a leading "-".
    int FindEmoticon(std::string_view code) const;

    /// Pictures are always opaque.
    bool DrawCell(int index, const Rect& destination, bool mirrored = false);
    void DrawEmoticonAt(int index, Vec2 topLeft, bool mirrored = false);

    /// Gives the renderer's two colours the alpha byte of `alpha`, draws, and returns the width.
    float DrawText(Vec2 position, FrAlign align, std::string_view text, uint32_t alpha = kWhite);
    /// The same, leaving the colours as they are.
    float DrawInCurrentColors(Vec2 position, FrAlign align, std::string_view text);
    float GetTextWidth(std::string_view text) const;
    /// Clips text and pictures. Null ends it.
    void SetClipRect(const Rect* clip);

private:
    FrEmoticon ReadEmoticon(const TiXmlElement& definition);
    template <class OnText, class OnEmoticon>
    void Scan(std::string_view text, bool translateStrays, OnText onText, OnEmoticon onEmoticon) const;

    FrRenderer& m_renderer;
    std::vector<FrEmoticon> m_emoticons;
    std::unique_ptr<VSprite> m_sheet;
    std::map<std::string, std::unique_ptr<VSprite>> m_animationSheets;
    int m_fps = 0;
};
