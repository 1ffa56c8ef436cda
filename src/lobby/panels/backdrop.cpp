/*
 * Paints the moving scenery from the frame's time stamp alone, with no state of its own: Draw
 * turns the time into a beam colour and into a position for each drifting picture. The three pages
 * share this one drawing, so the scenery runs on unbroken from page to page.
 */
#include "lobby/panels/backdrop.h"

#include "app/app_state.h"
#include "ui/controls/area.h"
#include "ui/manager.h"
#include "ui/render/renderer.h"

namespace {

constexpr std::string_view kPack = "NEW_LOBBY";

constexpr Vec2 kBeamCorner{556, 0};
constexpr float kBeamHeight = 516;
/// Each colour is held for one phase, and fades into the next in another.
constexpr uint32_t kBeamColours[] = {0xFF00FCFF, 0xFF00FF61, 0xFFFFD200};
constexpr uint32_t kBeamPhaseMs = 10'000;
constexpr uint32_t kFullShare = 255;

/// Enters at the right edge and moves left.
struct Drifter {
    std::string_view image;
    uint32_t msPerPixel;
    float y;
};

constexpr Drifter kDrifters[] = {{"cloud01", 100, 59}, {"cloud02", 70, 13}, {"cloud03", 40, -35}, {"ship", 300, 472}};
constexpr uint32_t kDriftPixels = 1000;

// `share` runs from 0 to 255, but the sum is divided by 256, so a channel that is 255 in both
// colours comes out as 254.
uint32_t Mix(uint32_t from, uint32_t to, uint32_t share)
{
    const auto mix = [&](auto channel) { return (channel(from) * (kFullShare - share) + channel(to) * share) >> 8; };
    return MakeArgb(mix(AlphaOf), mix(RedOf), mix(GreenOf), mix(BlueOf));
}

} // namespace

Backdrop::Backdrop(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    for (const std::string_view page : {Page::kLogin, Page::kServer, Page::kTop})
        lobby.AddEvents(this, page).Draw("background", Draw);
}

uint32_t Backdrop::GetBeamColour(uint32_t timeMs)
{
    const auto colour = [](uint32_t index) { return kBeamColours[index % std::size(kBeamColours)]; };
    const uint32_t phase = timeMs / kBeamPhaseMs;
    // Two phases per colour. At 15,000 ms the phase is 1, so the first colour fades into the
    // second with a share of 127; at 25,000 ms the second is held.
    const uint32_t index = phase / 2;
    if (phase % 2 == 0)
        return colour(index);
    return Mix(colour(index), colour(index + 1), timeMs % kBeamPhaseMs * kFullShare / kBeamPhaseMs);
}

void Backdrop::Draw(const FrArea& area)
{
    const FrManager& manager = area.GetManager();
    FrRenderer& renderer = area.GetRenderer();
    const uint32_t now = GetAppState().frameStamp;

    const VDib* beam = manager.GetImage(kPack, "beam");
    renderer.DrawImage(beam, {kBeamCorner.x, kBeamCorner.y, ImageSize(beam).x, kBeamHeight}, GetBeamColour(now));
    for (const Drifter& drifter : kDrifters) {
        // Whole pixels: at 100 ms per pixel a picture takes 100 s to cover the 1000 pixels, then
        // jumps back to the right edge.
        const auto travelled = static_cast<float>(now / drifter.msPerPixel % kDriftPixels);
        renderer.DrawImageAt(manager.GetImage(kPack, drifter.image), {kLobbyScreenWidth - travelled, drifter.y});
    }
}
