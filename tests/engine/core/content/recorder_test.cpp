/*
 * Takes pictures through resampling and recording to a finished AVI file, then reads the bytes
 * back to see that the index leads to each JPEG frame. A recorder is driven in the order Open,
 * AddFrame, Close, and also with calls that have to fail.
 */
#include "base/byte_reader.h"
#include "engine/core/images/image_decoders.h"
#include "engine/core/video/avi_recorder.h"
#include "engine/core/video/frame_resampler.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/common/temp_folder.h"
#include "support/content/test_content.h"

#include <gtest/gtest.h>

namespace {

TEST(Recorder, ResamplesWithABoxAndBrightens)
{
    // Channels grow by a fifth and stop at 255: green 100 becomes 120, and red 250 would be 300.
    EXPECT_EQ(ResampleFrame(SolidImage(3, 2, 0xFA6400), 3, 2).GetPixelRGB(2, 1), (VBgra{0, 120, 255, 255}));

    VDib oneLit(4, 2, 24);
    oneLit.SetPixel24(3, 1, 200, 0, 0);
    // The right half averages 200, 0, 0 and 0 to 50, which brightening raises to 60.
    const VDib half = ResampleFrame(oneLit, 2, 1);
    EXPECT_EQ(half.GetPixelRGB(0, 0).red, 0);
    EXPECT_EQ(half.GetPixelRGB(1, 0).red, 60);
    EXPECT_EQ(ResampleFrame(oneLit, 100, 100).Width(), 100);
}

TEST(Recorder, EveryFrameCanBeFoundThroughTheIndex)
{
    const TempFolder folder;
    const std::string path = folder.Path("movie.avi");
    VAviRecorder recorder;
    ASSERT_TRUE(recorder.Open(path, 32, 24, 15));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(recorder.AddFrame(SolidImage(32, 24, i * 40, 24)));
    // Another size means resampling, which brightens: 167 becomes 200, the 5 * 40 expected below.
    // The five frames of matching size keep their values.
    EXPECT_TRUE(recorder.AddFrame(SolidImage(64, 48, 167, 24)));
    recorder.Close();

    // A second Close gives the summary again.
    const VAviSummary summary = recorder.Close();
    const Bytes file = ReadWholeFile(path).value();
    EXPECT_EQ(std::tuple(summary.frames, summary.fileBytes, summary.complete), std::tuple(6, std::ssize(file), true));

    ByteReader in(file);
    EXPECT_EQ(in.ReadFixedString(4), "RIFF");
    EXPECT_EQ(in.ReadU32(), file.size() - 8);
    const size_t frames = AsText(file).find("movi");
    // The list's size stands just before "movi" and counts from it, so skipping that far lands on
    // the index.
    in.Seek(frames - 4);
    in.Skip(in.ReadU32());
    ASSERT_EQ(in.ReadFixedString(4), "idx1");
    ASSERT_EQ(in.ReadU32(), 6u * 16);
    for (int i = 0; i < 6; ++i) {
        // Skips the entry's id and flags. The offset that follows counts from "movi" to a chunk
        // header of 8 bytes.
        in.Skip(8);
        const size_t start = frames + in.ReadU32() + 8;
        const auto frame = DecodeJpeg(ByteSpan(file).subspan(start, in.ReadU32()), "frame");
        ASSERT_TRUE(frame);
        EXPECT_NEAR(frame->GetPixelRGB(31, 23).blue, i * 40, 3);
    }
}

TEST(Recorder, ReportsAFileThatCannotBeWritten)
{
    const TempFolder folder;
    const LogRecorder quiet;
    VAviRecorder recorder;
    EXPECT_FALSE(recorder.Open(folder.Path("no/movie.avi"), 32, 24, 15));
    EXPECT_FALSE(recorder.Open(folder.Path("movie.avi"), 32, 24, 0));
    EXPECT_FALSE(recorder.AddFrame(VDib(32, 24, 24)));

    ASSERT_TRUE(recorder.Open(folder.Path("movie.avi"), 32, 24, 15));
    // Turns the final name into a directory, so that Close cannot put the recording there.
    folder.Write("movie.avi/in_the_way", "");
    EXPECT_FALSE(recorder.Close().complete);
}

} // namespace
