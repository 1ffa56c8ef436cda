// A strip of text options side by side, written "Hats|Shirts|Shoes". A click selects one, which then blinks.
#pragma once

#include "ui/render/text_style.h"
#include "ui/wnd.h"

class FrTextButton : public FrWnd {
    DECLARE_CLASS(FrTextButton, FrWnd);

public:
    struct Entry {
        std::string text;
        float start = 0.0f; ///< pixels from the button's left edge
        float end = 0.0f;
    };

    FrTextButton();

    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// Makes the entries anew, with none selected. An empty one ends them.
    void SetText(std::string_view text) override;
    const std::vector<Entry>& GetEntries() const { return m_entries; }

    /// Selects the entry at the index, or past the end the last one, and answers it.
    const Entry* GetEntry(size_t index);
    /// Deselects the entry that GetEntry would select, and answers it.
    const Entry* GetEntryAt(size_t index);
    void Select(const Entry* entry) { m_selected = entry; }
    void Unselect(const Entry* entry);

    /// The text of the selected entry, or null.
    const std::string* GetSelectedData() const { return m_selected ? &m_selected->text : nullptr; }
    /// -1 when none is selected.
    int GetSelectedIndex() const { return m_selected ? static_cast<int>(m_selected - m_entries.data()) : -1; }
    const std::string* GetHoveredText() const { return m_hovered ? &m_hovered->text : nullptr; }

    /// In screen pixels.
    void SetClipRect(const std::optional<Rect>& clip) { m_clip = clip; }

    void Draw() override;
    void Update(float dt) override;
    void OnMouseMove(Vec2 pointer) override;
    FrMouseResult OnLButtonUp(Vec2 pointer) override;
    void OnHover(bool inside, Vec2 pointer) override;

private:
    struct Look {
        uint32_t colour;
        uint32_t shadowColour = 0xFF000000;
        FrTextStyle style = FrTextStyle::Embossed;

        void Read(const FrControlDesc& desc, std::string_view colourKey, std::string_view shadowKey,
                  std::string_view styleKey);
        void Apply(FrRenderer& renderer, float alpha) const;
    };

    const Entry* FindEntry(size_t index) const;

    Look m_idleLook{0xFFFFFFFF};
    Look m_selectedLook{0xFFFFCC00}; ///< also under the pointer
    bool m_centred = true;
    std::optional<Rect> m_clip;

    std::vector<Entry> m_entries;
    const Entry* m_hovered = nullptr;
    const Entry* m_selected = nullptr;
    std::string_view m_separator;
    float m_separatorWidth = 0.0f;

    float m_blink = 0.0f; ///< the selected entry's opacity, which counts as 1 above 1
    float m_blinkDirection = 1.0f;
};
