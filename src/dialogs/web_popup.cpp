/*
 * Runs a web page visit as a small state machine driven by Update: closed, pending while the hint
 * shows, then browsing. Open saves the window mode and starts the hint; once that has stood long
 * enough, Update hands the address to the host and takes input away from the game. Close undoes
 * what was done so far, in either state, and reports the end through the host. DrawHint and
 * DrawCover each test the state themselves, so at most one of them draws in a frame.
 */
#include "dialogs/web_popup.h"

#include "app/app_state.h"
#include "app/input/input_map.h"
#include "app/options/option_values.h"
#include "app/options/options.h"
#include "base/encoding.h"
#include "engine/core/devices/input_devices.h"
#include "engine/core/draw2d/screen_shapes.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/render/render_view.h"
#include "engine/core/resources/resource_manager.h"
#include "engine/core/text/local_text.h"
#include "net/packet_writer.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"
#include "ui/ui.h"

#include <cctype>

namespace {

constexpr std::string_view kHintImage = "[text_zelvo00.jpg";
constexpr std::string_view kTopUpPath = "/FillUp/StartBill.asp?uid=";
constexpr std::string_view kLogoutPath = "/ZELVO/logout/GMlogout.asp";
/// The caller's buffer held 1024 bytes with the terminator.
constexpr size_t kLongestAddress = 1023;
constexpr float kHintTextX = 400;
constexpr float kHintTextY = 450;
constexpr uint32_t kHintTextColour = 0xFF0000FF;
constexpr uint32_t kButtonColour = 0xFF4F6B8C;
constexpr std::string_view kCloseButtonPack = "FRAMES";
constexpr std::string_view kCloseButtonImage = "web_close";

class SystemHost : public IWebPopupHost {
public:
    // The leading colons pick the platform's function; without them the method would call itself.
    bool OpenUrl(std::string_view url) override { return ::OpenUrl(url); }
    void SendClosed() override { SendPacket(CPacketWriter(ToGame::EnterShop)); }
};

// Strips trailing slashes because the paths appended to the host begin with one. A value of
// nothing but slashes ends up empty and counts as not set.
std::string HostSetting(std::string_view key)
{
    std::string host = Settings::Get(key, "");
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}

} // namespace

std::string PercentEncode(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Made unsigned first: a negative char would give isalnum an invalid argument and the
        // digit table a negative index.
        const auto byte = static_cast<unsigned char>(c);
        // The 0x80 test keeps bytes of multi-byte characters out of isalnum, whose answer for them
        // depends on the locale.
        if ((byte < 0x80 && std::isalnum(byte)) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            // High half first: a space, 0x20, becomes "%20", and byte 0xB0 becomes "%B0".
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 15];
        }
    }
    return encoded;
}

std::string TopUpAddress(std::string_view accountName)
{
    const std::string host = HostSetting("billing_url");
    if (host.empty())
        return {};
    std::string address = host + std::string(kTopUpPath) + PercentEncode(accountName);
    // An address that is too long is dropped whole, since a cut one would name another account.
    // Open ignores the empty result.
    return address.size() > kLongestAddress ? std::string() : address;
}

std::string LogoutAddress()
{
    const std::string host = HostSetting("logout_url");
    return host.empty() ? std::string() : host + std::string(kLogoutPath);
}

// A host passed in stays the caller's and must outlive this object, because the destructor may
// still use it. Only the default host is owned here.
CWebBrowserHost::CWebBrowserHost(COptions* options, CInputMap* input, IWebPopupHost* host)
    : m_options(options), m_input(input)
{
    if (!host) {
        m_ownHost = std::make_unique<SystemHost>();
        host = m_ownHost.get();
    }
    m_host = host;
}

CWebBrowserHost::~CWebBrowserHost()
{
    // A page still open at shutdown is logged out, but no packet is sent and no options or input
    // are restored.
    if (m_browsing) {
        if (const std::string logout = LogoutAddress(); !logout.empty())
            m_host->OpenUrl(logout);
    }
}

void CWebBrowserHost::Open(std::string_view url)
{
    // Loaded at the first call that finds the resources ready, then kept for later visits.
    if (!m_hint && HasResources())
        m_hint = Resources().CreateSprite(kHintImage);
    if (m_open || url.empty())
        return;
    if (COptions* options = m_options) {
        OptionValues values = options->GetValues();
        // Remembered even when already windowed, so that closing compares against the mode the
        // player really had.
        m_savedWindowMode = values.windowed;
        if (!values.windowed) {
            values.windowed = true;
            options->SetPending(values, false);
        }
    }
    m_open = true;
    m_browsing = false;
    m_url = url;
    m_openedAt = Clock::NowMs();
    // Presses from before the page are not for it.
    if (const VKeyboard* keyboard = InputDevices().keyboard)
        m_escapeSeen = keyboard->GetKeyTime(Key::kEscape);
    if (const VMouse* mouse = InputDevices().mouse)
        m_clickSeen = mouse->GetButtonTime(MouseButton::kLeft);
    m_escapePressed = m_closePressed = false;
}

void CWebBrowserHost::Update()
{
    if (!m_open)
        return;
    // Strictly more than kHintMs: at 200 ms the hint still stands, at 201 the browser is asked.
    // IsPending turns false with m_browsing, so the address goes out once per visit.
    if (IsPending() && Clock::NowMs() - m_openedAt > kHintMs) {
        m_browsing = true;
        m_host->OpenUrl(m_url);
        if (m_input)
            m_input->SetEnabled(false);
        // Nor does the field that had the keyboard take what is typed over the cover.
        if (VTextInput* text = InputDevices().textInput)
            m_textWasOn = text->Enable(false);
    }
    const bool escape = EscapeReleased();
    // ESC also works during the hint, before the browser was asked; the button counts only once
    // the cover shows it.
    if (escape || (m_browsing && CloseButtonClicked()))
        Close();
}

bool CWebBrowserHost::EscapeReleased()
{
    const VKeyboard* keyboard = InputDevices().keyboard;
    if (!keyboard)
        return false;
    // Compares press times rather than the key's state, so a press that began and ended between
    // two updates is still noticed.
    if (const uint32_t pressedAt = keyboard->GetKeyTime(Key::kEscape); pressedAt != m_escapeSeen) {
        m_escapeSeen = pressedAt;
        m_escapePressed = true;
    }
    // Like the button, the key answers its release: the game, which takes the keys back, would take the press too.
    if (!m_escapePressed || keyboard->IsKeyDown(Key::kEscape))
        return false;
    // Cleared so that one press closes one page.
    m_escapePressed = false;
    return true;
}

bool CWebBrowserHost::CloseButtonClicked()
{
    const VMouse* mouse = InputDevices().mouse;
    const CInputMap* input = m_input;
    const VRenderView* view = GetAppState().mainView;
    if (!mouse || !input || !view)
        return false;
    // The same rectangle that DrawCover paints, so the clickable area matches the picture.
    const bool inside = GetCloseButtonRect(*view).Contains(input->GetCursorPosition());
    if (const uint32_t pressedAt = mouse->GetButtonTime(MouseButton::kLeft); pressedAt != m_clickSeen) {
        m_clickSeen = pressedAt;
        // Decided when the press is first seen: a press begun elsewhere and dragged onto the
        // button does not count.
        m_closePressed = inside;
    }
    // The button answers its release, so that the game, which takes the mouse back, sees no half of the click.
    if (!m_closePressed || mouse->IsButtonDown(MouseButton::kLeft))
        return false;
    m_closePressed = false;
    // The cursor must still be inside at the release, so dragging off the button cancels the
    // click.
    return inside;
}

void CWebBrowserHost::Close()
{
    if (!m_open)
        return;
    // During the hint the browser has no page and the input was not touched, so there is nothing
    // to log out of or give back.
    if (m_browsing) {
        if (const std::string logout = LogoutAddress(); !logout.empty())
            m_host->OpenUrl(logout);
        if (m_input)
            m_input->SetEnabled(true);
        // Restores the state that Enable(false) returned in Update, so typing comes back only if
        // it was on before.
        if (VTextInput* text = InputDevices().textInput)
            text->Enable(m_textWasOn);
    }
    RestoreWindowMode();
    // The state is cleared before the host is told, so a Close made from within SendClosed would
    // do nothing.
    m_open = false;
    m_browsing = false;
    m_host->SendClosed();
}

void CWebBrowserHost::RestoreWindowMode()
{
    COptions* options = m_options;
    if (!options || options->IsWindowMode() == m_savedWindowMode)
        return;
    // Starts from the current values and changes only the window mode, which keeps other options
    // altered during the visit.
    OptionValues values = options->GetValues();
    values.windowed = m_savedWindowMode;
    options->SetPending(values, false);
}

Rect CWebBrowserHost::GetCloseButtonRect(const VRenderView& view) const
{
    // Bottom right corner, aligned to the top of the bar. In an 800 by 600 view it starts at (678,
    // 553) and ends at y 595, which leaves 5 pixels below it.
    return {view.Width() - kCloseButtonSize.width, view.Height() - kBarHeight, kCloseButtonSize.width,
            kCloseButtonSize.height};
}

void CWebBrowserHost::DrawHint(VRenderView& view) const
{
    if (!IsPending())
        return;
    VDrawRect(view, {0, 0, view.Width(), view.Height()}, 0, kWhite);
    if (m_hint) {
        const auto width = static_cast<float>(m_hint->ImageWidth());
        const auto height = static_cast<float>(m_hint->ImageHeight());
        m_hint->Draw(view, kWholeTexture,
                     {(view.Width() - width) * 0.5f, (view.Height() - height) * 0.5f, width, height});
    }
    if (FrManager* manager = GetUIManager()) {
        FrRenderer& renderer = manager->GetRenderer();
        const std::string_view text = GetLocalText("화면이 나오지 않을 때는 F1 키를 눌러주세요"_ko);
        renderer.SetColors(kHintTextColour, kWhite);
        renderer.SetStyle(FrTextStyle::Plain);
        // Centred on a fixed x whatever the view's width: a text 300 wide starts at 250. The width
        // is measured on the localized text, after the style is set.
        renderer.DrawText({kHintTextX - renderer.GetTextWidth(text) * 0.5f, kHintTextY}, FrAlign::Left, text);
    }
}

void CWebBrowserHost::DrawCover(VRenderView& view) const
{
    if (!m_browsing)
        return;
    // The bar along the bottom is as white as the rest.
    VDrawRect(view, {0, 0, view.Width(), view.Height()}, 0, kWhite);
    const Rect button = GetCloseButtonRect(view);
    const FrManager* manager = GetUIManager();
    const VDib* picture = manager ? manager->GetImage(kCloseButtonPack, kCloseButtonImage) : nullptr;
    if (picture && manager) {
        manager->GetRenderer().DrawImage(picture, button);
    } else {
        // Without the picture a plain rectangle marks the button, so the player can still find the
        // way out.
        VDrawRect(view, button, 0, kButtonColour);
    }
}
