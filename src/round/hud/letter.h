// The round's caption letters ("Letter"): one large picture at a time over the course, such as a hole's result, a
// penalty, a chance or the turn sign, fading in, holding and fading out, sometimes with a number beside it; and the
// two small icons in the top left corner that mark a replay and fast play.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "round/sim/round_world.h"
#include "task/actor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VFont;
class VRenderView;
class VSprite;

class CLetter : public IActor, public HeldRound {
    DECLARE_CLASS(CLetter, IActor);

public:
    static constexpr int kLayer = 4;
    static constexpr uint32_t kActorFlag = 8192;
    static constexpr size_t kMaxKeyBytes = 15;
    static constexpr float kFadeSeconds = 0.5f;
    /// While the round is in one of these states, a letter is hidden.
    static constexpr uint32_t kHiddenIn = 0x8210;

    enum ShowState : int { kHidden = 0, kFadingIn = 1, kHolding = 2, kFadingOut = 3 };
    enum NumberAlign : int { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

    struct Letter {
        std::unique_ptr<VSprite> sprite;
        std::string key;
        Rect place;              ///< Whole pixels.
        Rect source{0, 0, 1, 1}; ///< Of the texture.
        float time = 0;          ///< Seconds it holds; 0 until told.
        bool anyKeyDismisses = false;
        bool hasNumber = false;
        int32_t number = 0, numberScale = 1;
        uint32_t numberColour = 0xFFFFFFFF;
    };

    CLetter();
    ~CLetter() override;

    void OnInit() override;
    void OnLoad() override;
    void OnStart(CTask& task) override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    /// Centred at (width / 2, height / 4); false when its picture cannot be made. `pixels` is a part of the picture.
    bool AddLetter(std::string_view key, std::string_view image, std::optional<Rect> pixels = std::nullopt,
                   bool anyKeyDismisses = false);
    void CentreLetterAt(std::string_view key, float cx, float cy);
    Letter* Find(std::string_view key);
    const Letter* Current() const { return m_current; }
    const Letter* ReplayIcon() const { return m_replayIcon; }
    const Letter* FastIcon() const { return m_fastIcon; }
    size_t LetterCount() const { return m_letters.size(); }

    /// Where a number starts for a text `width` pixels wide whose glyphs are followed by `spacing`.
    static float NumberStart(float x, float width, float spacing, int alignment);

    float alpha = 0;
    int state = kHidden;
    float fadeSeconds = kFadeSeconds;
    bool visible = true;
    int numberAlignment = kAlignRight;

private:
    /// The load's places: "Wait", "AI" and "Demo" higher up, the two icons in their corner.
    void PlaceSpecialLetters(float width, float height);
    void DrawNumber(VRenderView& view, float x, float y, std::string_view text, float spacing, uint32_t colour);
    void Clear();

    std::vector<std::unique_ptr<Letter>> m_letters;
    Letter* m_current = nullptr;
    Letter* m_replayIcon = nullptr;
    Letter* m_fastIcon = nullptr;
    std::unique_ptr<VFont> m_digits;
};
