/*
 * Exercises the resource manager from file lookup through decoding to texture upload, against a
 * device that records what it is given. Content is mounted in memory or written to a temporary
 * game folder, then reached through the global Resources(). The tests cover which file answers to
 * a name, what is noted as missing, how images are halved, and how texture handles are shared,
 * updated and reloaded. Every test ends with a check that no texture is left on the device.
 */
#include "engine/core/devices/texture_flags.h"
#include "engine/core/files/missing_files.h"
#include "engine/core/resources/file_stream.h"
#include "platform/exception.h"
#include "platform/log.h"
#include "support/common/temp_folder.h"
#include "support/content/test_bitmaps.h"
#include "support/content/test_content.h"
#include "support/device/null_video_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;

using Names = std::vector<std::string>;

struct Upload {
    VPixelRect rect;
    uint32_t firstPixel = 0; ///< ARGB, with alpha 0 from 24 bits.
};

// Passes calls on to the null device after noting them. A refused creation is noted too, so the
// size of createFlags tells how often the manager asked.
class WatchedDevice : public NullVideoDevice {
public:
    int CreateTexture(int width, int height, uint32_t flags) override
    {
        createFlags.push_back(flags);
        return refuses ? 0 : NullVideoDevice::CreateTexture(width, height, flags);
    }

    bool UploadTexture(int texture, const VPixels& picture, int x, int y) override
    {
        uploads.push_back({{x, y, picture.width, picture.height}});
        // Copies 3 or 4 bytes into a field that starts at zero, which is why a 24-bit picture
        // shows alpha 0.
        std::memcpy(&uploads.back().firstPixel, picture.rows, picture.bitsPerPixel / 8);
        return NullVideoDevice::UploadTexture(texture, picture, x, y);
    }

    bool refuses = false;
    std::vector<uint32_t> createFlags;
    std::vector<Upload> uploads;
};

Bytes Tga(int width, int height, uint32_t argb = kRed, int bitsPerPixel = 24)
{
    return EncodeTga(SolidImage(width, height, argb, bitsPerPixel));
}

class Manager : public testing::Test {
protected:
    // The members exist by now, m_content included, so the device is set on the manager that the
    // test content provides.
    Manager() { Resources().SetVideoDevice(&m_device); }

    void TearDown() override
    {
        // The content has to go while the device still lives, since its end is what releases the
        // textures counted on the next line.
        m_content.reset();
        EXPECT_EQ(m_device.GetUsage().textures, 0);
    }

    void Mount(const std::vector<NamedBytes>& files) { m_content->Mount(files); }
    static std::string Text(std::string_view name) { return std::string(AsText(Resources().ReadFile(name).value())); }

    TempGameFolder m_folder;
    LogRecorder m_log;
    WatchedDevice m_device;
    // Optional so that TearDown can destroy it ahead of the other members.
    std::optional<TestContent> m_content{std::in_place};
};

TEST_F(Manager, FindsFilesByTheirBareNames)
{
    m_folder.Write("loose/d.txt", "disk");
    m_folder.Write("loose/CVS/e.txt", "ignored");
    // Within one mount the first file of a bare name keeps it, as with b.txt. A later mount takes
    // the name over, as with a.txt.
    Mount({{"data/old/A.txt", "old"}, {"data/b.txt", "first"}, {"data/more/b.txt", "second"}});
    Mount({{"data/new/a.txt", "new"}});

    EXPECT_EQ(Text("A.TXT"), "new");
    EXPECT_EQ(Text("any\\where\\a.txt"), "new");
    // The bare name wins over the full path: b.txt belongs to data/b.txt, although the path asked
    // for exists as well.
    EXPECT_EQ(Text("data/more/b.txt"), "first");
    EXPECT_EQ(Text("loose/d.txt"), "disk");
    // A loose file is reached by its path alone until its directory has been indexed.
    EXPECT_FALSE(Resources().HasFile("d.txt"));

    Resources().BareNames().IndexDirectory("loose/");
    EXPECT_FALSE(Resources().HasFile("e.txt"));
    ASSERT_TRUE(Resources().BareNames().SaveBareNameList("names.txt"));
    BareNameIndex listed;
    listed.LoadBareNameList("names.txt");
    EXPECT_EQ(listed.Resolve("D.txt"), "loose/d.txt");

    // With an empty search directory bare names no longer count and the path is taken literally,
    // so the same request now gives "second".
    Resources().SetSearchDirectory("");
    EXPECT_FALSE(Resources().HasFile("a.txt"));
    EXPECT_EQ(Text("data/more/b.txt"), "second");
}

TEST_F(Manager, NotesOnceWhatWasReallyMissing)
{
    Mount({{"twin.png", EncodePng(SolidImage(2, 2, kRed))},
           {"[maskless.tga", Tga(2, 2)},
           {"icons.bres", MakeZip({{"Icon.tga", Tga(3, 2)}})}});

    // The first two fall back to twin.png, the third does without its mask, and the last names a
    // member before the "?" and its pack after it. None of these counts as missing.
    for (const char* name : {"twin.JPG", "twin.bmp", "[maskless.tga", "icon.TGA?icons.bres"})
        EXPECT_NE(Resources().LoadTexture(name), 0) << name;
    EXPECT_TRUE(Resources().PackHasMember("icons.bres", "ICON.tga"));
    // Asking whether something exists leaves no note, unlike a load that fails.
    EXPECT_FALSE(Resources().PackHasMember("icons.bres", "other.tga"));
    EXPECT_FALSE(Resources().HasFile("probe.txt"));
    EXPECT_EQ(MissingFiles(), Names{});

    // twin.tga is absent although twin.png exists: the PNG stands in for .jpg and .bmp, not for
    // .tga. The names are listed in the order in which they were first missed, and the second pass
    // adds neither a note nor a log line.
    const Names absent = {"twin.tga", "none.jpg", "none.dds", "other.tga?icons.bres"};
    for (int pass = 0; pass < 2; ++pass)
        for (const std::string& name : absent)
            EXPECT_EQ(Resources().LoadTexture(name), 0) << name;
    EXPECT_EQ(MissingFiles(), absent);
    EXPECT_EQ(m_log.Count(), 4);

    // The stream takes the bracket as part of the file name. A header of 18 bytes and 4 pixels of
    // 3 bytes make 30.
    EXPECT_EQ(CFileStream("[maskless.tga").GetLength(), 18 + 2 * 2 * 3);
    EXPECT_THROW(CFileStream("none.txt"), VAppException);
}

TEST_F(Manager, ReadsOnlyThePackMemberThatItIsAskedFor)
{
    // Noise hardly compresses, so this member stays large however the pack stores it.
    const Bytes large = EncodeTga(NoiseImage(512, 256));
    Mount({{"icons.bres", MakeZip({{"large.tga", large}, {"icon.tga", Tga(3, 2)}})}});

    // Reading the whole pack would read the large member too. Each opens the pack, reading its directory and the end
    // before it.
    size_t before = m_content->BytesRead();
    EXPECT_TRUE(Resources().PackHasMember("icons.bres", "icon.tga"));
    EXPECT_LT(m_content->BytesRead() - before, large.size() / 4);

    before = m_content->BytesRead();
    const auto icon = Resources().LoadImage("icon.tga?icons.bres");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Width(), 3);
    EXPECT_LT(m_content->BytesRead() - before, large.size() / 4);
}

TEST_F(Manager, HalvesImagesByQualityAndScaleClass)
{
    Mount({{"big.jpg", EncodeJpeg(SolidImage(64, 64, kRed), kBestJpegQuality)}, {"thin.tga", Tga(8, 64)}});
    // An image is halved once the quality level reaches its class. thin.tga, 8 by 64, keeps its
    // size even at level 2.
    const struct {
        int level;
        ScaleClass scaleClass;
        const char* name;
        int height;
    } cases[] = {
        {0, ScaleClass::AtLevel1, "big.jpg", 64}, {1, ScaleClass::AtLevel1, "big.jpg", 32},
        {1, ScaleClass::AtLevel2, "big.jpg", 64}, {2, ScaleClass::AtLevel2, "big.jpg", 32},
        {2, ScaleClass::Never, "big.jpg", 64},    {2, ScaleClass::AtLevel1, "thin.tga", 64},
    };
    for (const auto& c : cases) {
        Resources().SetTextureQuality(c.level);
        const auto image = Resources().LoadImage(c.name, c.scaleClass);
        // The height is asked for before Prepare, so a halved image has to know its final size by
        // then.
        EXPECT_EQ(image->Height(), c.height);
        ASSERT_TRUE(image->Prepare());
        EXPECT_NEAR(image->GetPixelRGB(0, c.height - 1).red, 255, 2);
    }

    // The quality is still 2 from the last case. Halving happens once, to 32 and not to 16, and
    // the two uploads are the load and the reload.
    Resources().LoadTexture("big.jpg", 0, ScaleClass::AtLevel1);
    Resources().ReloadAllTextures();
    ASSERT_EQ(m_device.uploads.size(), 2u);
    EXPECT_EQ(m_device.uploads.back().rect, (VPixelRect{0, 0, 32, 32})) << "a halved texture is reloaded halved";
}

TEST_F(Manager, SharesTexturesByNameUntilTheLastRelease)
{
    const std::string longName = std::string(200, 'n') + ".tga";
    Mount({{"skin.tga", Tga(4, 2)}, {"sky.dds", "for the device"}, {longName, Tga(1, 1)}});
    const int skin = Resources().LoadTexture("skin.tga");
    EXPECT_EQ(Resources().LoadTexture("any/SKIN.tga"), skin);
    EXPECT_EQ(Resources().GetTextureWidth(skin), 4);

    // A name of its own gives the same file a second texture, which is then shared under that
    // name.
    const int copy = Resources().LoadTexture("skin.tga", 0, ScaleClass::Never, "skin_2.tga");
    EXPECT_NE(copy, skin);
    EXPECT_EQ(Resources().LoadTexture("skin.tga", 0, ScaleClass::Never, "skin_2.tga"), copy);

    // Two loads made two shares, so the first release leaves both textures alive. The second
    // destroys skin, and the third finds nothing to release.
    Resources().ReleaseTexture(skin);
    EXPECT_EQ(m_device.GetUsage().textures, 2);
    Resources().ReleaseTexture(skin);
    Resources().ReleaseTexture(skin);
    EXPECT_EQ(m_device.GetUsage().textures, 1);
    EXPECT_FALSE(Resources().FindTexture("skin.tga"));

    const VDib image = SolidImage(4, 4, kRed);
    // An empty name is never shared: each call makes a new texture.
    EXPECT_NE(Resources().CreateTexture("", image), Resources().CreateTexture("", image));
    // The edges are inclusive: columns 1 to 3 and rows 1 to 2 give 3 by 2 pixels.
    const int part = Resources().CreateTexture("part", image, 0, VPixelEdges{1, 1, 3, 2});
    EXPECT_EQ(m_device.uploads.back().rect, (VPixelRect{0, 0, 3, 2}));
    EXPECT_EQ(Resources().GetTextureWidth(part), 3);
    EXPECT_EQ(Resources().GetTextureHeight(part), 2);
    EXPECT_TRUE(Resources().UpdateTextureRectByHandle(part, SolidImage(1, 1, kRed), {2, 1, 1, 1}));
    // Column 3 is just past a width of 3, so the whole update is refused.
    EXPECT_FALSE(Resources().UpdateTextureRectByHandle(part, SolidImage(1, 1, kRed), {3, 1, 1, 1}));
    // A texture made from an image is not found by its name, unlike one loaded from a file.
    EXPECT_FALSE(Resources().FindTexture("part"));
    // The bytes are no picture at all: a .dds file is handed on undecoded, and the height is not
    // read from it here.
    EXPECT_EQ(Resources().GetTextureHeight(Resources().LoadTexture("sky.dds")), 256);
    EXPECT_NE(Resources().LoadTexture(longName), 0);
    EXPECT_EQ(Resources().GetWhiteTexture(), Resources().GetWhiteTexture());
}

TEST_F(Manager, ModeCharactersAndFlagsReachTheDevice)
{
    using namespace TextureFlag;
    Mount({{"{a.tga", Tga(2, 2)},
           {"!a.tga", Tga(2, 2)},
           {"[a.bmp", EncodeBmp(SolidImage(2, 2, kRed))},
           {"[a_mask.bmp", EncodeBmpAs(SolidImage(2, 2, 0x40, 8))},
           {"+b.bmp", EncodeBmp(SolidImage(2, 2, kRed))},
           {"+b_mask.bmp", EncodeBmpAs(SolidImage(1, 2, 0x40, 8))}});
    Resources().LoadTexture("{a.tga", kMipmaps);
    Resources().LoadTexture("!a.tga", kMipmaps);
    // "{" puts the colour key in place of the caller's mipmaps, while "!" adds its flag to them.
    EXPECT_EQ(m_device.createFlags, (std::vector{kColourKey, kMipmaps | kSecondStage}));

    Resources().LoadTexture("[a.bmp");
    EXPECT_EQ(m_device.uploads.back().firstPixel, 0x40FF0000u) << "the mask's index, not its black palette, is alpha";
    // This mask is 1 by 2 for a picture of 2 by 2. It is dropped with one log line, and the
    // picture loads with alpha 0.
    Resources().LoadTexture("+b.bmp");
    EXPECT_EQ(m_device.uploads.back().firstPixel, 0x00FF0000u);
    EXPECT_EQ(m_log.Count("+b_mask.bmp"), 1);

    m_device.uploads.clear();
    // A render target is created without an upload and is left out of the reload as well, since no
    // file holds its content.
    Resources().CreateTexture("", SolidImage(2, 2, kRed), kRenderTarget);
    EXPECT_TRUE(m_device.uploads.empty());
    Resources().ReloadAllTextures();
    // The four file textures are uploaded again in the order they were loaded, so index 2 is
    // "[a.bmp", joined with its mask once more.
    ASSERT_EQ(m_device.uploads.size(), 4u);
    EXPECT_EQ(m_device.uploads[2].firstPixel, 0x40FF0000u);
}

TEST_F(Manager, ABadFileNeverReachesTheDeviceAndARefusalIsRemembered)
{
    Bytes cut = EncodeJpeg(SolidImage(256, 256, kRed), kBestJpegQuality);
    cut.resize(cut.size() - 200);
    Mount({{"cut.jpg", cut}, {"good.tga", Tga(2, 2)}});
    // Loading the JPEG succeeds because the damage lies near its end. The texture path has to
    // decode all of it before it asks the device for anything.
    ASSERT_TRUE(Resources().LoadJpeg("cut.jpg"));
    EXPECT_EQ(Resources().LoadTexture("cut.jpg"), 0);
    EXPECT_EQ(Resources().LoadTexture("cut.jpg", 0, ScaleClass::AtLevel1), 0);
    EXPECT_TRUE(m_device.createFlags.empty());

    // The second load must fail without a new request, so createFlags holds one entry for two
    // calls.
    m_device.refuses = true;
    EXPECT_EQ(Resources().LoadTexture("good.tga"), 0);
    EXPECT_EQ(Resources().LoadTexture("good.tga"), 0);
    EXPECT_EQ(m_device.createFlags.size(), 1u);
    EXPECT_EQ(Resources().GetTextureWidth(0), 0);
}

TEST_F(Manager, ABmpOrJpegThatCannotBeReadGivesWayToItsPngTwin)
{
    Bytes compressed = EncodeBmp(SolidImage(4, 4, kRed));
    compressed[30] = 4; // Compression, while the file is still long enough for the rows.
    // Its header is whole, so that only decoding the scan shows that it ends too soon.
    Bytes cutScan = EncodeJpeg(SolidImage(64, 64, kRed), kBestJpegQuality);
    const auto scan = std::ranges::search(cutScan, Bytes{0xFF, 0xDA});
    ASSERT_NE(scan.begin(), cutScan.end());
    // The two bytes after the marker hold the segment's length, high byte first, and count
    // themselves. Marker and length together lead to the first byte of scan data, of which one is
    // kept.
    const size_t scanHeader = scan.begin() - cutScan.begin() + 2 + (scan.begin()[2] << 8 | scan.begin()[3]);
    cutScan.resize(scanHeader + 1);
    // Green where the damaged files are red, so the pixel tells which file was read.
    const Bytes twin = EncodePng(SolidImage(4, 4, kGreen));
    Mount({{"compressed.bmp", compressed}, {"compressed.png", twin}, {"cut.jpg", cutScan}, {"cut.png", twin}});

    for (const char* name : {"compressed.bmp", "cut.jpg"}) {
        for (const ScaleClass scaleClass : {ScaleClass::Never, ScaleClass::AtLevel1}) {
            const auto image = Resources().LoadImage(name, scaleClass);
            ASSERT_TRUE(image && image->Prepare()) << name;
            EXPECT_EQ(image->GetPixelRGB(3, 3), (VBgra{0, 255, 0, 255})) << name;
        }
        EXPECT_NE(Resources().LoadTexture(name), 0) << name;
    }
    // Giving way to the twin is no miss.
    EXPECT_EQ(MissingFiles(), Names{});
}

TEST_F(Manager, UploadsOnlyThePatchOfAKeyedImage)
{
    // Green is the key that stays out of the patch. The blue block covers columns 4 to 7 and rows
    // 2 to 4, hence the rectangle {4, 2, 4, 3} below.
    VDib keyed = SolidImage(8, 8, kGreen, 24);
    for (int y = 2; y < 5; ++y)
        for (int x = 4; x < 8; ++x)
            keyed.SetPixel24(x, y, 0, 0, 255);
    Mount({{"face.tga", Tga(8, 8)}, {"smile.tga", EncodeTga(keyed)}, {"small.tga", Tga(4, 4)}});
    const int face = Resources().LoadTexture("face.tga");

    std::unique_ptr<VDib> patch;
    VPixelRect rect;
    ASSERT_TRUE(Resources().ReplaceTextureImageByHandle(face, "smile.tga", &patch, &rect));
    EXPECT_EQ(rect, (VPixelRect{4, 2, 4, 3}));
    EXPECT_EQ(m_device.uploads.back().rect, rect);
    EXPECT_EQ(m_device.uploads.back().firstPixel, 0x0000FFu);

    m_device.uploads.clear();
    EXPECT_FALSE(Resources().ReplaceTextureImage("face.tga", "small.tga"));
    // Starting at column 5, a patch 4 wide would end at 9 in a texture 8 wide. Neither this nor
    // the wrong-sized file uploads anything, so the count below is 1.
    EXPECT_FALSE(Resources().UpdateTextureRect("face.tga", *patch, {5, 2, 4, 3}));
    EXPECT_TRUE(Resources().UpdateTextureRect("face.tga", *patch, rect));
    EXPECT_EQ(m_device.uploads.size(), 1u);

    // A texture made from part of an image is replaced by a file of the part's size.
    const int part = Resources().CreateTexture("", keyed, 0, VPixelEdges{2, 2, 5, 5});
    // Edges 2 to 5 make a part of 4 by 4, which small.tga matches and face.tga does not.
    EXPECT_FALSE(Resources().ReplaceTextureImageByHandle(part, "face.tga"));
    EXPECT_TRUE(Resources().ReplaceTextureImageByHandle(part, "small.tga"));
}

} // namespace
