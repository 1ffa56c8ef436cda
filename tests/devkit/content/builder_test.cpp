/*
 * Feeds small inputs to the content builder's steps and checks their output, warnings and errors.
 * Shorthand is expanded to XML text, and whole builds run on files written to a temporary working
 * folder. Translations are parsed from text converted to UTF-8, and source code is searched for
 * literals that have none. Faulty content must raise a ContentError, in many cases with a message
 * that names file and line. The synthesiser is judged by its pitches and by the samples of a
 * finished loop.
 */
#include "base/encoding.h"
#include "devkit/builder/content_build.h"
#include "devkit/builder/sound/synthesiser.h"
#include "devkit/builder/steps.h"
#include "devkit/builder/text/translations.h"
#include "devkit/builder/xml/templates.h"
#include "platform/files.h"
#include "support/common/temp_folder.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

std::string WrittenOut(const std::string& xml)
{
    // The wrapper lets a snippet have several top-level nodes. It adds no line break, so line
    // numbers in complaints match the snippet's own.
    const SourceFile source{"page.xml", "<art>" + xml + "</art>"};
    Templates templates;
    // All templates are learnt before anything is expanded, which lets a tag be used ahead of its
    // definition.
    templates.Learn(XmlNode::Parse(source));
    std::string out;
    for (const XmlNode& node : templates.Expand({source}))
        node.AppendTo(out);
    return out;
}

/// Its sources lie in the working folder.
ContentBuild BuildOf(std::string_view art, std::string_view layout = "<layout/>")
{
    // The sources must be in place before the steps read them. A second call in the same folder
    // overwrites them.
    MakeFolder("art");
    MakeFolder("layouts/lobby");
    WriteWholeFile("palette.xml", AsBytes("<palette/>"));
    WriteWholeFile("art/a.xml", AsBytes(art));
    WriteWholeFile("layouts/lobby/l.xml", AsBytes(layout));
    ContentBuild build(".");
    BuildArt(build);
    BuildLayouts(build);
    return build;
}

} // namespace

TEST(Shorthand, IsWrittenOut)
{
    // The first case covers precedence, left-to-right order and padding: 7 % 4 / 2 is 3 / 2 = 1.5,
    // and {7:3} is 7 in three digits. In the second, {tone} is replaced first, so the outer name
    // becomes red_dark.
    const struct {
        const char* written;
        const char* meant;
    } cases[] = {
        {R"(<a>{1 + 2 * 3} {(1 + 2) * -3} {7 % 4 / 2} {8 - 2 - 1} {7:3}</a>)", "<a>7 -9 1.5 5 007</a>"},
        {R"(<constants tone="red" red_dark="900"/><a b="#{{tone}_dark}">&amp;</a>)", R"(<a b="#900">&amp;</a>)"},
        {R"(<for n="9..11" t="|x y|z"><unless test="{n > 10}"><a>{n}{t}</a></unless></for>)", "<a>9</a><a>10x y</a>"},
        {R"(<t w="8"/><template tag="t" w="2" h="{w / 2}"><a>{h}</a></template><t/>)", "<a>4</a><a>1</a>"},
        // Children keep the names of the place where they were written, through two templates.
        {R"(<template tag="t" n="1"><a><children/></a></template>
            <template tag="u" n="2"><t>{n}<children/></t></template> <for n="3"><u>{n}</u></for>)",
         "<a>23</a>"},
    };
    // In the last case the inner {n} is the 2 of template u, while the child written inside the
    // loop keeps the loop's 3, hence 23.
    for (const auto& c : cases)
        EXPECT_EQ(WrittenOut(c.written), c.meant);
}

TEST(Shorthand, FaultsNameTheirLine)
{
    const struct {
        const char* written;
        const char* complaint;
    } cases[] = {
        {"\n<a b='{w + 1}'/>", "page.xml:2: \"w\" is not known"},
        {"<template tag='t' w=''><a b='{w / 2}'/></template>\n<t/>", "\"w\" is not a number, used at page.xml:2"},
        {"<template tag='t' w=''/>\n<t width='1'/>", "page.xml:2: <t> has no \"width\""},
        {"<template tag='t'><t/></template><t/>", "never ends"},
        {"<template tag='t'/>\n<template tag='t'/>", "already defined at page.xml:1"},
        {"<for a='1 2' b='1'/>", "differ in length"},
    };
    // An empty default is accepted until it is used as a number, and that complaint points at the
    // line of the tag, not of the template.
    for (const auto& c : cases)
        EXPECT_THAT([&] { WrittenOut(c.written); }, ThrowsMessage<ContentError>(HasSubstr(c.complaint)));
}

TEST(ContentBuilder, NoticesPicturesThatTheGameWouldNotShow)
{
    const TempGameFolder folder;
    const ContentBuild build =
        BuildOf("<art><pack name='P'><for n='1 2'><picture name='ok' w='4' h='4'/></for></pack></art>",
                "<layout><element><item type='BUTTON' id='P'><param name='normal' var='ok'/>"
                "<param name='over' var='ko'/></item></element></layout>");
    // The loop makes "ok" twice, and the layout asks for a "ko" that does not exist. Both are only
    // warnings, whereas the two builds below must stop.
    EXPECT_THAT(build.Warnings(), ElementsAre(HasSubstr("\"ok\" is made twice"), HasSubstr("no picture \"ko\"")));

    EXPECT_THROW(BuildOf("<art><pack name='P'><picture name='wide' w='257' h='4'/></pack></art>"), ContentError);
    EXPECT_THROW(BuildOf("<art><picture name='unpacked' w='4' h='4'/></art>"), ContentError);
}

TEST(Translations, MustKeepTheirFormatFieldsAndFitTheFont)
{
    const auto read = [](const char* entry) { return ReadTranslations({{"t.txt", Cp949ToUtf8(entry)}}); };
    // Neighbouring quoted pieces join into one text, escapes are resolved and # starts a comment.
    // %02d may stand for %d, as only its width differs.
    const auto entries = read("# Greeting\n\"%s님 \" \"%d\\n\"\n  = \"%s \\\"%02d\\\"\" # and so on"_ko);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].source, "%s님 %d\n"_ko);
    EXPECT_EQ(entries[0].translated, "%s \"%02d\"");

    // In turn: fields swapped, a field dropped, no equals sign, and Hangul in the translation.
    for (const char* bad : {R"("%s %d" = "%d %s")", R"("%d" = "none")", R"("a" "b")", R"("a" = "가")"_ko})
        EXPECT_THROW(read(bad), ContentError) << bad;
}

TEST(Translations, OfOneTextAgreeOrStopTheBuildNamingBothPlaces)
{
    const auto file = [](const char* path, const char* text) { return SourceFile{path, Cp949ToUtf8(text)}; };
    const SourceFile first = file("a.txt", "\"선물함\" = \"Gift room\"\n\"캐디\" = \"Caddies\""_ko);
    // The second file has the same pairs in another order and layout; the result keeps the order
    // of first appearance.
    const auto entries =
        ReadTranslations({first, file("b.txt", "# again\n\"캐디\" = \"Caddies\"\n\"선물함\"\n  = \"Gift room\""_ko)});
    ASSERT_EQ(entries.size(), 2u) << "a repeat in the same words is written once";
    EXPECT_EQ(entries[0].source, "선물함"_ko);
    EXPECT_EQ(entries[1].source, "캐디"_ko);

    const SourceFile differing = file("b.txt", "\"캐디\" = \"Caddies\"\n\n\"선\" \"물함\" = \"Gift box\""_ko);
    EXPECT_THAT(
        [&] {
            ReadTranslations({first, differing});
        },
        ThrowsMessage<ContentError>(
            AllOf(HasSubstr("b.txt:3"), HasSubstr("\"Gift box\""), HasSubstr("a.txt:1"), HasSubstr("\"Gift room\""))));
    const SourceFile oneFile = file("c.txt", "\"캐디\" = \"Caddie\"\n\"캐디\" = \"caddie\""_ko);
    EXPECT_THAT([&] { ReadTranslations({oneFile}); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("c.txt:2"), HasSubstr("c.txt:1"))))
        << "the case of a letter counts";
}

TEST(Translations, ThoseThatTheCodeLacksAreNamed)
{
    // The quote in the character literal must not open a string, and the commented literal must
    // not count. Of the rest, the first is translated and "plain" lacks the suffix.
    const std::string code = Cp949ToUtf8("Say('\"', GetLocalText(\"하나\"_ko)); // \"주석\"_ko\n"
                                         "Say(GetLocalText(\"둘\\n\"\n \"셋\"_ko), \"넷\"_ko, \"plain\");"_ko);
    std::vector<std::string> found;
    // An exclamation mark means the literal was passed to GetLocalText; a question mark means it
    // merely carries the suffix.
    for (const UntranslatedLiteral& literal : FindUntranslated({{"a.cpp", code}}, {{"하나"_ko, "one"}}))
        found.push_back(Utf8ToCp949(literal.spelling) + (literal.certain ? "!" : "?"));
    EXPECT_THAT(found, ElementsAre("\"둘\\n셋\"!"_ko, "\"넷\"?"_ko));
}

TEST(Synthesiser, PlaysInTuneAndCarriesALoopsEndIntoItsStart)
{
    EXPECT_NEAR(PitchOf("C4"), 261.63, 0.01);
    EXPECT_NEAR(PitchOf("Bb2"), 116.54, 0.01);
    EXPECT_THROW(PitchOf("H4"), std::invalid_argument);

    Mix mix(0.5f);
    // The rest comes first and the note last, so sound at the start of the loop can only be the
    // note's tail carried round.
    mix.AddVoice({.partials = {{.decaySeconds = 0.2f}}}, 1, "-:3 A4");
    const std::vector<float> loop = mix.Finish(1, true);
    ASSERT_EQ(loop.size(), 2u * kSynthesisRate);
    int cycles = 0;
    // Counts upward zero crossings, one per cycle: 440 Hz over a quarter of a second gives 110.
    for (int i = 0; i < kSynthesisRate / 4; ++i)
        cycles += loop[i] < 0 && loop[i + 1] >= 0;
    EXPECT_NEAR(cycles, 440 / 4, 1);
}
