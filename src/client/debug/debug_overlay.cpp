/*
 * Collects timing and device figures and draws them as lines of text and two graphs. `Update`
 * feeds the graphs whether or not the overlay is shown, so their curves are already there when it
 * comes on. `Update` and `Draw` also count themselves, and `MeasureRates` turns these counts into
 * rates once a second while the overlay is on. Drawing with it off clears the counts, the start of
 * the second and the usage snapshot, so the next showing measures afresh.
 */
#include "client/debug/debug_overlay.h"

#include "app/app_state.h"
#include "app/debug/console.h"
#include "app/debug/graph_overlay.h"
#include "app/input/input_map.h"
#include "app/sound/sound_manager.h"
#include "engine/core/render/render_view.h"
#include "platform/clock.h"
#include "round/scene/world_scene.h"
#include "round/widgets/running_round.h"

#include <utility>

namespace {

constexpr int kGraphSamples = 200;
constexpr Rect kGraphRect{10, 300, 200, 100};
constexpr int kFrameRateScale = 200;
constexpr int kMemoryScale = 600;
// One unit on the memory graph is 20,000 bytes, so its scale of 600 stands for 12,000,000 bytes.
constexpr int64_t kBytesPerMemoryUnit = 20'000;
constexpr uint32_t kMemoryLineColour = 0xFF0000FF;

constexpr float kTextLeft = 10;
constexpr float kLineHeight = 12;
constexpr uint32_t kSecondMs = 1000;

// Gives 0 for a count of 0, which is what the rates hold until the first full second has been
// measured.
float Ratio(int amount, int count)
{
    return count != 0 ? static_cast<float>(amount) / static_cast<float>(count) : 0.0f;
}

} // namespace

DebugOverlay::DebugOverlay(const VVideoDevice& device) : m_device(device)
{
    m_frameRateGraph.Init(kGraphSamples, kFrameRateScale, kGraphRect);
    m_memoryGraph.Init(kGraphSamples, kMemoryScale, kGraphRect);
    // Both graphs lie on the same rectangle, so the second one is told apart by its own line
    // colour.
    m_memoryGraph.frameColour = 0;
    m_memoryGraph.lineColour = kMemoryLineColour;
}

void DebugOverlay::ToggleDebugInfo()
{
    if (CInputMap::Instance().IsPressed("DEBUG_INFO"))
        GetAppState().debugInfo = !GetAppState().debugInfo;
}

void DebugOverlay::Update(float seconds)
{
    ++m_counts.updates;
    // A step of no length has no rate and would divide by zero, so the last sample is repeated. A
    // step of 0.016 s gives 62, the fraction being cut off.
    m_frameRateGraph.SetSample(seconds == 0 ? CValueGraph::kRepeatSample : static_cast<int>(1 / seconds));
    m_frameRateGraph.Advance();

    const size_t bytes = m_device.GetUsage().bytes;
    // The first update's usage becomes the zero line, so the graph shows growth since then and not
    // the total: 1,000,000 bytes more give a sample of 50.
    m_firstBytes = m_firstBytes.value_or(bytes);
    m_memoryGraph.SetSample(static_cast<int>(static_cast<int64_t>(bytes - *m_firstBytes) / kBytesPerMemoryUnit));
    m_memoryGraph.Advance();
}

void DebugOverlay::Draw(VRenderView& view)
{
    if (GetAppState().debugInfo) {
        MeasureRates();
        if (!m_usage)
            m_usage = m_device.GetUsage();
        DrawTexts(view);
        CGraphOverlay::Instance().Draw(view);
        m_frameRateGraph.Draw(view);
        m_memoryGraph.Draw(view);
    } else {
        m_usage.reset();
        m_secondStartMs.reset();
        m_counts = {};
    }
    // Counted after `MeasureRates`, so a frame that closes a second belongs to the next one.
    ++m_counts.frames;
}

void DebugOverlay::MeasureRates()
{
    const uint32_t now = Clock::NowMs();
    m_secondStartMs = m_secondStartMs.value_or(now);
    // The start moves on by exactly one second, not to the present time, so the overshoot is not
    // lost: begun at 5000 and checked at 6010, the next second begins at 6000. The exchange
    // publishes the counts and sets them to zero in one go.
    if (now - *m_secondStartMs > kSecondMs) {
        *m_secondStartMs += kSecondMs;
        m_perSecond = std::exchange(m_counts, {});
    }
}

void DebugOverlay::DrawTexts(VRenderView& view) const
{
    float y = 0;
    const auto line = [&](std::string_view format, const auto&... values) {
        // `y` grows before the line is drawn, so the first line is at 12 and not at the screen's
        // edge.
        ConsolePrintf(view, kTextLeft, y += kLineHeight, format, values...);
    };

    // The world scene's last frame: polygons and models drawn, of the course's objects. The collision world keeps no
    // debug lines to show beside them.
    const CSoundManager* sound = CSoundManager::Find();
    const CWorldScene* scene = CWorldScene::Of(RunningRound());
    // Without a round's scene the figures are all defaults, and the line keeps its layout.
    const SceneFrameStats drawn = scene ? scene->FrameStats() : SceneFrameStats{};
    // FTIME is the mean time per update: 50 updates in the last second give 20.00 ms.
    line("FPS %d DISP %d FTIME %.02fms P:%d M:%d/%d sCPU:%d%%", m_perSecond.updates, m_perSecond.frames,
         Ratio(kSecondMs, m_perSecond.updates), drawn.polygons, drawn.models, drawn.total,
         sound ? sound->GetCpuPercent() : 0);

    const VFrameStats frame = m_device.GetFrameStats();
    const int draws = frame.polygonDraws + frame.indexedDraws + frame.bufferDraws;
    line("TRIS:%d DPUP:%d DIPUP:%d DIP:%d TPB:%.2f nSTATE:%d nFlush:%d", frame.triangles, frame.polygonDraws,
         frame.indexedDraws, frame.bufferDraws, Ratio(frame.triangles, draws), frame.stateChanges, frame.flushes);
    // `m_usage` must be filled by now; `Draw` sees to it before it calls this.
    line("nTexs:%d nVbs:%d nIbs:%d", m_usage->textures, m_usage->vertexBuffers, m_usage->indexBuffers);

    const Vec3& eye = view.EyePosition();
    line("CAM: %.2f, %.2f, %.2f", eye.x, eye.y, eye.z);
    const Vec2& cursor = CInputMap::Instance().GetCursorPosition();
    line("Cursor : %.0f %.0f", cursor.x, cursor.y);
}
