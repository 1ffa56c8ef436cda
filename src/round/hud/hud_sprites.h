// The round screen's named pictures: one sprite per key, made from an image name, looked up by key each frame and
// drawn into a rectangle of the screen. A key whose image cannot be made is never entered, so drawing it does nothing.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class VRenderView;
class VSprite;

class CHudSprites {
public:
    /// Longer keys are cut to this many bytes.
    static constexpr size_t kMaxKeyBytes = 31;

    CHudSprites();
    ~CHudSprites();
    CHudSprites(const CHudSprites&) = delete;
    CHudSprites& operator=(const CHudSprites&) = delete;

    /// False when the image cannot be made; then the key stays absent. A key given again replaces its sprite.
    bool Add(std::string_view key, std::string_view image, uint32_t flags = 0);
    const VSprite* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    size_t Size() const { return m_entries.size(); }
    /// The keys in the order they were entered.
    std::vector<std::string_view> Keys() const;

    /// White with the alpha byte; nothing for alpha 0 or an unknown key.
    void Draw(VRenderView& view, std::string_view key, const Rect& at, uint32_t alpha, uint32_t flags = 0,
              const Rect& source = kWholeTexture) const;
    /// Nothing when the colour's alpha is 0 or the key is unknown.
    void DrawTinted(VRenderView& view, std::string_view key, const Rect& at, uint32_t colour, uint32_t flags = 0,
                    const Rect& source = kWholeTexture) const;

    /// Frees every sprite, in the order they were entered, and empties the table.
    void Release();

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Entry {
        std::string key;
        std::unique_ptr<VSprite> sprite;
    };

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_index;
};
