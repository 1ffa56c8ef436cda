// The speech balloon in which the caddie talks: a short text with colour and line-break codes, in a frame of one, two
// or three lines with a tail that points at a place on the screen. It stays for three seconds, then fades out.
//
// In a text, "/c" and six hexadecimal digits set the colour of what follows, "/n" breaks the line, and a line that
// reaches 30 bytes breaks by itself, between two characters.
#pragma once

#include "engine/core/draw2d/rect.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RoundDocument;
class VFontBase;
class VRenderView;
class VSprite;

struct BalloonSegment {
    std::string text;
    float width = 0;        ///< Pixels, in the chat font.
    uint32_t colour = 0;    ///< RGB of the code before it; the segment after this one is drawn in it.
    bool lineBreak = false; ///< The segment ends its line.

    bool operator==(const BalloonSegment&) const = default;
};

struct BalloonText {
    std::vector<BalloonSegment> segments;
    int lines = 0;
    std::string chatCopy; ///< The words without the codes, for the chat line.
};

/// Cuts a balloon's text into its segments; `measure` gives a segment's width.
BalloonText ParseBalloonText(std::string_view text, const std::function<float(std::string_view)>& measure);

/// The frame of a balloon of so many lines: its height, where its text starts and how far a line moves down, and its
/// cell of the frame picture. Any count but 1 to 3 takes the one-line height and no cell.
struct BalloonFrame {
    float height = 30, textTop = 10, lineAdvance = 10;
    Rect cell;
};
BalloonFrame BalloonFrameFor(int lines);

class CChatBalloon {
public:
    static constexpr float kDisplaySeconds = 3.0f;

    /// Borrows the font; without one it takes the chat line's.
    explicit CChatBalloon(std::string_view framePicture, VFontBase* font = nullptr);
    ~CChatBalloon();
    CChatBalloon(const CChatBalloon&) = delete;
    CChatBalloon& operator=(const CChatBalloon&) = delete;

    /// The round's current player's caddie says it, and the chat line hears it. Without a round or a caddie the
    /// balloon stays empty.
    void SetText(const RoundDocument* round, std::string_view text);
    /// The same for a speaker who is known.
    void Say(std::string_view text, std::string_view speaker);
    void Update(float seconds);
    bool IsVisible() const { return m_alpha > 0; }

    /// The tail's tip is at (x, y); side 0 puts the balloon to the right of it, 1 centres it, 2 puts it to the left.
    void Draw(VRenderView& view, float x, float y, int side);

    const BalloonText& Text() const { return m_text; }
    float Alpha() const { return m_alpha; }
    float distanceFade = 1.0f; ///< 0..1, by which the owner dims the balloon.

private:
    VFontBase* m_font = nullptr;
    std::unique_ptr<VSprite> m_frame;
    BalloonText m_text;
    float m_alpha = -1.0f; ///< Hidden until its first text.
    float m_displaySeconds = kDisplaySeconds;
};
