// Measures and draws texts in which a name in parentheses, such as "(smile)", stands for a picture.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "ui/render/text_style.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FrRenderer;
namespace pugi {
class xml_node;
}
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

    /// Asks for the list and the sheet, which are read when a text or the chooser first needs them, unless it has them:
    /// most screens never show an emoticon. Without them every text is drawn as written.
    void LoadEmoticons() { m_wanted = true; }
    bool Load(std::string_view fileName);

    int GetCount();
    /// Translated; empty for an index that is out of range.
    std::string_view GetName(int index);
    int GetFramesPerSecond();
    /// By translated name or alias, ignoring case and a leading "-".
    int FindEmoticon(std::string_view code);

    /// While this holds a clock time (milliseconds), an emoticon that has frames of its own is drawn at the frame
    /// that its animation has reached since then, at the list's frames per second; otherwise from the common sheet.
    void AnimateFrom(std::optional<uint32_t> startMs) { m_animationStart = startMs; }

    /// Pictures are always opaque.
    bool DrawCell(int index, const Rect& destination, bool mirrored = false);
    void DrawEmoticonAt(int index, Vec2 topLeft, bool mirrored = false);

    /// Gives the renderer's two colours the alpha byte of `alpha`, draws, and returns the width.
    float DrawText(Vec2 position, FrAlign align, std::string_view text, uint32_t alpha = kWhite);
    /// The same, leaving the colours as they are.
    float DrawInCurrentColors(Vec2 position, FrAlign align, std::string_view text);
    float GetTextWidth(std::string_view text);
    /// Clips text and pictures. Null ends it.
    void SetClipRect(const Rect* clip);

private:
    void ReadWhenWanted();
    FrEmoticon ReadEmoticon(pugi::xml_node definition);
    template <class OnText, class OnEmoticon>
    void Scan(std::string_view text, bool translateStrays, OnText onText, OnEmoticon onEmoticon);
    void ClipSheets();
    /// The animation's frame of the emoticon, drawn; false when it has none to draw now.
    bool DrawFrame(const FrEmoticon& emoticon, const Rect& destination, bool mirrored);

    FrRenderer& m_renderer;
    std::vector<FrEmoticon> m_emoticons;
    std::unique_ptr<VSprite> m_sheet;
    std::map<std::string, std::unique_ptr<VSprite>> m_animationSheets;
    int m_fps = 0;
    bool m_wanted = false;
    std::optional<Rect> m_clip;
    std::optional<uint32_t> m_animationStart;
};
