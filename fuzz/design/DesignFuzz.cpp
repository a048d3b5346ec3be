// A design file ("Save/XML/EggSave<n>.xml") as found in the data folder. Outcome: a file that is
// not a design file gives no face and a logged error; otherwise the face's sheet is a plain
// name (never a path), and the face written back reads as the same face.
#include "catalogue/Parser.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Data();
  eng::LogCapture log;
  std::optional<EmoticonItem> face = Parser::ParseDesignEmoticon(fuzz::Text(data, size));
  if (!face) {
    fuzz::Check(fuzz::LoggedError(log), "a refused design file is logged");
    return 0;
  }
  const std::string& sheet = face->materialTextura;
  fuzz::Check(sheet.find('/') == std::string::npos && sheet.find('\\') == std::string::npos &&
                  sheet.find("..") == std::string::npos,
              "the face's sheet is a plain name");
  std::optional<EmoticonItem> back = Parser::ParseDesignEmoticon(Parser::DesignText(*face));
  fuzz::Check(back.has_value(), "a written design file reads");
  fuzz::Check(back->IdEmoticon() == face->IdEmoticon() && back->materialTextura == face->materialTextura,
              "a written design file reads as the same face");
  return 0;
}
