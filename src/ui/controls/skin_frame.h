// The skin of a form or of a framed region: layers stretched from nine pieces each, a caption at the top and a line of
// description near the bottom.
#pragma once

#include "ui/wnd.h"

#include <array>

class VDib;
struct FrFrameSkin;
struct FrSkinLayer;

class FrFrame : public FrWnd {
    DECLARE_CLASS(FrFrame, FrWnd);

public:
    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    void SetCaption(std::string_view caption) { SetText(caption); }
    void SetDescription(std::string_view description) { m_description = description; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescriptionWithEmoticons(bool on) { m_descriptionWithEmoticons = on; }

    void Draw() override;

private:
    /// Left, middle and right.
    using Row = std::array<const VDib*, 3>;
    /// Top, middle and bottom.
    using Pieces = std::array<Row, 3>;

    void LoadPieces(std::string_view prefix);
    /// Answers the layer's height.
    float DrawLayer(const FrSkinLayer& layer, const Pieces& pieces) const;
    void DrawTexts(float frameHeight) const;
    uint32_t GetTint() const;

    const FrFrameSkin* m_skin = nullptr;
    Pieces m_pieces{};        ///< of the first layer
    Pieces m_overlayPieces{}; ///< of all the others
    std::string m_description;
    bool m_descriptionWithEmoticons = true;
};
