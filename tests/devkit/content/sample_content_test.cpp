/*
 * Builds the sample content and compares it with the files in the content folder, then installs it
 * and looks at it through the engine. The SampleGame tests share a fixture that installs and
 * mounts the archives before a test body starts. They draw a dialog or sprites and read single
 * pixels back, or look up texts. Several end by asking that no file was recorded as missing, so
 * earlier failed lookups have to be forgotten first.
 */
#include "app/mount_archives.h"
#include "base/encoding.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/steps.h"
#include "devkit/sample_content/sample_content.h"
#include "engine/core/draw2d/sprite.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/text/local_format.h"
#include "engine/core/text/local_text.h"
#include "platform/files.h"
#include "support/ui/ui_rig.h"

#include <gmock/gmock.h>

using testing::IsEmpty;

TEST(SampleContent, BuildsWithoutWarningsToTheSameBytesEveryTime)
{
    ContentBuild build(ZELVO_CONTENT_SOURCES);
    BuildEverything(build);
    for (const NamedBytes& file : build.Finish())
        EXPECT_TRUE(ReadWholeFile(FormatText("%s/%s", SampleContentFolder(), file.name)) == file.bytes) << file.name;
    EXPECT_THAT(build.Warnings(), IsEmpty());
}

// The member ui is built before the constructor's body runs, so the rig already stands when the
// archives are mounted. The install is checked with EXPECT because gtest's ASSERT macros cannot be
// used in a constructor.
class SampleGame : public testing::Test {
protected:
    SampleGame()
    {
        EXPECT_TRUE(InstallSampleContent("."));
        MountArchives();
        // Lookups that failed before the mounting must not count against a test that expects
        // MissingFiles() to be empty.
        ForgetMissingFiles();
    }

    UiRig ui{""};
};

TEST_F(SampleGame, EveryLayoutFileCanShowANotice)
{
    for (const char* file : {"lobby.xml", "loading.xml"}) {
        ASSERT_TRUE(ui.Root().LoadLayout(file, true, "wallpaper11.jpg"));
        FrForm* notice = CreateDialog(&ui.Manager(), nullptr, "notify");
        ASSERT_TRUE(notice) << file;
        notice->Open(nullptr, FrOpen::kNoZoom);
        ui.Settle();

        // The stretched middle of a frame is one flat colour, with nothing of its neighbours in it.
        const Rect box = notice->GetScreenRect();
        // A box at x 200 that is 300 wide is sampled at 213, 350 and 487. The comparison is exact,
        // so even a faint tint from a neighbouring picture fails.
        for (const float x : {box.x + 13, box.Centre().x, box.Right() - 13})
            EXPECT_EQ(ui.Pixel(static_cast<int>(x), static_cast<int>(box.y) + 34), 0xF7FBFFu) << file;
    }
    EXPECT_THAT(MissingFiles(), IsEmpty());
}

TEST_F(SampleGame, AMaskedJpegKeepsItsAlpha)
{
    constexpr uint32_t kGround = 0x008000;
    ui.NextFrame(kBlack | kGround);
    Resources().CreateSprite("[font_wind.jpg")->Draw(ui.View(), kWholeTexture, {100, 100, 128, 64});
    // As a number, a colour above 0xF00000 has a red of at least 0xF0, which the green ground
    // lacks.
    EXPECT_GT(ui.Pixel(105, 107), 0xF00000u) << "the white stem of the first digit";
    EXPECT_EQ(ui.Pixel(200, 150), kGround);
}

TEST_F(SampleGame, AColourKeyedJpegIsCutWhereItWasPureBlue)
{
    constexpr uint32_t kGround = 0x008000;
    ui.NextFrame(kBlack | kGround);
    Resources().CreateSprite("{middle_club.jpg")->Draw(ui.View(), kWholeTexture, {100, 100, 512, 32});
    // The three points lie within the 512 by 32 rectangle drawn at (100, 100), so ground colour
    // there means a cut-out pixel and not a place beside the sprite.
    EXPECT_EQ(ui.Pixel(120, 101), kGround) << "the blue left of and above the club bar";
    EXPECT_EQ(ui.Pixel(300, 130), kGround) << "and below it";
    EXPECT_NE(ui.Pixel(300, 116), kGround) << "the bar itself";
    EXPECT_THAT(MissingFiles(), IsEmpty());
}

TEST_F(SampleGame, TheRoundHasThePicturesOfItsNameTagsWindowsAndLogos)
{
    for (const char* name : {"level_001.tga?level.bres", "level_010.tga?level.bres", "level_051.tga?level.bres",
                             "title_006.tga?title.bres", "ladder_000.tga?level.bres", "item_tea.tga?items.bres",
                             "[emoti_object.png", "[help.jpg", "{Item_win.jpg", "[logo_0.png", "[logo_1.png"})
        EXPECT_NE(Resources().CreateSprite(name), nullptr) << name;
    EXPECT_THAT(MissingFiles(), IsEmpty());
}

TEST_F(SampleGame, PriceTextsNameTheirUnitOnce)
{
    // The first expected line starts with its number, so the lead-in on its own must yield no
    // text; the unit comes from the formatted pieces.
    ReloadLocalTexts();
    // A reduced cookie price in a list cell: a lead-in, the struck price and the new one.
    EXPECT_EQ(std::string(GetLocalText(std::string_view("쿠키 "_ko))) + FormatLocal("%d개(CK)"_ko, 10) +
                  FormatLocal(" %d개(CK)"_ko, 8),
              "10 cookies 8 cookies");
    EXPECT_EQ(std::string(GetLocalText(std::string_view("가    격:   쿠키 "_ko))) + FormatLocal("%d개(CK)"_ko, 15),
              "Price:   15 cookies");
    EXPECT_EQ(FormatLocal("쿠키 %d개"_ko, 60), "60 cookies");
    // The upgrade question's first field is a category name, which the line reads as a heading.
    EXPECT_EQ(FormatLocal("%s의 \\c0xffff0000\\c%s능력\\c0xff000000\\c을 %s"_ko, GetLocalText("캐릭터"_ko),
                          GetLocalText("파워"_ko), GetLocalText("업그레이드"_ko)),
              "Golfers - \\c0xffff0000\\cPower\\c0xff000000\\c: to raise it");
}
