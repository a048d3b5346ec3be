// Bounded XML loading over pugixml, whose parser itself does not recurse.
#include "platform/xml/XmlLoad.h"

namespace eng::xml {

int Depth(const pugi::xml_node& node) {
  int depth = 0, deepest = 0;
  pugi::xml_node at = node.first_child();
  if (!at) return 0;
  depth = 1;
  while (at) {
    // Text and comments are walked but not counted: a root with one child element that holds only
    // text gives 2, not 3.
    if (at.type() == pugi::node_element && depth > deepest) deepest = depth;
    if (pugi::xml_node down = at.first_child()) {
      at = down;
      ++depth;
      continue;
    }
    // Climbs, taking one off depth per step, until a node has a next sibling. Stopping at node
    // keeps the walk out of node's own siblings.
    while (at && !at.next_sibling() && at != node) {
      at = at.parent();
      --depth;
    }
    if (!at || at == node) break;
    at = at.next_sibling();
  }
  return deepest;
}

bool Load(pugi::xml_document& doc, std::string_view text, std::string& error, unsigned options,
          pugi::xml_encoding encoding) {
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, encoding);
  if (!parsed) {
    error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
    // A failed parse can leave the part read so far in doc.
    doc.reset();
    return false;
  }
  // 256 levels pass, 257 do not.
  if (Depth(doc) > kMaxDepth) {
    error = "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
    doc.reset();
    return false;
  }
  return true;
}

}  // namespace eng::xml
