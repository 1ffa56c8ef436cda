// The cookie top-up page. The page opens in the system's browser: for a moment the game covers its screen with a hint,
// switches to window mode and hands the address over; then it shows only a white cover with a close button until the
// player comes back and closes it with that button or ESC. Closing logs the browser out of the page, restores the
// video mode and the game's input, and tells the game server, which answers with the new cookie balance.
#pragma once

#include "base/process_wide.h"
#include "engine/core/draw2d/rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class CInputMap;
class COptions;
class VSprite;
class VRenderView;

/// What the pop-up does outside itself; the application's own is the default.
class IWebPopupHost {
public:
    virtual ~IWebPopupHost() = default;
    /// Hands an address to the system's browser.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// The pop-up sends its one packet through here.
    virtual void SendClosed() = 0;
};

/// Percent-encodes everything but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);
/// The top-up page of an account on the billing host; empty when no host is set or the address would pass 1023 bytes.
std::string TopUpAddress(std::string_view accountName);
/// The log-out page on its host; empty when no host is set.
std::string LogoutAddress();

class CWebBrowserHost : public ProcessWide<CWebBrowserHost> {
public:
    /// The hint stays this long before the browser is asked.
    static constexpr uint32_t kHintMs = 200;
    static constexpr float kBarHeight = 47;
    static constexpr Rect kCloseButtonSize{0, 0, 122, 42};

    /// With no host, the application's: the system's URL opener and the game server.
    /// The page turns the options' screen to a window while it is open, and the input map is off under it; either may
    /// be missing.
    CWebBrowserHost(COptions* options, CInputMap* input, IWebPopupHost* host = nullptr);
    ~CWebBrowserHost();

    /// A second address while one is open is ignored, and so is an empty one.
    void Open(std::string_view url);
    /// Once a frame: asks the browser once the hint has stood long enough, and reads ESC and the close button.
    void Update();
    /// Ends the page, early or not. Sends the one packet only when a page was open.
    void Close();

    bool IsOpen() const { return m_open; }
    /// The browser has the page; nothing of the game is drawn.
    bool IsBrowsing() const { return m_browsing; }
    const std::string& GetUrl() const { return m_url; }

    /// The hint while the browser is pending. Call it last in a frame.
    void DrawHint(VRenderView& view) const;
    /// The cover while browsing, which stands in for the whole screen.
    void DrawCover(VRenderView& view) const;
    Rect GetCloseButtonRect(const VRenderView& view) const;

private:
    bool IsPending() const { return m_open && !m_browsing; }
    bool EscapeReleased();
    bool CloseButtonClicked();
    void RestoreWindowMode();

    IWebPopupHost* m_host;
    COptions* m_options;
    CInputMap* m_input;
    std::unique_ptr<IWebPopupHost> m_ownHost;
    bool m_open = false;
    bool m_browsing = false;
    uint32_t m_openedAt = 0;
    std::string m_url;
    bool m_savedWindowMode = true;
    std::unique_ptr<VSprite> m_hint;
    uint32_t m_escapeSeen = 0;
    bool m_escapePressed = false;
    uint32_t m_clickSeen = 0;
    bool m_closePressed = false; ///< The last press began on the close button.
    bool m_textWasOn = false;    ///< The typing device, before the cover took it.
};
