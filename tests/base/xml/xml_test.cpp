// The parser that every XML reader shares: what it refuses and where, and the texts it hands over.
#include "base/xml/xml.h"

#include <gmock/gmock.h>

#include <string>

namespace {

std::string Repeated(std::string_view part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

TEST(Xml, ADocumentNestedDeeperThanTheReadersMayRecurseIsRefusedClosedOrNot)
{
    const struct {
        int levels;
        bool closed, taken;
    } cases[] = {
        {kDeepestXmlNesting, true, true},
        {kDeepestXmlNesting + 1, true, false},
        {100'000, true, false},
        {100'000, false, false},
    };
    // The limit of 64 levels is itself accepted and 65 is refused. The unclosed text of 100,000
    // levels must fail for its depth too, not for the missing end tags. Without the limit, readers
    // that call themselves for each level could run out of stack.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        const std::string text = Repeated("<a>", c.levels) + (c.closed ? Repeated("</a>", c.levels) : "");
        XmlFault fault;
        EXPECT_EQ(XmlDocument::Parse(text, fault) != nullptr, c.taken);
        if (!c.taken) {
            EXPECT_EQ(fault.line, 0);
            EXPECT_THAT(fault.Describe(), testing::StartsWith("its elements nest deeper than 64 levels"));
        }
    }
}

TEST(Xml, AFaultNamesItsLineAndColumn)
{
    XmlFault fault;
    EXPECT_EQ(XmlDocument::Parse("<a>\n  <b x=1/>\n</a>", fault), nullptr);
    // Lines and columns count from 1. In the second line the tag opens at column 3, and column 8
    // is the 1 where a quote has to stand.
    EXPECT_EQ(fault.line, 2);
    EXPECT_EQ(fault.column, 8);
    EXPECT_THAT(fault.Describe(), testing::StartsWith("line 2, column 8: "));
    // Well formed as far as it goes, but without a root element there is no document to hand over.
    EXPECT_EQ(XmlDocument::Parse("  <!-- only a comment -->", fault), nullptr);
    EXPECT_THAT(fault.Describe(), testing::HasSubstr("No document element"));
}

TEST(Xml, NodesKnowTheirLinesAndTextsAreReadAsTheyAreMeant)
{
    XmlFault fault;
    const std::string text =
        "<r>\n<a k=\"one\ntwo &amp; \xB0\xA1\"> first\n\t second  </a>\n<!-- x --><b><![CDATA[ a  b ]]></b>"
        "<c/></r>";
    const auto document = XmlDocument::Parse(text, fault);
    // Stops the test here, since the lines below need the document. Its nodes are handles into it
    // and must not outlive it.
    ASSERT_TRUE(document) << fault.Describe();
    const pugi::xml_node a = document->Root().child("a");
    EXPECT_EQ(document->LineOf(a), 2);
    EXPECT_EQ(XmlAttribute(a, "k"), "one\ntwo & \xB0\xA1") << "attribute white space and bytes as they stand";
    EXPECT_EQ(XmlAttribute(a, "absent"), "");
    // In element text the ends are trimmed, and the line break, tab and space in the middle shrink
    // to one space. The attribute above keeps its line break.
    EXPECT_EQ(XmlText(a.first_child()), "first second");
    const pugi::xml_node b = NextElement(a);
    ASSERT_EQ(std::string_view(b.name()), "b") << "past the comment";
    EXPECT_EQ(XmlText(b.first_child()), " a  b ") << "CDATA as it stands";
    EXPECT_EQ(std::string_view(NextElement(b).name()), "c");
    EXPECT_EQ(FirstElement(document->Root()), a);
    // XmlText wants the text node, so callers pass first_child() and not the element.
    EXPECT_EQ(XmlText(a), "") << "an element is no text";
}

} // namespace
