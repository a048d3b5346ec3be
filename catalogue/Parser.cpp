// The catalogue: reads "XML/Shop" into the category map and answers lookups into it.
#include "catalogue/Parser.h"

#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/xml/Xml.h"

namespace {

using CategoryMap = std::map<std::string, CategoryPtr, std::less<>>;

// The catalogue; replaced as a whole by each read.
std::shared_ptr<CategoryMap>& Catalogue() {
  // Starts as an empty map, never null, so a lookup made before the first read simply finds
  // nothing. The reference returned is to the pointer itself, which lets a read or a clear swap in
  // another map.
  static std::shared_ptr<CategoryMap> map = std::make_shared<CategoryMap>();
  return map;
}

using CatalogueError = Parser::CatalogueError;

// Spells out its white space instead of asking the C library, whose answer depends on the locale.
// The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Where(const eng::xml::Element& n) { return "<" + n.Name() + ">"; }

// Tests for presence, not content: an empty value passes here, and for a number it is then refused
// by ParseInvariantDouble.
std::string RequiredAttribute(const eng::xml::Element& n, const char* name) {
  if (!n.HasAttribute(name)) throw CatalogueError("nedostaje atribut \"" + std::string(name) + "\" u " + Where(n));
  return n.Attribute(name);
}

float RequiredNumber(const eng::xml::Element& n, const char* name) {
  std::string text = RequiredAttribute(n, name);
  auto v = Parser::ParseInvariantDouble(text);
  if (!v) throw CatalogueError("atribut \"" + std::string(name) + "\" nije broj: \"" + text + "\" u " + Where(n));
  return static_cast<float>(*v);
}

// A catalogue colour: channels written as 0..255, stored as 0..1 (not clamped).
std::shared_ptr<ColorID> ReadCatalogueColor(const eng::xml::Element& n) {
  auto c = std::make_shared<ColorID>();
  c->idColor = RequiredAttribute(n, "id");
  c->isGlitter = RequiredAttribute(n, "type") == "glitter";
  float r = RequiredNumber(n, "red"), g = RequiredNumber(n, "green");
  float b = RequiredNumber(n, "blue"), a = RequiredNumber(n, "alpha");
  // For example, 255 is stored as 1, 51 as 0.2 and 510 as 2.
  c->color = eng::Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  return c;
}

// An empty list is an error because ReadCategories takes the front colour without checking.
ColorList ReadBrushColors(const eng::xml::Element& category) {
  ColorList list = Parser::GetListColorIDs(category);
  if (list.empty()) throw CatalogueError("kategorija \"BrushColor\" nema ni jednu boju");
  return list;
}

// Pattern and sticker ids must have their prefix and number; the record's setter rejects
// anything else and the read stops there.
template <class Item>
std::vector<std::shared_ptr<Item>> ReadStencilItems(const eng::xml::Element& category, const char* entry,
                                                    void (*setId)(Item&, const std::string&)) {
  std::vector<std::shared_ptr<Item>> list;
  for (const eng::xml::Element& n : category.Children(entry)) {
    auto item = std::make_shared<Item>();
    std::string id = RequiredAttribute(n, "id");
    try {
      // Whatever the setter throws is turned into a CatalogueError, the one type ReadXMLShopItems
      // catches; any other exception would escape the read.
      setId(*item, id);
    } catch (const std::exception& e) {
      throw CatalogueError("pogresan id \"" + id + "\" u " + Where(n) + ": " + e.what());
    }
    item->materialTextura = RequiredAttribute(n, "materialTextura");
    list.push_back(std::move(item));
  }
  return list;
}

// A face id of the wrong shape (or none) makes that record the no-face entry.
EmoticonList ReadEmoticons(const eng::xml::Element& category) {
  EmoticonList list;
  for (const eng::xml::Element& n : category.Children("Emoticon")) {
    auto item = std::make_shared<EmoticonItem>();
    // Read without requiring it, so a face with no id still gets a record and later faces keep
    // their position in the list. Only a face whose id survives the setter unchanged must also
    // name its materialTextura.
    std::string id = n.Attribute("id");
    item->IdEmoticon(id);
    bool wellFormed = item->IdEmoticon() == id;  // else the setter fell back to the no-face entry
    if (wellFormed) item->materialTextura = RequiredAttribute(n, "materialTextura");
    list.push_back(std::move(item));
  }
  return list;
}

void AddCategory(CategoryMap& map, const std::string& key, CategoryPtr list) {
  // emplace leaves an existing entry alone, so the first list under a key stays and the repeat
  // ends the read.
  if (!map.emplace(key, std::move(list)).second)
    throw CatalogueError("kategorija \"" + key + "\" se ponavlja");
}

// Each list is built completely before it enters the map, so an exception leaves only whole
// categories behind. firstBrush is an out parameter rather than a result so that it survives an
// error in a later category. Categories with other names are skipped without a message.
void ReadCategories(const eng::xml::Element& root, CategoryMap& map, std::shared_ptr<ColorID>& firstBrush) {
  for (const eng::xml::Element& category : root.Children("category")) {
    std::string name = category.Attribute("name");
    if (name == "BrushColor") {
      // Checked before the colours are read, so a repeated category is reported as such even when
      // its colours are malformed too.
      if (map.count("BrushColor")) throw CatalogueError("kategorija \"BrushColor\" se ponavlja");
      auto colors = std::make_shared<const CategoryList>(ReadBrushColors(category));
      AddCategory(map, "BrushColor", colors);
      AddCategory(map, "ColorAll", colors);
      firstBrush = std::get<ColorList>(*colors).front();
    } else if (name == "Pattern") {
      auto list = ReadStencilItems<PaternItem>(category, "Pattern",
                                               [](PaternItem& p, const std::string& id) { p.IdPatern(id); });
      AddCategory(map, "Pattern", std::make_shared<const CategoryList>(std::move(list)));
    } else if (name == "Sticker") {
      auto list = ReadStencilItems<StickerItem>(category, "Sticker",
                                                [](StickerItem& s, const std::string& id) { s.IdSticker(id); });
      AddCategory(map, "Sticker", std::make_shared<const CategoryList>(std::move(list)));
    } else if (name == "Emoticon") {
      // The first face would go to an egg without any face record; but the egg owns one from
      // its creation (the no-face entry, or the face of the design it opened), so it keeps it.
      AddCategory(map, "Emoticon", std::make_shared<const CategoryList>(ReadEmoticons(category)));
    }
  }
}

}  // namespace

std::shared_ptr<ColorID> Parser::ReadXMLShopItems() {
  std::optional<std::string> text = eng::Resources::LoadText("XML/Shop");
  if (!text) {
    eng::Log::Error("Ne mogu da ucitam katalog \"XML/Shop\"");
    return nullptr;
  }
  eng::xml::Document doc;
  if (!doc.Parse(*text)) {
    eng::Log::Error("Katalog \"XML/Shop\" nije ispravan XML: " + doc.Error());
    return nullptr;
  }
  auto map = std::make_shared<CategoryMap>();
  // Installed only once the text has loaded and parsed, which is what preserves the old catalogue
  // on those failures, but before it is filled, so categories read ahead of a bad entry are
  // available. Lists handed out earlier stay alive through their own shared pointers.
  Catalogue() = map;
  std::shared_ptr<ColorID> firstBrush;
  try {
    ReadCategories(doc.Root(), *map, firstBrush);
  } catch (const CatalogueError& e) {
    eng::Log::Error(std::string("Greska u katalogu, citanje prekinuto: ") + e.what());
    // Still null if the error came before the brush colours were complete.
    return firstBrush;
  }
  eng::Log::Info("Zavrsimo parsovanje golemoga");
  return firstBrush;
}

CategoryPtr Parser::GetCategoryShop(std::string_view name) {
  const CategoryMap& map = *Catalogue();
  // The map's transparent comparator lets the string_view be looked up without building a
  // std::string.
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

std::shared_ptr<ColorID> Parser::GetColorAtIndex(std::string_view category, int index) {
  CategoryPtr list = GetCategoryShop(category);
  if (!list || index < 0) return nullptr;
  // get_if answers null for a list of patterns, stickers or faces, where std::get would throw.
  const ColorList* colors = std::get_if<ColorList>(list.get());
  if (!colors || static_cast<size_t>(index) >= colors->size()) return nullptr;
  return (*colors)[index];
}

// Puts an empty map in place rather than a null pointer, because GetCategoryShop dereferences it
// unchecked.
void Parser::ClearCatalogue() { Catalogue() = std::make_shared<CategoryMap>(); }

// The first malformed colour throws and the partial list is lost with it, so a category's colours
// are read all or not at all.
ColorList Parser::GetListColorIDs(const eng::xml::Element& xmls) {
  ColorList list;
  for (const eng::xml::Element& n : xmls.Children("COLOR")) list.push_back(ReadCatalogueColor(n));
  return list;
}

// The lenient counterpart of ReadCatalogueColor: channels are taken as written, without dividing
// by 255, and one that does not parse is logged and becomes 0 instead of throwing. The "type"
// attribute is not read, so isGlitter keeps its default.
std::shared_ptr<ColorID> Parser::GetColorID(const eng::xml::Element& element) {
  auto c = std::make_shared<ColorID>();
  c->idColor = element.Attribute("id");
  auto channel = [&](const char* name) {
    auto v = ParseInvariantDouble(element.Attribute(name));
    if (!v) eng::Log::Error("Boja " + c->idColor + ": atribut \"" + name + "\" nije broj");
    return v ? static_cast<float>(*v) : 0.0f;
  };
  c->color = eng::Color(channel("red"), channel("green"), channel("blue"), channel("alpha"));
  return c;
}

// A suffix of "2" gives the element "COLOR2". Whether the colour is glitter is not written, and
// the channels go out as stored, so GetColorID is the matching reader, not GetListColorIDs, which
// requires "type" and divides by 255.
eng::xml::Element Parser::GetColorXElement(eng::xml::Element parent, const ColorID& color, const std::string& suffix) {
  eng::xml::Element e = parent.Append(("COLOR" + suffix).c_str());
  e.SetAttribute("id", color.idColor);
  e.SetAttribute("red", FormatInvariantFloat(color.color.r));
  e.SetAttribute("green", FormatInvariantFloat(color.color.g));
  e.SetAttribute("blue", FormatInvariantFloat(color.color.b));
  e.SetAttribute("alpha", FormatInvariantFloat(color.color.a));
  return e;
}

eng::xml::Element Parser::GetEmoticonXElement(eng::xml::Element parent, const EmoticonItem& emoticon) {
  eng::xml::Element e = parent.Append("Emoticon");
  e.SetAttribute("id", emoticon.IdEmoticon());
  e.SetAttribute("materialTextura", emoticon.materialTextura);
  return e;
}

std::optional<double> Parser::ParseInvariantDouble(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a leading minus but no plus, so the plus is removed by hand. The second
  // sign must then be refused here, or "+-5" would read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  // Catches blank text as well as a lone "+".
  if (text.empty()) return std::nullopt;
  double v = 0;
  // from_chars reads the "C" notation whatever the global locale says.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
  // The whole text must be consumed: "1,5" stops at the comma and is refused. "1e999" fails as out
  // of range, while "inf" and "nan" do parse and are stopped by isfinite.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string Parser::FormatInvariantFloat(float f) {
  char buf[32];
  // Without a precision argument to_chars picks the shortest digits that restore the float, so
  // 0.1f gives "0.1" and 1.0f gives "1". It writes no terminating zero, hence the string built
  // from the range. The 32 bytes are ample for a float in this form.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}
