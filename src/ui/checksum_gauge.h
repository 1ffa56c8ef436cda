// Checks a buffer or a file on a worker thread and shows how far it has got on a gauge, whose receiver then hears
// FrEvent::ChecksumDone with the checksum:
//
//     on.Event("gauge", FrEvent::ChecksumDone, &FrCourseDlg::OnHoleChecked);   // void OnHoleChecked(uint32_t crc)
#pragma once

#include "app/checksum.h"
#include "ui/controls/gauge_bar.h"
#include "ui/window_ref.h"

class FrChecksumGauge : private IChecksumProgress {
public:
    explicit FrChecksumGauge(FrGaugeBar* gauge) : m_gauge(gauge) {}

    /// As CChecksumWorker: false, starting nothing, when there is nothing to check. The caller holds the game lock.
    bool CheckBuffer(ByteSpan bytes) { return m_worker.StartBuffer(bytes, *this); }
    bool CheckFile(std::string_view path) { return m_worker.StartFile(path, *this); }

    bool IsBusy() const { return m_worker.IsBusy(); }
    /// True if it is still busy.
    bool Wait(uint32_t timeoutMs) { return m_worker.Wait(timeoutMs); }

private:
    void OnChecksumProgress(int percent) override;
    /// Nothing is raised once the gauge has gone.
    void OnChecksumDone(uint32_t crc) override;

    WindowRef<FrGaugeBar> m_gauge;
    /// Last, so that it stops before the rest goes.
    CChecksumWorker m_worker;
};
