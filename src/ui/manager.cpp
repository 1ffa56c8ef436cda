// The manager's frame, its screens and the order of its forms. Focus and keys are in manager_input.cpp.
#include "ui/manager.h"

#include "app/app_state.h"
#include "base/text.h"
#include "engine/core/render/render_view.h"
#include "ui/cursor_adapter.h"
#include "ui/desktop.h"
#include "ui/form.h"
#include "ui/layout/layout_library.h"
#include "ui/render/emoticon_renderer.h"
#include "ui/render/renderer.h"
#include "ui/text_input/edit_buffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFadePerSecond = 1.5f;
// Takes effect when a frame lasts longer than 1/30 s. One long frame therefore cannot skip the
// fade, which needs at least 20 updates from alpha 0.
constexpr float kLargestFadeStep = 0.05f;
/// How much of a form stays on the desktop when it is dragged off to the right or down.
constexpr Vec2 kSmallestFormRemainder{100.0f, 30.0f};

/// Whether the names from some ancestor down to `window` spell `path`. The desktop goes by the screen's name.
bool HasPath(const FrWnd& window, std::string_view path)
{
    const FrWnd* parent = window.GetParent();
    const std::string& name = parent ? window.GetName() : window.GetManager().GetScreenName();
    if (EqualsNoCase(path, name))
        return true;
    // The last part has to be this window's name, and the rest must match its parent in the same
    // way. "Shop.Buy" fits a window Buy whose parent is Shop, at whatever depth.
    const size_t dot = path.rfind('.');
    return parent && dot != std::string_view::npos && EqualsNoCase(path.substr(dot + 1), name) &&
           HasPath(*parent, path.substr(0, dot));
}

FrWnd* FindVisibleBelow(const FrWnd& root, std::string_view path)
{
    const FrWnd::Children& children = root.GetChildren();
    // Later children lie on top, so the search runs backwards. A child that fails the test is
    // skipped with all that it contains, and a match deeper down is preferred to the child itself.
    for (auto each = children.rbegin(); each != children.rend(); ++each) {
        FrWnd& child = **each;
        if (!child.IsVisible() || !child.IsLive() || child.IsClosed() || child.IsInTransition())
            continue;
        if (FrWnd* found = FindVisibleBelow(child, path))
            return found;
        if (HasPath(child, path))
            return &child;
    }
    return nullptr;
}

} // namespace

// Needs the main view to be set already. There is no desktop until Init, which must come before
// Update, Draw and ShowScreen.
FrManager::FrManager(FrLayoutLibrary& library)
    : m_library(library),
      m_renderer(std::make_unique<FrRenderer>(*GetAppState().mainView)),
      m_emoticons(std::make_unique<FrEmoticonRenderer>(*m_renderer))
{
}

FrManager::~FrManager()
{
    DestroyDesktop();
    if (m_chatAttached)
        SetChatInput(false);
}

void FrManager::DestroyDesktop()
{
    // The children go while there still is a desktop: their destructors close other forms.
    if (m_desktop)
        m_desktop->DeleteChildren();
    // reset() clears the pointer before it deletes the desktop, so a child still alive here would
    // find m_desktop null when its destructor closed a form.
    m_desktop.reset();
}

void FrManager::Init(std::string_view wallpaper, bool chatAttached)
{
    DestroyDesktop();
    m_chatAttached = chatAttached;
    // Lets the first ShowScreen start a fade from alpha 0.
    m_fadeDone = true;
    m_cursorKind = kPointerNormal;
    m_input = {};
    ReadInput();
    m_renderer->Reset();

    const VRenderView& view = m_renderer->GetView();
    m_desktop = std::make_unique<FrDesktop>();
    m_desktop->SetSize(*this, view.Width(), view.Height());
    m_desktop->SetWallpaper(wallpaper, true);

    FrCursorAdapter::Reset();
    m_emoticons->LoadEmoticons();
}

/// Handlers may float further windows meanwhile, or take one out of the list.
template <class Visitor>
void FrManager::ForEachFloating(Visitor visit)
{
    // The index moves on only if the window just visited still stands there. When B of A, B, C
    // removes itself, C slides into place 1 and is visited next. The pointer is compared, not
    // followed, as the window may be gone.
    for (size_t i = 0; i < m_floating.size();) {
        FrWnd* const window = m_floating[i];
        visit(*window);
        if (i < m_floating.size() && m_floating[i] == window)
            ++i;
    }
}

void FrManager::Update(float dt)
{
    FadeIn(dt);
    const PointerKind shownKind = FrCursorAdapter::GetKind();
    m_cursorKind = m_chatAttached ? kPointerNormal : shownKind;

    ReadInput();
    // Taken before the shortcuts and the windows run, so that SyncEditBuffer gets the focus from
    // before they could move it.
    const FrRef<FrWnd> focusBefore = m_input.focus;
    RunShortcuts();
    ForEachFloating([&](FrWnd& window) { window.UpdateTree(dt, m_input, false); });
    m_desktop->UpdateTree(dt, m_input, true);
    SyncEditBuffer(focusBefore);

    if (m_cursorKind != shownKind)
        FrCursorAdapter::SetKind(m_cursorKind);
}

void FrManager::FadeIn(float dt)
{
    if (m_fadeDone)
        return;
    const float alpha = m_renderer->GetAlpha() + std::min(dt * kFadePerSecond, kLargestFadeStep);
    m_fadeDone = alpha > 1.0f;
    m_renderer->SetAlpha(std::min(alpha, 1.0f));
}

void FrManager::Draw(bool drawDesktop)
{
    m_desktop->DrawTree(true, true, drawDesktop);
    ForEachFloating([](FrWnd& window) {
        if (!window.GetParent() || window.GetParent()->IsVisible())
            window.DrawTree(false, true, true);
    });
}

// An unknown name changes nothing. The layout belongs to the library, so handlers must not reload
// that before the loop over the items has ended.
bool FrManager::ShowScreen(std::string_view name, FrEventHandler* receiver)
{
    const FrScreenLayout* screen = m_library.FindScreenLayout(name);
    if (!screen)
        return false;

    m_screenName = screen->name;
    m_desktop->SetEventTarget(receiver);
    m_desktop->ReleaseCapture();
    m_desktop->Activate(true);
    if (FrWnd* focus = std::exchange(m_input.focus, nullptr))
        focus->m_focused = false;

    m_desktop->RaiseEvent(FrEvent::Created);
    for (const FrControlDesc& item : screen->items)
        CreateControl(item, *m_desktop, receiver);
    m_desktop->RaiseEvent(FrEvent::ScreenShown);

    // A fade still running goes on from its present alpha; only a finished one starts again at 0.
    if (std::exchange(m_fadeDone, false))
        m_renderer->SetAlpha(0.0f);
    return true;
}

void FrManager::ClearScreen()
{
    m_desktop->CloseChild(nullptr, false);
    m_screenName.clear();
}

bool FrManager::IsScreen(std::string_view name) const
{
    return EqualsNoCase(m_screenName, name);
}

bool FrManager::IsInDesktopTree(const FrWnd* window) const
{
    return window == m_desktop.get() || m_desktop->Contains(window);
}

// Controls and forms share the desktop's children, so the cast passes over what is not a form.
// Hidden and closing forms are offered too; a predicate that cares has to test for them.
template <class Predicate>
FrForm* FrManager::FindTopmostForm(Predicate matches) const
{
    const FrWnd::Children& windows = m_desktop->GetChildren();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        auto* form = dynamic_cast<FrForm*>(window->get());
        if (form && matches(*form))
            return form;
    }
    return nullptr;
}

// A form that is closing no longer counts, and the search goes on past modeless forms to a modal
// one below them.
FrForm* FrManager::GetModalForm() const
{
    return FindTopmostForm(
        [](const FrForm& form) { return !form.HasOpenFlag(FrOpen::kModeless) && !form.IsClosing(); });
}

bool FrManager::HasOpenForm() const
{
    return FindTopmostForm([](const FrForm& form) { return !form.HasStyle(FrStyle::kPersistent); });
}

bool FrManager::HasCancellableForm() const
{
    return FindTopmostForm([](const FrForm& form) { return form.HasOpenFlag(FrOpen::kEscapeCancels); });
}

void FrManager::CloseAllForms(bool animate)
{
    m_desktop->CloseChildForms(animate);
}

void FrManager::CloseForm(FrWnd* form, bool animate)
{
    m_desktop->CloseChild(form, animate);
}

void FrManager::ResetTransitions()
{
    for (const auto& window : m_desktop->GetChildren())
        window->m_transition = -1.0f;
}

// Sets active flags and clears none. A modal form gives null. Otherwise the topmost visible form
// is activated and returned; if it is persistent or there is none, the desktop is activated and
// returned instead.
FrWnd* FrManager::ActivateTop()
{
    if (FrWnd* modal = GetModalForm()) {
        modal->m_active = true;
        // A persistent form is part of its screen, which it did not block when it was opened either.
        if (modal->HasStyle(FrStyle::kPersistent))
            m_desktop->m_active = true;
        return nullptr;
    }
    if (FrWnd* top = FindTopmostForm([](const FrForm& form) { return form.IsVisible(); })) {
        top->m_active = true;
        if (!top->HasStyle(FrStyle::kPersistent))
            return top;
    }
    m_desktop->m_active = true;
    return m_desktop.get();
}

Vec2 FrManager::CentreRect(Vec2 size) const
{
    const Rect& desktop = m_desktop->GetScreenRect();
    // A width of 300 on a desktop of 1024 gives 0.5 * 725 = 362.5, cut to 362. A window larger
    // than the desktop gets a negative margin, which ClampToDesktop raises to the desktop's edge.
    const auto margin = [](float outer, float inner) { return std::trunc(0.5f * (outer - inner + 1.0f)); };
    return ClampToDesktop({desktop.x + margin(desktop.width, size.x), desktop.y + margin(desktop.height, size.y)});
}

Vec2 FrManager::ClampToDesktop(Vec2 position) const
{
    const Rect& desktop = m_desktop->GetScreenRect();
    // On a desktop from 0 to 800, an x of 780 becomes 700 and an x of -20 becomes 0.
    return {std::min(std::max(position.x, desktop.x), desktop.Right() - kSmallestFormRemainder.x),
            std::min(std::max(position.y, desktop.y), desktop.Bottom() - kSmallestFormRemainder.y)};
}

FrWnd* FrManager::FindVisibleControl(std::string_view path) const
{
    return FindVisibleBelow(*m_desktop, path);
}

const FrImagePack* FrManager::FindImagePack(std::string_view name) const
{
    return m_library.FindImagePack(name);
}

const VDib* FrManager::GetImage(std::string_view pack, std::string_view image) const
{
    const FrImagePack* images = FindImagePack(pack);
    return images ? images->GetImage(image) : nullptr;
}

float FrManager::DrawText(Vec2 position, FrAlign align, std::string_view text, float maxWidth, uint32_t alpha)
{
    const FrEditBuffer* fitter = GetEditBuffer();
    // A maxWidth of 0 or less means no limit; without an edit buffer the text is drawn at its full
    // width.
    if (fitter && maxWidth > 0.0f && GetTextWidth(text) > maxWidth)
        return m_emoticons->DrawText(position, align, fitter->FitText(text, maxWidth), alpha);
    return m_emoticons->DrawText(position, align, text, alpha);
}

float FrManager::GetTextWidth(std::string_view text) const
{
    return m_emoticons->GetTextWidth(text);
}

bool FrManager::AddFloating(FrWnd* window)
{
    // A window listed twice would be updated and drawn twice in a frame.
    if (std::find(m_floating.begin(), m_floating.end(), window) != m_floating.end())
        return false;
    m_floating.push_back(window);
    return true;
}

bool FrManager::RemoveFloating(const FrWnd* window)
{
    return std::erase(m_floating, window) > 0;
}

// The floating list and these three pointers do not own their windows, so a window has to be
// forgotten here before it is destroyed, or they would dangle.
void FrManager::ForgetWindow(const FrWnd* window)
{
    RemoveFloating(window);
    for (FrWnd** holder : {&m_capture, &m_input.focus, &m_input.wheelTarget}) {
        if (*holder == window)
            *holder = nullptr;
    }
}
