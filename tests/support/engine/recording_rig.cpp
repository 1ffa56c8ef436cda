/*
 * Copies each draw by value as it arrives, and opens a frame on the recording device with the
 * block fonts mounted.
 */
#include "support/engine/recording_rig.h"

#include "support/engine/test_fonts.h"

void RecordingDevice::DrawIndexed(std::span<const VVertex* const> vertices, std::span<const uint16_t> indices,
                                  uint32_t flags)
{
    RecordedDraw& draw = draws.emplace_back(RecordedDraw{{}, {indices.begin(), indices.end()}, flags});
    // The caller passes pointers, so the vertices themselves are kept for reading after the call.
    for (const VVertex* vertex : vertices)
        draw.vertices.push_back(*vertex);
}

RecordingRig::RecordingRig(const std::vector<NamedBytes>& files) : content(TestFonts())
{
    if (!files.empty())
        content.Mount(files);
    content.Manager().SetVideoDevice(&device);
    view.SetOwner(&content.Manager());
    view.BeginFrame(kBlack, FrameStart::kAll);
}
