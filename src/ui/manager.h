// Runs one tree of windows: builds screens from the layout library, reads the input each frame, keeps the focus, the
// capture and the modal order, and draws.
#pragma once

#include "ui/render/text_style.h"
#include "ui/wnd.h"

class FrDesktop;
class FrLayoutLibrary;
class VDib;
struct FrImagePack;

class FrManager {
public:
    /// Draws into the application's main view.
    explicit FrManager(FrLayoutLibrary& library);
    ~FrManager();

    /// Starts afresh on an empty desktop. With `chatAttached` the edit buffer takes the keyboard all the time.
    void Init(std::string_view wallpaper, bool chatAttached);
    void Update(float dt);
    /// Without `drawDesktop` the wallpaper is left out.
    void Draw(bool drawDesktop);

    // Screens and forms

    /// Builds the LAYOUT of that name on the desktop and fades it in. False when there is none.
    bool ShowScreen(std::string_view name, FrEventHandler* receiver);
    /// Closes everything on the desktop that is not persistent.
    void ClearScreen();
    const std::string& GetScreenName() const { return m_screenName; }
    /// Ignores case.
    bool IsScreen(std::string_view name) const;
    /// Builds the control that a layout item describes and raises its Created event. `desc` must outlive it.
    FrWnd* CreateControl(const FrControlDesc& desc, FrWnd& parent, FrEventHandler* receiver);

    FrDesktop* GetDesktop() const { return m_desktop.get(); }
    bool IsInDesktopTree(const FrWnd* window) const;
    FrForm* GetModalForm() const;
    /// A form on the desktop that is not persistent.
    bool HasOpenForm() const;
    /// A form on the desktop that ESCAPE would cancel.
    bool HasCancellableForm() const;
    void CloseAllForms(bool animate);
    void CloseForm(FrWnd* form, bool animate);
    void ResetTransitions();
    /// Hands the activation to the topmost form, or the desktop, after the active window is gone.
    FrWnd* ActivateTop();
    /// The top-left corner that puts something of this size in the middle of the desktop.
    Vec2 CentreRect(Vec2 size) const;
    /// Keeps enough of a form at this position on the desktop to drag it back.
    Vec2 ClampToDesktop(Vec2 position) const;

    /// The topmost control in sight whose name, or the end of whose dotted path, is `path`: "ok", "login.ok",
    /// "ROOMLIST.rooms". Ignores case, as event rows do.
    FrWnd* FindVisibleControl(std::string_view path) const;

    // Images and text

    FrLayoutLibrary& GetLibrary() const { return m_library; }
    const FrImagePack* FindImagePack(std::string_view name) const;
    /// Null when the pack or the image is missing; the renderer draws nothing for null.
    const VDib* GetImage(std::string_view pack, std::string_view image) const;
    FrRenderer& GetRenderer() const { return *m_renderer; }
    FrEmoticonRenderer& GetEmoticonRenderer() const { return *m_emoticons; }
    /// Draws with emoticons, in the renderer's colours with the alpha byte of `alpha`, and returns the width. A
    /// positive `maxWidth` shortens a longer text with an ellipsis.
    float DrawText(Vec2 position, FrAlign align, std::string_view text, float maxWidth = -1.0f,
                   uint32_t alpha = kWhite);
    float GetTextWidth(std::string_view text) const;

    // Keyboard

    FrWnd* GetFocus() const { return m_input.focus; }
    static bool CanFocus(const FrWnd* window);
    /// Null clears the focus. With `loadText` the edit buffer takes the window's text.
    bool SetFocus(FrWnd* window, bool loadText = true);
    /// Clears the focus if `root` or a window below it has it.
    bool ReleaseFocus(const FrWnd* root);
    /// Moves the focus to the next sibling that can take it.
    bool FocusNext(bool loadText);
    /// Switches text input on or off; while it is on, the game's key actions are ignored.
    void SetChatInput(bool attached);
    bool IsChatAttached() const { return m_chatAttached; }

    // Mouse

    const FrInputState& GetInput() const { return m_input; }
    Vec2 GetPointer() const { return m_input.pointer; }
    FrWnd* GetCapture() const { return m_capture; }
    bool SetCapture(FrWnd* window);
    bool ReleaseCapture(const FrWnd* window);
    void SetWheelTarget(FrWnd* scrollBar) { m_input.wheelTarget = scrollBar; }
    void SetCursorKind(PointerKind kind) { m_cursorKind = kind; }
    PointerKind GetCursorKind() const { return m_cursorKind; }
    void MoveCursorToChild(const FrWnd& window, std::string_view childName);

    // For FrWnd

    int TakeWindowId() { return m_nextId++; }
    bool AddFloating(FrWnd* window);
    bool RemoveFloating(const FrWnd* window);
    /// Drops every pointer to a window that is being destroyed.
    void ForgetWindow(const FrWnd* window);
    void LoadEditBuffer(std::string_view text);

private:
    void DestroyDesktop();
    template <class Visitor>
    void ForEachFloating(Visitor visit);
    template <class Predicate>
    FrForm* FindTopmostForm(Predicate matches) const;
    void FadeIn(float dt);
    void ReadInput();
    void RunShortcuts();
    bool OfferKeyToTopForm(uint32_t openFlag, bool (FrForm::*answer)());
    FrWnd* GetTopWindow() const;
    void SyncEditBuffer(const FrWnd* focusBefore);
    void DropFocus();

    FrLayoutLibrary& m_library;
    std::unique_ptr<FrRenderer> m_renderer;
    std::unique_ptr<FrEmoticonRenderer> m_emoticons;
    std::unique_ptr<FrDesktop> m_desktop;
    std::vector<FrWnd*> m_floating;
    std::string m_screenName;
    FrInputState m_input;
    FrWnd* m_capture = nullptr;
    PointerKind m_cursorKind{};
    int m_nextId = 0;
    bool m_chatAttached = false;
    bool m_fadeDone = true;
};
