// Parser: the app's static reader of its XML data. This header declares the catalogue (the
// category map read from "XML/Shop") and the small element builders the design file uses;
// the saved-design index and the design file operations are added in their own files.
#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pugixml.hpp>

#include "catalogue/Records.h"

// One category of the catalogue: its records in document order, of one record kind.
using ColorList = std::vector<std::shared_ptr<ColorID>>;
using PaternList = std::vector<std::shared_ptr<PaternItem>>;
using StickerList = std::vector<std::shared_ptr<StickerItem>>;
using EmoticonList = std::vector<std::shared_ptr<EmoticonItem>>;
using CategoryList = std::variant<ColorList, PaternList, StickerList, EmoticonList>;
using CategoryPtr = std::shared_ptr<const CategoryList>;

class Parser {
 public:
  // ---- catalogue ----
  // Rebuilds the catalogue from the resource "XML/Shop". A malformed entry stops the read with
  // a logged error; the categories completed before it stay. The first brush colour becomes the
  // brush colour. A missing or unparsable file is logged and leaves the catalogue as it was.
  static void ReadXMLShopItems();
  // The category's list, or null when the catalogue has no such category. "BrushColor" and
  // "ColorAll" return the same list object.
  static CategoryPtr GetCategoryShop(std::string_view name);
  // The colour at index of a colour category, or null (absent category, index out of range, or
  // not a colour category).
  static std::shared_ptr<ColorID> GetColorAtIndex(std::string_view category, int index);
  // Drops the catalogue (as before the first read).
  static void ClearCatalogue();

  // ---- colour and face elements (channels already in 0..1) ----
  // A malformed catalogue entry (missing attribute, number that does not parse, ...).
  struct CatalogueError : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // One ColorID per "COLOR" child of the category element, in document order: "type"
  // "glitter" marks glitter, channels are written 0..255 and stored divided by 255 (not
  // clamped). Throws CatalogueError for a missing attribute or a channel that does not parse.
  static ColorList GetListColorIDs(const pugi::xml_node& xmls);
  static std::shared_ptr<ColorID> GetColorID(const pugi::xml_node& element);
  // Appends to parent the element "COLOR" + suffix with "id", "red", "green", "blue", "alpha";
  // the channels are written so that they read back to exactly the same floats.
  static pugi::xml_node GetColorXElement(pugi::xml_node parent, const ColorID& color, const std::string& suffix);
  // Appends to parent the element "Emoticon" with "id" and "materialTextura".
  static pugi::xml_node GetEmoticonXElement(pugi::xml_node parent, const EmoticonItem& emoticon);

  // ---- invariant notation, independent of the user's locale ----
  // A decimal in "." notation (fractions and exponents allowed, surrounding white space and a
  // leading sign accepted); nothing for anything else, including infinities and NaN.
  static std::optional<double> ParseInvariantDouble(std::string_view text);
  // The shortest "." notation that reads back to exactly f.
  static std::string FormatInvariantFloat(float f);
};
