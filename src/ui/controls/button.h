// The image button: a push button, a check box or a tab, as large as its normal image.
#pragma once

#include "ui/wnd.h"

#include <array>
#include <string>

class VDib;
struct FrImagePack;

enum class FrButtonState { Normal, Over, Selected };

/// How the state shows.
enum class FrButtonStyle {
    Shaded = 1, ///< the normal image, darker when over and selected
    Images = 2, ///< an image for each state
    Flat = 3,   ///< always the normal image
};

enum class FrPushStyle {
    Push = 1,   ///< selected while held; rests after each press
    Toggle = 2, ///< each press selects or deselects it
    Latch = 3,  ///< a press selects it until SetState lets it go
};

class FrButton : public FrWnd {
    DECLARE_CLASS(FrButton, FrWnd);

public:
    FrButton();

    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// Makes a button that is a part of the control `owner`, in the look that the owner's own item describes. It
    /// reports to the owner and takes every press, however quick.
    static FrButton& CreateInside(FrWnd& owner, FrControlDesc ownerDesc, std::string_view name);
    /// Moves the button `x` pixels from its parent's left edge, and halfway up it.
    void PlaceInParent(float x);

    void AssignImages(const VDib* normal, const VDib* over, const VDib* selected);
    /// Replaces one state's image by another of the button's pack, and takes its size.
    void SetImages(std::string_view name, FrButtonState state = FrButtonState::Normal);
    const VDib* GetImage(FrButtonState state) const;
    void SetButtonStyle(FrButtonStyle style) { m_look = style; }
    void SetPushStyle(FrPushStyle style) { m_pushStyle = style; }

    FrButtonState GetState() const { return m_state; }
    void SetState(FrButtonState state);
    bool IsSelected() const { return m_state == FrButtonState::Selected; }
    void SetSelected(bool selected) { SetState(selected ? FrButtonState::Selected : FrButtonState::Normal); }

    /// A press counts only while the timer is above the delay. A push button restarts its timer at 0.1 s.
    void SetRepeatDelay(float seconds) { m_repeatDelay = seconds; }
    void SetRepeatTimer(float seconds) { m_repeatTimer = seconds; }
    bool IsReady() const { return m_repeatTimer > m_repeatDelay; }

    /// Lets the right mouse button work the button too, with RightPressed and RightClicked.
    void SetRightButton(bool on) { m_rightButton = on; }

    void Enable(bool on) override;
    void Draw() override;
    void Update(float dt) override;
    FrMouseResult OnLButtonDown(Vec2 pointer) override { return Press(pointer, FrEvent::LeftPressed); }
    FrMouseResult OnLButtonUp(Vec2 pointer) override { return Release(pointer, FrEvent::Clicked); }
    FrMouseResult OnRButtonDown(Vec2 pointer) override;
    FrMouseResult OnRButtonUp(Vec2 pointer) override;
    void OnHover(bool inside, Vec2 pointer) override;

private:
    FrMouseResult Press(Vec2 pointer, FrEvent event);
    FrMouseResult Release(Vec2 pointer, FrEvent event);
    bool ShouldBeSelected(bool inside) const;
    void TakeSizeOf(const VDib* image);
    uint32_t GetTint() const;

    const FrImagePack* m_pack = nullptr;
    /// By state. The pictures named by the layout for the other states are looked up in the pack when first asked for:
    /// most buttons never show them, and a picture that is looked up keeps its pixels until it is drawn.
    mutable std::array<const VDib*, 3> m_images{};
    mutable std::array<std::string, 3> m_unresolvedImages;
    FrButtonState m_state = FrButtonState::Normal;
    FrButtonStyle m_look = FrButtonStyle::Shaded;
    FrPushStyle m_pushStyle = FrPushStyle::Push;
    float m_repeatDelay = 1.2f;
    float m_repeatTimer = 1.3f;
    bool m_pressed = false;
    bool m_wasPressed = false; ///< at the last hover step
    bool m_latched = false;
    bool m_rightButton = false;
};

/// Lets a stepper count every click, however quickly it follows the last.
void AcceptEveryClick(FrButton& button);
