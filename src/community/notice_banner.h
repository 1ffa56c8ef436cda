// Server notices that scroll right to left through a 300-pixel window at the top of every screen, in a frame that
// slides down while there is something to show and back up once the last notice is gone. Each notice passes through
// the window a given number of times, taking turns with the others. In a round the one-line board makes way for it.
#pragma once

#include "base/process_wide.h"
#include "engine/core/common/engine_object.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

class VGlyphFont;
class VRenderView;
class VSprite;

class CNoticeBanner : public VObject, public ProcessWide<CNoticeBanner> {
public:
    static constexpr float kWindowWidth = 300.0f;
    static constexpr float kWindowHeight = 40.0f;
    static constexpr float kHiddenY = -50.0f;
    /// Pixels a second, for the text and for the frame.
    static constexpr float kSpeed = 30.0f;

    struct Notice {
        std::string text;
        int passesLeft = 0;
        float width = 0;
    };

    /// Needs the resource manager; the screen's width comes from the main view when it draws.
    CNoticeBanner();
    ~CNoticeBanner() override;
    CNoticeBanner(const CNoticeBanner&) = delete;
    CNoticeBanner& operator=(const CNoticeBanner&) = delete;

    /// Queues a notice. With `immediate` it scrolls in at once, taking over from the current one.
    void AddMessage(std::string_view text, int passes, bool immediate);
    void Update(float seconds);
    void Render();

    /// For the scrolling; the main view's width when there is one.
    void SetScreenWidth(float width) { m_screenWidth = width; }

    const std::list<Notice>& GetNotices() const { return m_notices; }
    /// Null when none scrolls.
    const Notice* GetCurrent() const { return m_current == m_notices.end() ? nullptr : &*m_current; }
    float GetTextX() const { return m_textX; }
    float GetFrameY() const { return m_frameY; }

private:
    float HalfWidth() const;
    float TextStart() const { return HalfWidth() + kWindowWidth / 2; }
    float WindowLeft() const { return HalfWidth() - kWindowWidth / 2; }
    float MeasureText(std::string_view text) const;
    /// The current notice has passed through the window.
    void FinishPass();

    VGlyphFont* m_font = nullptr;
    std::array<std::unique_ptr<VSprite>, 3> m_frame;
    std::list<Notice> m_notices;
    std::list<Notice>::iterator m_current;
    float m_textX = -5555.0f;
    float m_frameY = kHiddenY;
    float m_screenWidth = 0;
};
