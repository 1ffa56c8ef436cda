/*
 * Switches between the two phases by elapsed time and works out the fade's alpha.
 */
#include "title/title_blink.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr float kAlphaPerMs = 0.51f;
constexpr int kMiddleAlpha = 128;

} // namespace

uint32_t TitleBlink::Step(uint32_t nowMs)
{
    const uint32_t sincePhase = nowMs - stampMs;
    if (sincePhase > (shown ? kShownMs : kFadingMs)) {
        shown = !shown;
        stampMs = nowMs;
    }
    if (shown)
        return 0xFF000000 | kWhite;
    // The step that ends the shown phase still has over 800 ms here; unclamped, 408 - 128 = 280
    // would overflow the alpha byte.
    const int v = static_cast<int>(std::min(static_cast<float>(sincePhase) * kAlphaPerMs, 255.0f));
    return static_cast<uint32_t>(std::abs(v - kMiddleAlpha)) << 24 | kWhite;
}
