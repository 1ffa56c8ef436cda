// The base of every readout of the round's screen: it picks one of the readout fonts by its sheet, measures and draws
// texts with it, and gives its owner the operations by which it is driven each frame.
#pragma once

#include "base/color.h"
#include "base/math/vec3.h"
#include "round/widgets/hud_fonts.h"

#include <memory>
#include <string>
#include <string_view>

class VFont;
class VRenderView;

/// A font of the table and the engine's font built from it.
struct FontTarget {
    std::unique_ptr<VFont> font;
    const HudFontDef* row = nullptr;

    FontTarget();
    ~FontTarget();
    FontTarget(FontTarget&&) noexcept;
    FontTarget& operator=(FontTarget&&) noexcept;
};

/// Where `CHudFont::DrawText` puts its text against x.
enum class HudAlign : uint32_t { kLeft = 0, kCentre = 1, kRight = 2 };

class CHudFont {
public:
    CHudFont();
    virtual ~CHudFont();
    CHudFont(const CHudFont&) = delete;
    CHudFont& operator=(const CHudFont&) = delete;

    virtual void Update(float /*seconds*/) {}
    /// Into the main view.
    virtual void Draw() {}
    /// Selects a font of the table by its sheet and the room's mode for the target (null: the default one), and makes
    /// the colour opaque white and the alignment left. A sheet that the mode lacks leaves the target without a font.
    void SetFont(std::string_view sheet, GameMode mode, FontTarget* target = nullptr);
    virtual void GetAnchor(int& /*x*/, int& /*y*/) const {}
    virtual void Refresh() {}

    /// A rough width that looks at no glyph: half a cell and two spacings per character.
    float TextWidth(std::string_view text, float spacing, float scale) const;
    /// The top left corner of the first cell is at (x, y) for a text aligned left. Characters the font lacks are
    /// skipped.
    void DrawText(VRenderView& view, float x, float y, std::string_view text, float spacing, uint32_t flags,
                  float scale, const FontTarget* target = nullptr) const;

    const FontTarget& DefaultTarget() const { return m_target; }

    uint32_t colour = kWhite; ///< ARGB, for every cell.
    HudAlign alignment = HudAlign::kLeft;

protected:
    /// The main view, or null before there is one.
    static VRenderView* MainView();

    std::string m_text;

private:
    FontTarget m_target;
};

/// The yards from the ball to a point of the world, written under the point. Its owner sets the colour and the point
/// and draws it.
class CHudWind : public CHudFont {
public:
    /// In the font of the room's mode.
    explicit CHudWind(GameMode mode);

    /// The distance from the ball at `ball` to the point, into the view.
    void Draw(VRenderView& view, const Vec3& ball);

    float pointX = 0, pointY = 0, pointZ = 0;
};
