// The process's edit buffer, and with it the chat line of a round: a frame that slides in above the HUD, the echo of
// chat lines to the round's actors, and the macro keys.
#pragma once

#include "ui/text_input/edit_buffer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class CGameInfo;
class CInputMap;
class COptions;
class VSprite;

class CChatInput : public FrEditBuffer {
public:
    enum class SlideState { Closed, Opening, Closing, Open };

    /// Needs the resource manager.
    /// Types the chat of that game state.
    /// The macro keys come from `input`, their texts and the HUD's base line from `options`; neither is needed.
    CChatInput(CGameInfo& game, const COptions* options, const CInputMap* input);
    ~CChatInput() override;

    /// The chat line, which must exist.
    static CChatInput& Instance();
    static CChatInput* Find();

    void Update() override;
    /// Sends the macro texts whose keys were pressed in this frame.
    void RunMacroKeys() override;
    bool IsCaretVisible() const { return m_caretVisible; }

    // The frame

    /// Places it on the HUD's base line; called again when the screen's size changes.
    void Layout();
    /// Takes the keyboard, slides in and dims the HUD.
    void Open(bool resetOnOff);
    void Close(bool resetOnOff);
    /// Remembers the HUD's alpha, for Close to put back.
    void SaveState();
    void UpdateSlide(float seconds);
    SlideState GetSlideState() const { return m_slideState; }
    /// It has slid all the way in.
    bool IsOpen() const { return m_slideState == SlideState::Open; }
    float GetSlideX() const { return m_slideX; }

    void SetDisplayed(bool displayed) { m_displayed = displayed; }
    /// It is switched off, or has been drawn since the last UpdateSlide: skip CheckIdle and DrawFrame.
    bool IsFrameHidden() const { return !m_displayed || m_drawn; }
    /// After every ten silent seconds, has the round drop its oldest line.
    void CheckIdle();
    void DrawFrame() const;

    // Lines

    /// Hands a line to the round's actors and its log. Unless it is forced, a hidden chat window does not get it.
    void ShowLine(std::string_view text, uint32_t colour, bool force);
    /// Forgets the log and the lines that the user has sent.
    void ClearLog();
    /// The twin of a chat colour that can be read on a light ground.
    static uint32_t DarkColor(uint32_t colour);

private:
    void OnArrowKeyWhileEmpty() override;
    void OnTyped() override;
    void BlinkCaret();
    void SlideIn(float seconds);
    void SlideOut(float seconds);

    CGameInfo& m_game;
    const COptions* m_options;
    const CInputMap* m_input;
    std::array<std::unique_ptr<VSprite>, 3> m_framePieces;
    SlideState m_slideState = SlideState::Closed;
    float m_slideX = 0;
    float m_slideSpeed; ///< Pixels a second.
    float m_frameY = 0;
    bool m_displayed = true;
    bool m_drawn = false;

    bool m_caretVisible = true;
    float m_caretTimer = 0;
    uint32_t m_lastShownMs = 0;
    uint8_t m_savedHudAlpha = 255;
};
