/*
 * Sets up one empty page with in-memory pictures and a generated cue, then lets a test advance
 * time and draw as two separate steps.
 */
#include "feed_fixture.h"

#include "devkit/formats/sound_writer.h"
#include "support/content/test_content.h"

#include <cmath>

namespace {

Bytes Chime()
{
    constexpr int kRate = 22050;
    std::vector<float> samples(kRate);
    // The sine repeats every 40 samples, so the cue is one second of about 551 Hz (22050 / 40).
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.3f * std::sin(static_cast<float>(i % 40) * 6.2831853f / 40);
    return EncodeSound(samples, 1, kRate, SoundEncoding::PcmWav);
}

std::vector<NamedBytes> Files()
{
    return {{"icons.bres", MakeZip({PackImage("notice_l", 20, 32, 0xFFFF0000), PackImage("notice_m", 8, 32, 0xFF00FF00),
                                    PackImage("notice_r", 20, 32, 0xFF0000FF), PackImage("Emoticon", 4, 4, kWhite)})},
            {"sound/notice_dingdong.wav", Chime()}};
}

} // namespace

FeedFixture::FeedFixture() : ui(R"(<element type="LAYOUT" name="PAGE"><base/></element>)", Files())
{
    ui.Show("PAGE");
}

void FeedFixture::Frames(int frames, uint32_t frameMs)
{
    for (int frame = 0; frame < frames; ++frame) {
        // Banner and board get the same elapsed seconds from one UI step, so they stay in time
        // with each other.
        const float seconds = ui.Step(frameMs);
        if (bannerRuns)
            banner.Update(seconds);
        board.Update(seconds);
    }
}

void FeedFixture::Draw(uint32_t background)
{
    ui.NextFrame(background);
    board.Draw();
    banner.Render();
}
