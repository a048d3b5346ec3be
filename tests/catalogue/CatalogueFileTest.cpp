// Reading the catalogue file: categories, records, shared colour list, failures that stop the
// read, and numbers that do not depend on the user's locale.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <sstream>

#include "tests/catalogue/CatalogueFixture.h"

namespace eggtest {
namespace {

// Reads catalogue XML through the parser and checks the static catalogue it leaves: categories by
// key, records in order, values and log lines. ReadShop runs a read on a given text, and
// GetCategoryShop then returns a shared pointer to a variant holding one kind of list. This helper
// takes out the colour list; std::get throws for another kind, and the reference lives only as
// long as the list does. The later tests call the parser's element functions and its number reader
// directly. As the catalogue is static, tests clear or replace it where older content would
// mislead.
const ColorList& Colors(const CategoryPtr& c) { return std::get<ColorList>(*c); }

TEST_F(CatalogueTest, GoodCatalogueKeepsKindsOrderAndValues) {
  eng::LogCapture log;
  ReadShop(kGoodShop);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Zavrsimo parsovanje golemoga"));
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);

  CategoryPtr brush = Parser::GetCategoryShop("BrushColor");
  ASSERT_TRUE(brush);
  EXPECT_EQ(brush, Parser::GetCategoryShop("ColorAll")) << "one list object under both keys";
  const ColorList& colors = Colors(brush);
  ASSERT_EQ(colors.size(), 3u);
  EXPECT_EQ(colors[0]->idColor, "1");
  EXPECT_EQ(colors[0]->color, eng::Color(1.0f, 0.5f, 0.0f, 1.0f));
  EXPECT_FALSE(colors[0]->isGlitter);
  EXPECT_TRUE(colors[1]->isGlitter);
  EXPECT_FALSE(colors[2]->isGlitter) << "\"Glitter\" is not \"glitter\"";
  EXPECT_EQ(colors[2]->color, eng::Color(1.0f, 0.0f, 0.0f, 0.2f)) << "spaces, sign and exponent";

  // The pointer returned here is a temporary, but the reference stays good because the catalogue
  // holds the list until the next read. std::get also checks that the category has the right kind.
  const auto& patterns = std::get<PaternList>(*Parser::GetCategoryShop("Pattern"));
  ASSERT_EQ(patterns.size(), 2u);
  EXPECT_EQ(patterns[0]->IdPatern(), "Pattern_13");
  // The offsets come from the number in the id and fit a sheet of eight per row: 13 = 1 * 8 + 5
  // gives column 5, row 1.
  EXPECT_EQ(patterns[0]->texOffsetX, 5);
  EXPECT_EQ(patterns[0]->texOffsetY, 1);
  EXPECT_EQ(patterns[0]->materialTextura, "Patterns1");
  EXPECT_EQ(patterns[1]->IdPatern(), "Pattern_0");

  const auto& stickers = std::get<StickerList>(*Parser::GetCategoryShop("Sticker"));
  ASSERT_EQ(stickers.size(), 1u);
  EXPECT_EQ(stickers[0]->IdSticker(), "Sticker_9");
  EXPECT_EQ(stickers[0]->texOffsetX, 1);
  EXPECT_EQ(stickers[0]->materialTextura, "Stickers");

  const auto& faces = std::get<EmoticonList>(*Parser::GetCategoryShop("Emoticon"));
  ASSERT_EQ(faces.size(), 2u);
  // The entry that stands for no face keeps its place in the file's order like other records.
  EXPECT_EQ(faces[0]->IdEmoticon(), "Emoticon_1000");
  EXPECT_EQ(faces[1]->IdEmoticon(), "Emoticon_9");
  EXPECT_EQ(faces[1]->materialTextura, "Faces");
  EXPECT_EQ(faces[1]->texOffsetY, 1);
}

// A missing answer is a null pointer, not an exception, whether the index, the category or its
// kind is wrong. The list has three colours, so index 2 is the last and 3 is already past the end.
TEST_F(CatalogueTest, ColorAtIndexAnswersNothingPastTheEndOrForUnknownCategories) {
  ReadShop(kGoodShop);
  ASSERT_TRUE(Parser::GetColorAtIndex("BrushColor", 2));
  EXPECT_EQ(Parser::GetColorAtIndex("BrushColor", 2)->idColor, "3");
  EXPECT_EQ(Parser::GetColorAtIndex("ColorAll", 0), Parser::GetColorAtIndex("BrushColor", 0));
  EXPECT_FALSE(Parser::GetColorAtIndex("BrushColor", 3));
  EXPECT_FALSE(Parser::GetColorAtIndex("Lak", 0));
  EXPECT_FALSE(Parser::GetColorAtIndex("Pattern", 0)) << "not a colour category";
  EXPECT_FALSE(Parser::GetCategoryShop("Lak"));
}

TEST_F(CatalogueTest, EveryReadReplacesTheWholeCatalogue) {
  ReadShop(kGoodShop);
  // This copy of the pointer keeps the old list alive after the second read has dropped it from
  // the catalogue.
  CategoryPtr first = Parser::GetCategoryShop("BrushColor");
  ReadShop(R"(<shop><category name="Sticker"><Sticker id="Sticker_1" materialTextura="S"/></category></shop>)");
  EXPECT_FALSE(Parser::GetCategoryShop("BrushColor"));
  EXPECT_TRUE(Parser::GetCategoryShop("Sticker"));
  EXPECT_EQ(Colors(first).size(), 3u) << "a list handed out earlier stays valid";
}

// Numbers read the same whatever decimal mark the user's language uses.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The string holds the character with value 3, meaning groups of three digits: 1000 is written
  // as "1.000" under this facet.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(CatalogueTest, NumbersIgnoreACommaDecimalLocale) {
  // The new locale takes over the facet and deletes it with its last copy. global() returns the
  // locale that was set before, which is restored below.
  std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // A null name only asks for the current setting. It is copied because later setlocale calls may
  // overwrite the returned text.
  std::string savedC = std::setlocale(LC_ALL, nullptr);
  // The constructor throws runtime_error where the system lacks the locale; the empty catch then
  // leaves the CommaDecimal locale in force.
  try {
    // Also the C library's, where installed. Some C libraries accept the name without having its
    // data (the web build's): such a locale writes a point and is not taken.
    std::locale named("de_DE.UTF-8");
    // Setting a locale that has a name changes the C library's locale too, so functions such as
    // strtod would also expect a comma.
    if (std::use_facet<std::numpunct<char>>(named).decimal_point() == ',') std::locale::global(named);
  } catch (const std::runtime_error&) {
  }
  {
    // A stream takes the global locale when it is constructed, so the probe has to be made after
    // the change.
    std::ostringstream probe;
    probe << 0.5;
    ASSERT_EQ(probe.str(), "0,5") << "the test locale really writes a comma";
  }
  ReadShop(kGoodShop);
  // Both settings are put back before the next ASSERT can leave the test. The C one comes second
  // because global() may itself change it.
  std::locale::global(saved);
  std::setlocale(LC_ALL, savedC.c_str());

  ASSERT_TRUE(Parser::GetColorAtIndex("BrushColor", 0));
  EXPECT_EQ(Parser::GetColorAtIndex("BrushColor", 0)->color.g, 0.5f);
  EXPECT_EQ(Parser::GetColorAtIndex("BrushColor", 2)->color.a, 0.2f);
}

// The "ColorAll" key is a second name for the brush colour list, not a category of its own.
// Entries of that name stand both before and after BrushColor, so neither may win by its order:
// just "a" is left, without "x" or "y".
TEST_F(CatalogueTest, AColorAllCategoryInTheFileHasNoEffect) {
  ReadShop(R"(<shop>
    <category name="ColorAll"><COLOR id="x" type="normal" red="1" green="1" blue="1" alpha="1"/></category>
    <category name="BrushColor"><COLOR id="a" type="normal" red="0" green="0" blue="0" alpha="255"/></category>
    <category name="ColorAll"><COLOR id="y" type="normal" red="1" green="1" blue="1" alpha="1"/></category>
  </shop>)");
  CategoryPtr all = Parser::GetCategoryShop("ColorAll");
  ASSERT_TRUE(all);
  EXPECT_EQ(all, Parser::GetCategoryShop("BrushColor"));
  ASSERT_EQ(Colors(all).size(), 1u);
  EXPECT_EQ(Colors(all)[0]->idColor, "a");
}

// Malformed catalogues: the read stops at the fault with an error, and the categories completed
// before it stay.
struct StopCase {
  const char* what;
  const char* xml;
  // Category keys that must be found after the stopped read, followed by those that must not.
  std::vector<const char*> kept;
  std::vector<const char*> missing;
};

TEST_F(CatalogueTest, AMalformedEntryStopsTheReadAndKeepsEarlierCategories) {
  // A category enters the catalogue once it is complete. In the first case Pattern_1 is good, yet
  // the whole Pattern category is missing because the record after it fails, and Emoticon is never
  // reached. In the repeated-category case the first Sticker list stays and the second one stops
  // the read, so Pattern is missing.
  const std::vector<StopCase> cases = {
      {"bad pattern id",
       R"(<shop><category name="Sticker"><Sticker id="Sticker_1" materialTextura="S"/></category>
          <category name="Pattern"><Pattern id="Pattern_1" materialTextura="P"/><Pattern id="Pattern_x" materialTextura="P"/></category>
          <category name="Emoticon"><Emoticon id="Emoticon_1" materialTextura="F"/></category></shop>)",
       {"Sticker"}, {"Pattern", "Emoticon"}},
      {"pattern id no longer than its prefix",
       R"(<shop><category name="Pattern"><Pattern id="Pattern_" materialTextura="P"/></category></shop>)", {}, {"Pattern"}},
      {"bad sticker id",
       R"(<shop><category name="Pattern"><Pattern id="Pattern_1" materialTextura="P"/></category>
          <category name="Sticker"><Sticker id="Sticker_1.5" materialTextura="S"/></category></shop>)",
       {"Pattern"}, {"Sticker"}},
      {"colour without type",
       R"(<shop><category name="Pattern"><Pattern id="Pattern_1" materialTextura="P"/></category>
          <category name="BrushColor"><COLOR id="1" red="1" green="1" blue="1" alpha="1"/></category></shop>)",
       {"Pattern"}, {"BrushColor", "ColorAll"}},
      {"channel that is not a number",
       R"(<shop><category name="BrushColor"><COLOR id="1" type="normal" red="1" green="0,5" blue="1" alpha="1"/></category></shop>)",
       {}, {"BrushColor", "ColorAll"}},
      {"channel with two signs",
       R"(<shop><category name="BrushColor"><COLOR id="1" type="normal" red="+-1" green="1" blue="1" alpha="1"/></category></shop>)",
       {}, {"BrushColor"}},
      {"channel that is not finite",
       R"(<shop><category name="BrushColor"><COLOR id="1" type="normal" red="nan" green="1" blue="1" alpha="1"/></category></shop>)",
       {}, {"BrushColor"}},
      {"brush colours without any colour",
       R"(<shop><category name="Sticker"><Sticker id="Sticker_1" materialTextura="S"/></category>
          <category name="BrushColor"></category></shop>)",
       {"Sticker"}, {"BrushColor", "ColorAll"}},
      {"a category twice",
       R"(<shop><category name="Sticker"><Sticker id="Sticker_1" materialTextura="S"/></category>
          <category name="Sticker"><Sticker id="Sticker_2" materialTextura="S"/></category>
          <category name="Pattern"><Pattern id="Pattern_1" materialTextura="P"/></category></shop>)",
       {"Sticker"}, {"Pattern"}},
      {"pattern without sheet",
       R"(<shop><category name="Pattern"><Pattern id="Pattern_1"/></category></shop>)", {}, {"Pattern"}},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.what);
    // What is found below then comes from this case alone and not from the one before.
    Parser::ClearCatalogue();
    eng::LogCapture log;
    ReadShop(c.xml);
    EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1);
    // This line marks a read that got to the end, so its absence shows that the read broke off.
    EXPECT_FALSE(log.Contains("Zavrsimo parsovanje golemoga"));
    for (const char* k : c.kept) EXPECT_TRUE(Parser::GetCategoryShop(k)) << k;
    for (const char* m : c.missing) EXPECT_FALSE(Parser::GetCategoryShop(m)) << m;
  }
  // The first category of the first case kept its record.
}

// Faces are treated more gently than patterns and stickers: a bad or absent id does not stop the
// read. The record is replaced as a whole, so its sheet becomes "EmptyTex" although the file says
// "Faces".
TEST_F(CatalogueTest, AFaceIdOfTheWrongShapeBecomesTheNoFaceEntry) {
  eng::LogCapture log;
  ReadShop(R"(<shop><category name="Emoticon">
      <Emoticon id="Emoticon_x" materialTextura="Faces"/>
      <Emoticon materialTextura="Faces"/>
      <Emoticon id="Emoticon_9" materialTextura="Faces"/>
    </category>
    <category name="Sticker"><Sticker id="Sticker_1" materialTextura="S"/></category></shop>)");
  EXPECT_TRUE(log.Contains("Zavrsimo parsovanje golemoga"));
  const auto& faces = std::get<EmoticonList>(*Parser::GetCategoryShop("Emoticon"));
  // The replaced records still count, so the good face stays at index 2.
  ASSERT_EQ(faces.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(faces[i]->IdEmoticon(), "Emoticon_1000") << i;
    EXPECT_EQ(faces[i]->materialTextura, "EmptyTex") << i;
    EXPECT_EQ(faces[i]->texOffsetX, 0) << i;
  }
  EXPECT_EQ(faces[2]->IdEmoticon(), "Emoticon_9");
  EXPECT_TRUE(Parser::GetCategoryShop("Sticker")) << "the read went on";
}

// Text that is not well-formed XML leaves the earlier catalogue untouched, whereas a well-formed
// file with a bad entry replaces it up to the fault.
TEST_F(CatalogueTest, MissingOrBrokenFileKeepsTheCatalogueAndLogs) {
  ReadShop(kGoodShop);
  for (const char* broken : {"<shop><category name=\"Sticker\">", ""}) {
    eng::LogCapture log;
    ReadShop(broken);
    EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1);
    EXPECT_TRUE(Parser::GetCategoryShop("BrushColor"));
  }
  std::filesystem::remove(resourceDir + "/XML/Shop.xml");
  eng::LogCapture log;
  // Called directly, because ReadShop supplies a text of its own and here the file has to be
  // absent.
  Parser::ReadXMLShopItems();
  EXPECT_GE(log.CountLevel(eng::LogLevel::Error), 1);
}

TEST(ColorElements, WrittenChannelsReadBackExactly) {
  // The values test digits and range: 1/3 and 0.1 have no exact binary form, 1e-7 is tiny, and 1.5
  // and -0.25 lie outside 0 to 1. They must return bit for bit equal in value, so the writer may
  // neither round short nor clamp.
  const std::vector<eng::Color> colors = {
      {0.1f, 1.0f / 3.0f, 0.0f, 1.0f}, {127.5f / 255.0f, 1e-7f, 0.999999f, 0.5f}, {1.5f, -0.25f, 2.0f / 255.0f, 0.0f}};
  for (const eng::Color& c : colors) {
    eng::xml::Document doc;
    eng::xml::Element root = doc.Append("Save");
    ColorID color("7", c);
    // The last argument is appended to the element name, so "Main" gives "COLORMain", and the
    // reader below has to ask for that full name.
    eng::xml::Element e = Parser::GetColorXElement(root, color, "Main");
    EXPECT_EQ(e.Name(), "COLORMain");
    EXPECT_EQ(e.Attribute("id"), "7");
    // Goes through text and a second document, so the written digits are compared and not values
    // still in memory.
    const std::string text = doc.ToText();
    eng::xml::Document back;
    ASSERT_TRUE(back.Parse(text));
    std::shared_ptr<ColorID> read = Parser::GetColorID(back.Root().Child("COLORMain"));
    EXPECT_EQ(read->idColor, "7");
    EXPECT_EQ(read->color, c) << text;
    EXPECT_FALSE(read->isGlitter);
  }
}

// Catalogue channels run to 255 and are divided by it: 51 gives 0.2, 127.5 gives 0.5 and 510 gives
// 2.0. The X element between the colours adds no entry, and a type other than "glitter" is
// accepted as an ordinary colour.
TEST(ColorElements, CatalogueColorListScalesChannelsAndSkipsOtherElements) {
  eng::xml::Document doc;
  ASSERT_TRUE(doc.Parse(R"(<c><COLOR id="a" type="glitter" red="51" green="255" blue="0" alpha="255"/><X/>
                                 <COLOR id="b" type="x" red="510" green="0" blue="0" alpha="127.5"/></c>)"));
  ColorList list = Parser::GetListColorIDs(doc.Root());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->color, eng::Color(0.2f, 1, 0, 1));
  EXPECT_TRUE(list[0]->isGlitter);
  EXPECT_EQ(list[1]->idColor, "b");
  EXPECT_EQ(list[1]->color.r, 2.0f) << "not clamped";
  EXPECT_EQ(list[1]->color.a, 0.5f);
  // This colour has no alpha. Called directly, the function passes the fault to the caller as a
  // CatalogueError; in a whole catalogue read the same kind of fault shows as a logged error and
  // an early stop.
  eng::xml::Document bad;
  ASSERT_TRUE(bad.Parse(R"(<c><COLOR id="a" type="x" red="1" green="1" blue="1"/></c>)"));
  EXPECT_THROW(Parser::GetListColorIDs(bad.Root()), Parser::CatalogueError);
}

TEST(ColorElements, FaceElementCarriesIdAndSheet) {
  eng::xml::Document doc;
  EmoticonItem face;
  // IdEmoticon sets the id when given a text and returns it when called without one, and the
  // element must carry that same text.
  face.IdEmoticon("Emoticon_12");
  face.materialTextura = "Faces";
  eng::xml::Element e = Parser::GetEmoticonXElement(doc.Append("egg"), face);
  EXPECT_EQ(e.Name(), "Emoticon");
  EXPECT_EQ(e.Attribute("id"), "Emoticon_12");
  EXPECT_EQ(e.Attribute("materialTextura"), "Faces");
}

}  // namespace
}  // namespace eggtest

namespace eggtest {
namespace {

// The catalogue the app ships reads whole, with every category the screens open.
TEST_F(EngineTest, ShippedCatalogueReadsWithoutErrors) {
  // Checked first so that a missing file is reported by name; FAIL leaves the test before the
  // checks that would fail because of it.
  if (!eng::Resources::LoadText("XML/Shop")) FAIL() << "the shipped catalogue \"XML/Shop\" is missing";
  eng::LogCapture log;
  Parser::ReadXMLShopItems();
  EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains("Zavrsimo parsovanje golemoga"));
  // "ColorAll" is in the list although it has no category of its own in the file, since screens
  // look it up by that key.
  for (const char* key : {"BrushColor", "ColorAll", "Pattern", "Sticker", "Emoticon"}) {
    CategoryPtr list = Parser::GetCategoryShop(key);
    ASSERT_TRUE(list) << key;
    // The kinds differ from key to key, so a generic lambda asks whichever list the variant holds.
    // The ASSERT above guards the dereference.
    EXPECT_FALSE(std::visit([](const auto& v) { return v.empty(); }, *list)) << key;
  }
  ASSERT_TRUE(Parser::GetColorAtIndex("BrushColor", 1)) << "the dye bath needs two brush colours";
  const auto& faces = std::get<EmoticonList>(*Parser::GetCategoryShop("Emoticon"));
  EXPECT_TRUE(std::any_of(faces.begin(), faces.end(), [](auto& f) { return f->IdEmoticon() == "Emoticon_1000"; }))
      << "the no-face entry is offered";
  // Keeps the shipped records from staying in the static catalogue for the tests that follow.
  Parser::ClearCatalogue();
}

}  // namespace
}  // namespace eggtest

namespace eggtest {
namespace {

// The whole text has to be one finite decimal number. Blanks around it and a single leading plus
// are allowed, but "1,5" and "1 2" must fail instead of being read as 1.
TEST(InvariantNumbers, DecimalsInPointNotationOnly) {
  const std::vector<std::pair<const char*, double>> good = {
      {"1", 1}, {"-0.5", -0.5}, {" 1e3 ", 1000}, {"+2", 2}, {".5", 0.5}, {"127.5", 127.5}, {"\t255\n", 255}};
  for (auto [text, value] : good) {
    // Returns an optional, so a text that is no number differs from one that reads as 0.
    auto v = Parser::ParseInvariantDouble(text);
    ASSERT_TRUE(v) << text;
    EXPECT_EQ(*v, value) << text;
  }
  // "1e999" has the right form but is too large for a double, while "0x10", "inf" and "nan" are
  // spellings that other number readers may accept.
  for (const char* bad : {"", " ", "1,5", "0x10", "inf", "nan", "1e999", "1 2", "+-1", "++1", "-"})
    EXPECT_FALSE(Parser::ParseInvariantDouble(bad)) << bad;
}

}  // namespace
}  // namespace eggtest
