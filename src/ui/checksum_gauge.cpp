/*
 * Forwards the checksum worker's progress and result to the gauge while it exists.
 */
#include "ui/checksum_gauge.h"

void FrChecksumGauge::OnChecksumProgress(int percent)
{
    if (!m_gauge)
        return;
    // The range is set only by a report of 0, not by later ones.
    if (percent == 0)
        m_gauge->SetRange(0, 100);
    m_gauge->SetValueNow(static_cast<float>(percent));
}

void FrChecksumGauge::OnChecksumDone(uint32_t crc)
{
    if (!m_gauge)
        return;
    FrEventArg arg;
    arg.checksum = crc;
    m_gauge->RaiseEvent(FrEvent::ChecksumDone, arg);
}
