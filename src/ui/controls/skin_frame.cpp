/*
 * Draws a window's frame from a grid of three by three images, with a caption and a description on
 * it. Creation looks up the skin by the control's id and loads the images; without a skin only the
 * texts are drawn. Drawing starts with the first layer, whose height places the description, then
 * the texts, then the remaining layers, which therefore lie over the texts.
 */
#include "ui/controls/skin_frame.h"

#include "base/color.h"
#include "base/object_factory.h"
#include "engine/core/text/local_text.h"
#include "ui/controls/control_metrics.h"
#include "ui/layout/layout_library.h"
#include "ui/manager.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/render/renderer.h"

#include <algorithm>

REGISTER_CLASS(FrFrame);

namespace {

// These values are compared with the type stored in a skin's layer, so their order decides which
// rows a skin shows.
enum LayerType { kAllRows, kTopRowOnly, kBottomRowOnly };
enum RowIndex { kTop, kMiddle, kBottom, kRowCount };
enum ColumnIndex { kLeft, kCentre, kRight, kColumnCount };

constexpr int kWindowHeight = -1; // as a layer's height
constexpr float kTextIndent = 10.0f;
constexpr float kCaptionTop = 7.0f;
constexpr float kDescriptionAboveBottom = 33.0f;
constexpr uint32_t kCaptionOutline = 0xFF808080;
constexpr uint32_t kDescriptionColour = 0xFF404040;

bool HasRow(int layerType, int row)
{
    return layerType == kAllRows || (layerType == kTopRowOnly && row == kTop) ||
           (layerType == kBottomRowOnly && row == kBottom);
}

/// Each of the three channels at four fifths, the alpha kept.
uint32_t Dimmed(uint32_t colour)
{
    constexpr float kDimming = 0.8f;
    return WithAlpha(ScaleColor(colour, kDimming), AlphaOf(colour));
}

} // namespace

void FrFrame::CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent)
{
    Create(desc, manager, FrStyle::kVisible | FrStyle::kNoMouse, parent);
    if (desc.HasParam("description"))
        m_description = GetLocalText(desc.GetParam("description"));

    const FrFrameSkin* skin = manager.GetLibrary().FindFrameSkin(desc.id);
    // A skin without layers is treated as none, so wherever m_skin is set its first layer can be
    // read. Only the pointer is kept: the library's entry must outlive its use here.
    if (skin && !skin->layers.empty()) {
        m_skin = skin;
        LoadPieces(desc.GetParam("bgimg", "bfrm"));
    }
}

void FrFrame::Draw()
{
    if (!m_skin) {
        DrawTexts(0.0f);
        return;
    }
    // Whatever the skin says, its first layer fills the window.
    FrSkinLayer base = m_skin->layers.front();
    base.pos = 0;
    base.height = kWindowHeight;
    // The base layer is drawn while the argument is evaluated, so it is on screen before the
    // texts.
    DrawTexts(DrawLayer(base, m_pieces));
    for (size_t i = 1; i < m_skin->layers.size(); ++i)
        DrawLayer(m_skin->layers[i], m_overlayPieces);
}

void FrFrame::LoadPieces(std::string_view prefix)
{
    const FrImagePack* pack = GetManager().FindImagePack(m_skin->imagePack);
    // Overlay images are loaded only over a first layer with all its rows.
    const bool hasOverlays = m_skin->layers.size() > 1 && m_skin->layers.front().type == kAllRows;
    for (int row = 0; row < kRowCount; ++row) {
        for (int column = 0; column < kColumnCount; ++column) {
            // Numbers run along the rows from the top left: bottom row, centre column is 2 * 3 +
            // 1, so "bfrm07" with the default prefix.
            const int number = row * kColumnCount + column;
            m_pieces[row][column] = ImageOf(pack, FormatText("%s%02d", prefix, number));
            if (hasOverlays)
                m_overlayPieces[row][column] = ImageOf(pack, FormatText("sfrm%02d", number));
        }
    }
}

float FrFrame::DrawLayer(const FrSkinLayer& layer, const Pieces& pieces) const
{
    // The top corners give the columns their widths, but a skin that is only a bottom row need not have any.
    const Row& corners = layer.type == kBottomRowOnly && !pieces[kTop][kLeft] ? pieces[kBottom] : pieces[kTop];
    if (!corners[kLeft])
        return 0.0f;

    const float left = ImageSize(corners[kLeft]).x;
    const float right = ImageSize(corners[kRight]).x;
    // The corners keep their own width and the centre takes the rest: 300 with corners of 20
    // leaves 260, and never less than 0.
    const std::array widths{left, std::max(m_rect.width - left - right, 0.0f), right};

    const float top = layer.type == kBottomRowOnly ? 0.0f : ImageSize(pieces[kTop][kLeft]).y;
    const float bottom = layer.type == kTopRowOnly ? 0.0f : ImageSize(pieces[kBottom][kLeft]).y;
    const float wanted = layer.height < 0 ? m_rect.height : static_cast<float>(layer.height);
    // A wanted height of 200 with rows of 30 and 40 stretches the middle to 130. If only 50 is
    // wanted the middle is 0 and the layer is still 70 high.
    const float middle = layer.type == kAllRows ? std::max(wanted - top - bottom, 0.0f) : 0.0f;
    const std::array heights{top, middle, bottom};
    const float height = top + middle + bottom;
    // An invisible layer still reports its height, which places the description.
    if (layer.invisible)
        return height;

    const uint32_t tint = GetTint();
    // A negative position counts up from the window's bottom: -10 for a layer 70 high in a window
    // of 200 starts at 120 and ends 10 above the bottom.
    float y = m_rect.y + static_cast<float>(layer.pos) + (layer.pos < 0 ? m_rect.height - height : 0.0f);
    // The step down is in the loop's header, so a row skipped for want of an image still takes up
    // its height.
    for (int row = 0; row < kRowCount; y += heights[row++]) {
        if (!HasRow(layer.type, row) || !pieces[row][kLeft])
            continue;
        float x = m_rect.x;
        for (int column = 0; column < kColumnCount; x += widths[column++])
            GetRenderer().DrawImage(pieces[row][column], {x, y, widths[column], heights[row]}, tint);
    }
    return height;
}

void FrFrame::DrawTexts(float frameHeight) const
{
    FrRenderer& renderer = GetRenderer();
    const float x = m_rect.x + kTextIndent;

    renderer.SetColors(ScaleAlpha(kWhite, GetAlpha()), ScaleAlpha(kCaptionOutline, GetAlpha()));
    renderer.SetStyle(FrTextStyle::Outlined);
    renderer.DrawText({x, m_rect.y + kCaptionTop}, FrAlign::Left, GetText());

    renderer.SetColors(ScaleAlpha(kDescriptionColour, GetAlpha()), kWhite);
    renderer.SetStyle(FrTextStyle::Plain);
    // Measured from the frame's lower edge, not its top: a frame 200 high puts the description at
    // 167.
    const Vec2 position{x, m_rect.y + frameHeight - kDescriptionAboveBottom};
    if (m_descriptionWithEmoticons)
        GetEmoticonRenderer().DrawInCurrentColors(position, FrAlign::Left, m_description);
    else
        renderer.DrawText(position, FrAlign::Left, m_description);
}

uint32_t FrFrame::GetTint() const
{
    // Reads the skin, so it may be called only when there is one; the window's own alpha is
    // applied after the dimming for an inactive form.
    return ScaleAlpha(IsInActiveForm() ? m_skin->color : Dimmed(m_skin->color), GetAlpha());
}
