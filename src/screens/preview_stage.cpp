#include "screens/preview_stage.h"

#include "platform/clock.h"

namespace {

constexpr int kGaugeEnd = 300;
/// The gauge glides from the first step to the second while the old view goes, and from there while the new one is
/// built.
constexpr float kGaugeFirstStep = 20;
constexpr float kGaugeSecondStep = 60;
/// A gauge that had come this far stays full for a moment before it hides.
constexpr float kGaugeHoldAbove = 80;
constexpr uint32_t kGaugeHoldMs = 200;
/// A build that waits this long shows the gauge.
constexpr uint32_t kGaugeRevealMs = 300;
/// While a build runs, the frame gives the worker its turn.
constexpr uint32_t kBusyFrameSleepMs = 10;

} // namespace

PreviewStage::PreviewStage(Builder build) : m_build(std::move(build)) {}

PreviewStage::~PreviewStage()
{
    m_worker.Stop();
}

void PreviewStage::BindGauge(FrGaugeBar& gauge)
{
    m_gauge = &gauge;
    gauge.SetRange(0, kGaugeEnd);
    gauge.SetValueNow(0);
    gauge.Show(false);
}

bool PreviewStage::Show(ItemTypeId item)
{
    return m_worker.Start(*this, MessageArg(item), {}, CWorkerThread::Queue::Replace);
}

void PreviewStage::Run(const MessageArg& item, const MessageArg&)
{
    if (!m_area)
        return;
    if (m_gauge) {
        m_gauge->SetValueNow(0);
        m_gauge->SetValue(kGaugeFirstStep);
    }
    m_view.reset();
    if (m_gauge) {
        m_gauge->SetValueNow(kGaugeFirstStep);
        m_gauge->SetValue(kGaugeSecondStep);
    }

    std::unique_ptr<CAvatarView> view =
        m_build ? m_build(static_cast<ItemTypeId>(item.AsUint()), m_area->GetRect()) : nullptr;
    m_view = std::move(view);

    if (m_gauge) {
        const float before = m_gauge->GetShownValue();
        m_gauge->SetValueNow(kGaugeEnd);
        if (before > kGaugeHoldAbove)
            Clock::Sleep(kGaugeHoldMs);
        m_gauge.Show(false);
    }
}

void PreviewStage::Update(float dt, bool allowZoom)
{
    if (!m_worker.IsBusy()) {
        if (m_view)
            m_view->Update(dt, allowZoom);
        return;
    }
    Clock::Sleep(kBusyFrameSleepMs);
    if (m_gauge && !m_gauge.IsVisible() && !m_view && m_worker.HeadJobAgeMs() > kGaugeRevealMs)
        m_gauge.Show(true);
}

void PreviewStage::Render()
{
    if (m_view && !m_worker.IsBusy())
        m_view->Render();
}

void PreviewStage::Clear()
{
    // A build that runs writes the view when it ends; the main thread gets the game lock back only after that.
    m_worker.Stop();
    m_view.reset();
}
