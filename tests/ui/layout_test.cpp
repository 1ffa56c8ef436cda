#include "base/format.h"
#include "base/xml/xml.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/common/damage.h"
#include "support/common/temp_folder.h"
#include "support/ui/ui_rig.h"
#include "ui/layout/layout_library.h"
#include "ui/layout/xml.h"

#include <gtest/gtest.h>

namespace {

constexpr std::string_view kElements = R"(
    <element type="RESOURCE" name="ART" filename="art.bres"/>
    <element type="INCLUDE" name="shared.xml"/>
    <element type="FORM" name="box" size="1 1"/>
    <element type="form" name="lower"/>
    <element type="LAYOUT" name="BARE"><item type="STATIC"/></element>
    <element type="FRAME" name="skin" res="ART" color="80ff0000">
        <layer type="1" bottompos="20"/><!-- a gap --><layer pos="4" height="-1" invisible="1"/>
        <layer/><layer/><layer/><layer/><layer/><layer/><layer/>
    </element>
    <element type="LAYOUT" name="PAGE"><base width="800"/>
        <item type="BUTTON" rect="1 2 3 4" pos="100 50">
            <param name="style" var="1"/><param name="empty" var=""/><other name="style" var="2"/>
        </item>
        <other type="EDIT"/>
        <item type="GAUGEBAREX" rect="-5 6"/>
    </element>)";

Bytes ArtPack()
{
    const auto tga = [](int width) { return EncodeTga(SolidImage(width, 2, 0xFF102030)); };
    return MakeZip({{"sub/ok.TGA", tga(3)},
                    {"notes.txt", "text"},
                    {"bare", tga(4)},
                    {"twice.tga", tga(5)},
                    {"twice.TGA", tga(6)},
                    {"twice.bmp", "damaged"}});
}

std::vector<NamedBytes> SoundFiles()
{
    return {LayoutFile("main.xml", kElements),
            LayoutFile("shared.xml", R"(<element type="FORM" name="box" size="300 140" frame="skin"/>)"),
            {"art.bres", ArtPack()}};
}

TEST(LayoutLibrary, ReadsEveryKindOfElement)
{
    TestContent content(SoundFiles());
    FrLayoutLibrary library;
    ASSERT_TRUE(library.Load("main.xml"));

    const FrFormLayout* box = library.FindFormLayout("box");
    EXPECT_EQ(box->frame.GetRect(), (Rect{0, 0, 300, 140})) << "the included one stands first";
    EXPECT_EQ(box->frame.id, "skin");
    EXPECT_EQ(library.FindFormLayout("lower"), nullptr);
    EXPECT_EQ(library.FindScreenLayout("page"), nullptr);
    EXPECT_TRUE(library.FindScreenLayout("BARE")->items.empty());

    const FrFrameSkin* skin = library.FindFrameSkin("skin");
    EXPECT_EQ(skin->color, 0x80FF0000);
    ASSERT_EQ(skin->layers.size(), 8u);
    EXPECT_EQ(skin->layers[0].pos, -20);
    EXPECT_TRUE(skin->layers[2].invisible);

    const auto& items = library.FindScreenLayout("PAGE")->items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].GetRect(), (Rect{100, 50, 10, 10}));
    EXPECT_EQ(items[0].GetInt("style"), 2);
    EXPECT_FALSE(items[0].HasParam("empty"));
    EXPECT_EQ(items[1].kind, ControlKind::GaugeBarEx);
    EXPECT_EQ(items[1].GetRect(), (Rect{-5, 6, 5, -6}));

    const FrImagePack* art = library.FindImagePack("ART");
    EXPECT_EQ(art->GetImage("sub/ok")->Width(), 3);
    EXPECT_EQ(art->GetImage("twice")->Width(), 6);
    EXPECT_EQ(art->GetImage("notes"), nullptr);
    EXPECT_EQ(art->GetImage("bare"), nullptr);
}

TEST(LayoutLibrary, KeepsAPackThatTheNextFileNamesAgain)
{
    TestContent content(SoundFiles());
    FrLayoutLibrary library;
    library.Load("main.xml");
    const uint64_t first = library.FindImagePack("ART")->GetImage("sub/ok")->Serial();
    library.Load("main.xml");
    EXPECT_EQ(library.FindImagePack("ART")->GetImage("sub/ok")->Serial(), first);
    library.Load("shared.xml");
    EXPECT_EQ(library.FindImagePack("ART"), nullptr);
}

TEST(LayoutLibrary, LibrariesShareAPackWhateverCaseItsFileIsSpelledIn)
{
    std::vector<NamedBytes> files = SoundFiles();
    files.push_back(LayoutFile("upper.xml", R"(<element type="RESOURCE" name="ART" filename="ART.BRES"/>
                                               <element type="RESOURCE" name="OTHER" filename="Art.bres"/>)"));
    TestContent content(files);
    FrLayoutLibrary lower;
    FrLayoutLibrary upper;
    ASSERT_TRUE(lower.Load("main.xml"));
    ASSERT_TRUE(upper.Load("upper.xml"));
    const VDib* image = lower.FindImagePack("ART")->GetImage("sub/ok");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(upper.FindImagePack("ART")->GetImage("sub/ok"), image);
    EXPECT_EQ(upper.FindImagePack("OTHER")->GetImage("sub/ok"), image);
    EXPECT_EQ(upper.FindImagePack("OTHER")->GetImage("twice")->Width(), 6);
}

TEST(LayoutLibrary, APackReadsOnlyThePicturesItDecodes)
{
    const Bytes large = EncodeTga(NoiseImage(512, 256));
    TestContent content({LayoutFile("main.xml", R"(<element type="RESOURCE" name="ART" filename="art.bres"/>)"),
                         {"art.bres", MakeZip({{"large.tga", large},
                                               {"small.tga", EncodeTga(SolidImage(2, 2, 0))},
                                               {"other.tga", EncodeTga(SolidImage(3, 2, 0))}})}});
    FrLayoutLibrary library;
    ASSERT_TRUE(library.Load("main.xml"));
    const FrImagePack* pack = library.FindImagePack("ART");
    ASSERT_NE(pack, nullptr);

    // Reading the whole pack for a picture would read the large member each time. The first picture opens the pack,
    // which reads its directory and the end before it.
    const struct {
        const char* name;
        size_t mostBytes;
    } pictures[] = {{"small", large.size() / 4}, {"other", large.size() / 64}};
    for (const auto& picture : pictures) {
        const size_t before = content.BytesRead();
        ASSERT_NE(pack->GetImage(picture.name), nullptr) << picture.name;
        EXPECT_LT(content.BytesRead() - before, picture.mostBytes) << picture.name;
    }
    const size_t before = content.BytesRead();
    ASSERT_NE(pack->GetImage("large"), nullptr);
    EXPECT_GT(content.BytesRead() - before, large.size());
}

TEST(LayoutLibrary, AFaultIsOneLogLineAndKeepsWhatCameBefore)
{
    TestContent content({{"broken.xml", "<resource>\n<element name=\"a\"></wrong>"},
                         {"rootless.xml", "<other/>"},
                         LayoutFile("loop.xml", R"(<element type="INCLUDE" name="MAIN.xml"/>)"),
                         {"text.bres", "no zip"},
                         {"short.bres", MakeZip({{"cut.tga", Bytes(20, 0x20)}})}});
    const struct {
        std::string_view element, logged;
        bool loads;
    } cases[] = {
        {R"(type="INCLUDE" name="absent.xml")", "absent.xml", false},
        {R"(type="INCLUDE" name="broken.xml")", "broken.xml, line 2", false},
        {R"(type="INCLUDE" name="rootless.xml")", "rootless.xml", false},
        {R"(type="INCLUDE" name="loop.xml")", "loop.xml, line 1", false},
        {R"(type="RESOURCE" filename="absent.bres")", "absent.bres", true},
        {R"(type="RESOURCE" name="short" filename="text.bres")", "text.bres: it is no zip", true},
        {R"(type="RESOURCE" name="short" filename="short.bres")", "short.bres/cut.tga", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        constexpr std::string_view kAround =
            R"(<element type="FORM" name="before"/><element %s/><element type="FORM" name="after"/>)";
        content.Mount({LayoutFile("main.xml", FormatText(kAround, c.element))});
        FrLayoutLibrary library;
        const LogRecorder log;
        EXPECT_EQ(library.Load("main.xml"), c.loads);
        if (const FrImagePack* pack = library.FindImagePack("short")) {
            EXPECT_EQ(pack->GetImage("cut"), nullptr);
            EXPECT_EQ(pack->GetImage("cut"), nullptr); // Asking again logs nothing more.
        }
        EXPECT_EQ(log.Count() - log.Count("Missing file: cut?"), 1);
        EXPECT_EQ(log.Count(c.logged), 1);
        EXPECT_NE(library.FindFormLayout("before"), nullptr);
        EXPECT_EQ(library.FindFormLayout("after") != nullptr, c.loads);
    }
}

TEST(LayoutLibrary, AFileParsedAheadIsTakenOnceAndWhatNoLoadTookIsForgotten)
{
    const auto form = [](std::string_view file, int width) {
        return LayoutFile(file, FormatText(R"(<element type="FORM" name="box" size="%d 1"/>)", width));
    };
    const auto widthOnLoad = [](std::string_view file) {
        FrLayoutLibrary library;
        library.Load(file);
        const FrFormLayout* box = library.FindFormLayout("box");
        return box ? box->width : 0;
    };
    TestContent content({form("first.xml", 10), form("second.xml", 20)});
    constexpr std::string_view kFiles[] = {"first.xml", "second.xml", "absent.xml"};
    {
        const XmlFilesParsedAhead ahead(kFiles);
        content.Mount({form("first.xml", 11), form("second.xml", 21), form("absent.xml", 31)});
        EXPECT_EQ(widthOnLoad("first.xml"), 10) << "as it was read ahead";
        EXPECT_EQ(widthOnLoad("first.xml"), 11) << "and only once";
        EXPECT_EQ(widthOnLoad("absent.xml"), 31);
    }
    EXPECT_EQ(widthOnLoad("second.xml"), 21) << "no load took it while the parses ran";
}

TEST(LayoutLibrary, IncludesStayInsideTheGameFolder)
{
    const TempFolder elsewhere;
    const std::string secret =
        elsewhere.Write("secret.xml", LayoutFile("", R"(<element type="FORM" name="f"/>)").bytes);
    const TempGameFolder game;
    game.Write("sub/inside.xml", LayoutFile("", R"(<element type="FORM" name="f"/>)").bytes);
    const std::string climbing = "../" + secret.substr(secret.rfind('/', secret.rfind('/') - 1) + 1);
    ASSERT_TRUE(FileExists(climbing));

    const struct {
        std::string name;
        bool loads;
    } cases[] = {{secret, false}, {climbing, false}, {"sub\\..\\" + climbing, false}, {"sub/inside.xml", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestContent content({LayoutFile("main.xml", FormatText(R"(<element type="INCLUDE" name="%s"/>)", c.name))});
        FrLayoutLibrary library;
        const LogRecorder log;
        EXPECT_EQ(library.Load("main.xml"), c.loads);
        EXPECT_EQ(library.FindFormLayout("f") != nullptr, c.loads);
        EXPECT_EQ(log.Count("lies outside the game folder"), c.loads ? 0 : 1);
    }
}

std::string Repeated(std::string_view text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

TEST(LayoutLibrary, RefusesAFileNestedDeeperThanAnyLayoutWithoutRecursingIntoIt)
{
    // The root and its element are two levels; `levels` more lie inside the element.
    const auto nested = [](int levels, bool closed) {
        return LayoutFile("deep.xml", R"(<element type="FORM" name="f">)" + Repeated("<a  b='>'>", levels) +
                                          (closed ? Repeated("</a>", levels) : "") + "</element>");
    };
    // Markup that opens no level, each part enough to pass the limit if it were counted.
    const std::string many = Repeated("<a>", 100);
    const std::string flat = R"(<?xml version="1.0"?><resource><element type="FORM" name="f"><!--)" + many + "-->" +
                             Repeated("<a/>", 100) + "<![CDATA[" + many + R"(]]><a b=")" + many +
                             R"("/></element></resource>)";
    const struct {
        NamedBytes file;
        bool loads;
    } cases[] = {
        {nested(60'000, false), false},
        {nested(30'000, true), false},
        {nested(kDeepestXmlNesting - 1, true), false},
        {nested(kDeepestXmlNesting - 2, true), true},
        {{"deep.xml", flat}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.bytes.size());
        TestContent content({c.file});
        FrLayoutLibrary library;
        const LogRecorder log;
        EXPECT_EQ(library.Load("deep.xml"), c.loads);
        EXPECT_EQ(library.FindFormLayout("f") != nullptr, c.loads);
        EXPECT_EQ(log.Count(), c.loads ? 0 : 1);
        EXPECT_EQ(log.Count("deep.xml: its elements nest deeper than"), c.loads ? 0 : 1);
    }
}

TEST(LayoutLibrary, SurvivesDamagedFiles)
{
    TestContent content(SoundFiles());
    const auto load = [&](const NamedBytes& file) {
        content.Mount({file});
        FrLayoutLibrary library;
        library.Load("main.xml");
        if (const FrImagePack* pack = library.FindImagePack("ART")) {
            for (const std::string_view image : {"sub/ok", "twice", "a"})
                pack->GetImage(image);
        }
    };
    DriveDamage(
        ArtPack(),
        [&](const Bytes& pack) {
            load({"art.bres", pack});
        },
        100);
    DriveDamage(
        EncodeTga(SolidImage(3, 2, kWhite)),
        [&](const Bytes& image) {
            load({"art.bres", MakeZip({{"a.tga", image}})});
        },
        100);
    DriveDamage(
        LayoutFile("main.xml", kElements).bytes,
        [&](const Bytes& xml) {
            load({"main.xml", xml});
        },
        200);
}

} // namespace
