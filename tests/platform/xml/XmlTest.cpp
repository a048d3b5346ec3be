// The app's XML reader and writer: what a reader sees of a document, empty handles, the text it
// writes and reads back, and the documents it refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/Xml.h"
#include "platform/xml/XmlLoad.h"

namespace {

using eng::xml::Document;
using eng::xml::Element;

// TextContent joins text from all depths in document order. For b that is "x", then "y" from the
// nested i, then "<z>" taken literally from the CDATA section. The root adds its own "t", and the
// comment adds nothing.
TEST(Xml, ReadsElementsAttributesAndTextInDocumentOrder) {
  Document doc;
  ASSERT_TRUE(doc.Parse(R"(<r><a id="1" empty=""/><!-- c --><b>x<i>y</i><![CDATA[<z>]]></b><a id="2"/>t</r>)"));
  Element root = doc.Root();
  EXPECT_EQ(root.Name(), "r");
  std::vector<Element> as = root.Children("a");
  ASSERT_EQ(as.size(), 2u);
  EXPECT_EQ(as[0].Attribute("id"), "1");
  EXPECT_EQ(as[1].Attribute("id"), "2");
  EXPECT_TRUE(as[0].HasAttribute("empty"));
  EXPECT_FALSE(as[0].HasAttribute("missing"));
  EXPECT_EQ(as[0].Attribute("missing"), "");
  EXPECT_EQ(root.Children().size(), 3u) << "elements only: no comment, no text";
  EXPECT_EQ(root.Child("b").TextContent(), "xy<z>");
  EXPECT_EQ(root.TextContent(), "xy<z>t");
}

// Child on an empty handle gives another empty handle, so a chain of lookups needs a check only at
// its end.
TEST(Xml, EmptyHandlesAnswerWithNothing) {
  Document doc;
  EXPECT_FALSE(doc.Root());
  ASSERT_TRUE(doc.Parse("<r/>"));
  Element none = doc.Root().Child("nope").Child("deeper");
  EXPECT_FALSE(none);
  EXPECT_EQ(none.Name(), "");
  EXPECT_EQ(none.Attribute("id"), "");
  EXPECT_TRUE(none.Children().empty());
  EXPECT_EQ(none.TextContent(), "");
}

TEST(Xml, WrittenTextReadsBackTheSame) {
  Document doc;
  Element root = doc.Append("saves");
  Element e = root.Append("saveItem");
  e.SetAttribute("indexName", "7");
  // Holds the five characters XML reserves and a two-byte UTF-8 letter.
  e.SetAttribute("date", "1.2.2026 <\"&'> \xC5\xA1");
  const std::string text = doc.ToText();
  // rfind with position 0 matches only at the very start of the text.
  EXPECT_EQ(text.rfind("<?xml", 0), 0u) << text;
  Document back;
  ASSERT_TRUE(back.Parse(text)) << back.Error();
  Element read = back.Root().Child("saveItem");
  EXPECT_EQ(read.Attribute("indexName"), "7");
  EXPECT_EQ(read.Attribute("date"), "1.2.2026 <\"&'> \xC5\xA1");
}

// The same Document is parsed twice, so the second reading also has to replace the first.
TEST(Xml, LoneSpaceIsKeptOnlyWhenAsked) {
  Document doc;
  ASSERT_TRUE(doc.Parse("<r><s> </s></r>"));
  EXPECT_EQ(doc.Root().Child("s").TextContent(), "");
  ASSERT_TRUE(doc.Parse("<r><s> </s></r>", {.keepLoneSpace = true}));
  EXPECT_EQ(doc.Root().Child("s").TextContent(), " ");
}

TEST(Xml, RefusedDocumentsSayWhyAndLeaveNothing) {
  std::string nested;
  // The <= makes one level more than kMaxDepth, the smallest nesting that goes over the limit. The
  // tags are balanced, so depth is the only reason to refuse it.
  for (int i = 0; i <= eng::xml::kMaxDepth; ++i) nested += "<a>";
  for (int i = 0; i <= eng::xml::kMaxDepth; ++i) nested += "</a>";
  struct Case {
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"<r><a></r>", "mismatch"},
      {"<r attr=1/>", "attribute"},
      {nested, "nested deeper"},
  };
  for (const Case& c : cases) {
    Document doc;
    // Gives the document content first. Without it the last check would hold for a document that
    // had simply never been filled.
    ASSERT_TRUE(doc.Parse("<old/>"));
    EXPECT_FALSE(doc.Parse(c.text)) << c.text.substr(0, 40);
    // The reason is only a fragment of the message, so the wording around it may change.
    EXPECT_NE(doc.Error().find(c.reason), std::string::npos) << doc.Error();
    EXPECT_FALSE(doc.Root()) << "the earlier content is gone";
  }
}

}  // namespace
