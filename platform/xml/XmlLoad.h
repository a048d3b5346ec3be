// Reading XML that comes from outside or from storage: well-formed and not nested deeper than any
// file of the app needs, so no reader of it (nor anything walking its tree) can run out of stack.
#pragma once
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace eng::xml {

// Deeper than any document of the app (the deepest, the privacy text, nests five levels).
constexpr int kMaxDepth = 256;

// Parses text into doc. False, with the reason in error, when the text is not well-formed XML or
// nests elements deeper than kMaxDepth; doc is then empty.
bool Load(pugi::xml_document& doc, std::string_view text, std::string& error,
          unsigned options = pugi::parse_default, pugi::xml_encoding encoding = pugi::encoding_auto);

// How deeply elements nest under node (node itself counts as depth 0); walked without recursion.
int Depth(const pugi::xml_node& node);

}  // namespace eng::xml
