// The catalogue resource "XML/Shop". Outcome: a file that is not XML is logged and leaves the
// catalogue as it was; otherwise a read either completes ("Zavrsimo parsovanje golemoga") or
// stops with a logged error, and what it built keeps "BrushColor" and "ColorAll" one non-empty
// list.
#include "catalogue/Parser.h"
#include "fuzz/support/FuzzSupport.h"

#include <pugixml.hpp>

namespace {
const char* kGood =
    "<shop><category name=\"BrushColor\"><COLOR id=\"c\" type=\"plain\" red=\"1\" green=\"2\" blue=\"3\" "
    "alpha=\"255\"/></category></shop>";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  fuzz::PutResource("XML/Shop.xml", kGood);
  Parser::ReadXMLShopItems();
  const CategoryPtr before = Parser::GetCategoryShop("BrushColor");
  fuzz::Check(before != nullptr, "the good catalogue reads");

  const std::string text = fuzz::Text(data, size);
  fuzz::PutResource("XML/Shop.xml", text);
  pugi::xml_document doc;
  const bool wellFormed = doc.load_buffer(text.data(), text.size());
  eng::LogCapture log;
  Parser::ReadXMLShopItems();
  const bool finished = log.Contains(eng::LogLevel::Info, "Zavrsimo parsovanje golemoga");
  fuzz::Check(finished != fuzz::LoggedError(log), "a read either finishes or logs an error");
  if (!wellFormed) {
    fuzz::Check(!finished && Parser::GetCategoryShop("BrushColor") == before,
                "a file that is not XML leaves the catalogue as it was");
    return 0;
  }
  const CategoryPtr brush = Parser::GetCategoryShop("BrushColor");
  fuzz::Check(brush == Parser::GetCategoryShop("ColorAll"), "BrushColor and ColorAll are one list");
  if (brush) {
    fuzz::Check(!std::get<ColorList>(*brush).empty(), "a brush colour list is never empty");
    fuzz::Check(Parser::GetColorAtIndex("BrushColor", 0) != nullptr, "its first colour is reachable");
  }
  return 0;
}
