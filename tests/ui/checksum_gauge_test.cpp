#include "platform/game_lock.h"
#include "support/ui/ui_rig.h"
#include "ui/checksum_gauge.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kPatienceMs = 60'000;

struct Page : FrEventHandler {
    Page()
    {
        AddEvents(this, "PAGE").Event("gauge", FrEvent::ChecksumDone, [this](FrGaugeBar& gauge, uint32_t crc) {
            results.push_back(crc);
            shownAtTheEnd = gauge.GetShownValue();
        });
    }

    std::vector<uint32_t> results;
    float shownAtTheEnd = -1;
};

TEST(ChecksumGauge, FillsTheGaugeAndRaisesTheChecksumFromIt)
{
    UiRig ui(R"(<element type="LAYOUT" name="PAGE"><base/>
                <item type="GAUGEBAR" name="gauge" rect="10 10 210 30"/></element>)");
    Page page;
    ui.Show("PAGE", &page);
    auto& gauge = ui.Find<FrGaugeBar>("gauge");
    gauge.SetRange(0, 10);
    gauge.SetValueNow(10);

    Bytes bytes(250'000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i);
    GameLock lock;
    FrChecksumGauge checksum(&gauge);
    EXPECT_FALSE(checksum.CheckBuffer({}));
    ASSERT_TRUE(checksum.CheckBuffer(bytes));
    EXPECT_FALSE(checksum.Wait(kPatienceMs));

    // Computed outside the project with zlib.
    EXPECT_EQ(page.results, std::vector<uint32_t>{0x19B03DE7});
    EXPECT_FLOAT_EQ(page.shownAtTheEnd, 81) << "the gauge runs 0..100 and shows where the last chunk began";
}

} // namespace
