// The quick list reader against the whole-document reader: what it accepts it reads exactly as
// Document does, and it declines every text outside its plain shape. And attribute escaping that
// Document reads back as the value written.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml/FlatList.h"
#include "platform/xml/Xml.h"

namespace {

// One child element as a reader saw it: each attribute's value, or nothing.
struct Seen {
  // Optionals keep a missing attribute apart from an empty one: date="" gives an engaged empty
  // string, a bare <saveItem/> gives nothing. The defaulted comparison sees that difference too.
  std::optional<std::string> number, date;
  bool operator==(const Seen&) const = default;
};

// Gives nothing when the reader declines, even if the callback has already filled out, so a text
// cut short after one good saveItem counts as refused and not as a list of one.
std::optional<std::vector<Seen>> Quick(const std::string& text) {
  std::vector<Seen> out;
  const bool plain = eng::xml::ReadFlatList(text, "saveItem", [&](const eng::xml::FlatAttributes& a) {
    Seen s;
    // The view is copied into a string inside the callback, so the Seen kept in out owns its text.
    if (const std::string_view* v = a.Find("indexName")) s.number = std::string(*v);
    if (const std::string_view* v = a.Find("date")) s.date = std::string(*v);
    out.push_back(s);
  });
  if (!plain) return std::nullopt;
  return out;
}

// The reference reading. It takes the root's direct saveItem children whatever the root is called,
// and gives nothing when the parse fails. HasAttribute is asked first because Attribute answers ""
// for a missing attribute as well, which would make absent and empty look alike.
std::optional<std::vector<Seen>> Whole(const std::string& text) {
  eng::xml::Document doc;
  if (!doc.Parse(text) || !doc.Root()) return std::nullopt;
  std::vector<Seen> out;
  for (const eng::xml::Element& e : doc.Root().Children("saveItem")) {
    Seen s;
    if (e.HasAttribute("indexName")) s.number = e.Attribute("indexName");
    if (e.HasAttribute("date")) s.date = e.Attribute("date");
    out.push_back(s);
  }
  return out;
}

// The same reading, the text given in pieces of `size` bytes.
std::optional<std::vector<Seen>> InPieces(const std::string& text, size_t size) {
  // Collects exactly as Quick does, so that the two results can be compared directly.
  std::vector<Seen> out;
  eng::xml::FlatListReader reader("saveItem", [&](const eng::xml::FlatAttributes& a) {
    Seen s;
    if (const std::string_view* v = a.Find("indexName")) s.number = std::string(*v);
    if (const std::string_view* v = a.Find("date")) s.date = std::string(*v);
    out.push_back(s);
  });
  bool plain = true;
  // substr shortens the last piece by itself: 10 bytes in pieces of 7 are fed as 7 and 3. The loop
  // stops at the first refused piece. An empty text feeds nothing at all, which leaves the verdict
  // to Finish.
  for (size_t at = 0; at < text.size() && plain; at += size) plain = reader.Feed(std::string_view(text).substr(at, size));
  // Finish is asked only when every piece was accepted. It is what notices a text that merely
  // stops too early.
  if (!plain || !reader.Finish()) return std::nullopt;
  return out;
}

// Both readers must accept each of these. The root's name and its attributes are free, as the list
// entry shows, and values may hold raw UTF-8 bytes.
const char* const kPlain[] = {
      "<saves/>",
      "<saves></saves>",
      ("<?xml version=\"1.0\"?>\n<saves>\n  <saveItem indexName=\"3\" date=\"12/23/26, 7:08:44\xe2\x80\xafPM\" />\n"
       "  <saveItem indexName=\"2\" date=\"-\" />\n</saves>\n"),
      "<?xml version='1.0' encoding='UTF-8'?><list a='1'><saveItem indexName='4'></saveItem ><saveItem/></list >",
      "<saves><saveItem indexName = \"5\"\tdate=\"\"/><saveItem date=\"-\" indexName=\"6\" other=\"x\"/></saves>",
      "<saves><saveItem indexName=\"7\" indexName=\"8\"/></saves>",  // the first of a name counts
      "  \r\n<saves>\r\n<saveItem indexName=\"1\" date=\"\xd9\xa2\xd9\xa3/\xd9\xa1\xd9\xa2\"/>\r\n</saves>  ",
};

TEST(FlatList, ReadsThePlainShapeAsTheDocumentReaderDoes) {
  for (const char* text : kPlain) {
    // Both results are asserted before they are dereferenced for the comparison.
    std::optional<std::vector<Seen>> quick = Quick(text), whole = Whole(text);
    ASSERT_TRUE(quick) << text;
    ASSERT_TRUE(whole) << text;
    EXPECT_EQ(*quick, *whole) << text;
  }
}

// Several of these are well-formed XML, such as the ones with a comment or a character reference:
// being declined means being outside the plain shape, not being wrong. The entries are std::string
// because one holds a NUL byte, where a plain C string would end.
const std::string kDeclined[] = {
      "",
      "garbage <<<",
      R"(<saves><saveItem indexName="3" date="-"/><saveItem indexNa)",  // cut short
      R"(<saves><saveItem indexName="3" date="-"/>)",
      R"(<saves><saveItem indexName="3"/></other>)",
      R"(<saves><saveItem indexName="3"/></saves><saves/>)",
      R"(<saves><!-- note --><saveItem indexName="3"/></saves>)",
      R"(<saves><x/><saveItem indexName="3"/></saves>)",
      R"(<saves><saveItemX indexName="3"/></saves>)",
      R"(<saves>text<saveItem indexName="3"/></saves>)",
      R"(<saves><saveItem indexName="3"><x/></saveItem></saves>)",
      R"(<saves><saveItem indexName="&#51;"/></saves>)",
      R"(<saves><saveItem indexName="3" date="a&amp;b"/></saves>)",
      "<saves><saveItem indexName=\"\n3\"/></saves>",
      R"(<saves><saveItem indexName="3"date="-"/></saves>)",
      R"(<saves><saveItem indexName=3/></saves>)",
      R"(<?xml version="1.0" encoding="ISO-8859-1"?><saves/>)",
      "\xef\xbb\xbf<saves/>",
      R"(<!DOCTYPE saves><saves/>)",
      R"(<saves><![CDATA[x]]></saves>)",
      R"(<saves><?pi x?></saves>)",
      [] {
        const char withNul[] = "<saves><saveItem indexName=\"3\0\"/></saves>";
        // The length comes from sizeof, less the closing terminator, so the text after the inner
        // NUL is kept.
        return std::string(withNul, sizeof withNul - 1);
      }(),
      R"(<saves><saveItem a="1" b="2" c="3" d="4" e="5" f="6" g="7" h="8" i="9"/></saves>)",
};

TEST(FlatList, DeclinesEverythingOutsideThePlainShape) {
  for (const std::string& text : kDeclined) EXPECT_FALSE(Quick(text)) << text;
}

// A text read in pieces, however it is cut (inside a name, a value, between "<" and "/", right
// after a "<"), gives what the whole text gives: the same elements, or the same refusal.
TEST(FlatList, PiecesReadAsTheWholeText) {
  std::vector<std::string> texts(std::begin(kPlain), std::end(kPlain));
  texts.insert(texts.end(), std::begin(kDeclined), std::end(kDeclined));
  // Left without its closing tag so that three texts can be built from it. Each of the 300 lines
  // takes at least 39 bytes, over 11,000 in all, so even pieces of 1000 bytes split it many times.
  std::string many = "<?xml version=\"1.0\"?>\n<saves>\n";
  for (int i = 0; i < 300; ++i) many += "  <saveItem indexName=\"" + std::to_string(i) + "\" date=\"d" + std::to_string(i) + "\" />\n";
  texts.push_back(many + "</saves>\n");
  // Here and in the next text the trouble comes only after 300 good elements.
  texts.push_back(many + "</saves>\n<!-- after -->");
  texts.push_back(many);
  for (const std::string& text : texts)
    for (size_t size : {1, 2, 3, 7, 64, 1000}) EXPECT_EQ(InPieces(text, size), Quick(text)) << size << ": " << text.substr(0, 200);
}

TEST(FlatList, EscapedValuesReadBackAsWritten) {
  // An XML parser turns a raw tab or line break inside an attribute into a space, so these come
  // back unchanged only if they were written as character references.
  const std::string values[] = {"plain", "", "a&b<c>\"d'e", "tab\there, line\nthere\r", "12/23/26, 7:08:44\xe2\x80\xafPM"};
  for (const std::string& value : values) {
    std::string text = "<saves><saveItem date=\"";
    eng::xml::AppendEscaped(text, value);
    text += "\"/></saves>";
    std::optional<std::vector<Seen>> whole = Whole(text);
    ASSERT_TRUE(whole && whole->size() == 1) << text;
    // Compares an optional with a string: a lost date fails even for the empty value, because an
    // empty optional equals no string.
    EXPECT_EQ(whole->front().date, value) << text;
  }
}

}  // namespace
