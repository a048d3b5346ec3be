// Font chains from the fonts bundled with the page: no fontconfig there. The page build made,
// from the desktop's fontconfig chains, a subset of each face the chains use and a list
// (fonts/fonts.txt) of the chain for each family:
//   face <file> <index> <family> <style>     (files relative to the list)
//   chain <family> <face number> <face number> ...
// A family without a chain of its own gets the first chain, as fontconfig gives a substitute.
// Coverage is the subset's own: each face holds only the characters its chain takes from it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/text/FontChain.h"

namespace eng {
namespace {
// A subset face answers for exactly the characters it holds. Its FreeType face lives as long
// as the page.
class SubsetCoverage : public FaceCoverage {
 public:
  explicit SubsetCoverage(FT_Face face) : face_(face) {}
  bool Has(char32_t ch) const override { return FT_Get_Char_Index(face_, ch) != 0; }

 private:
  FT_Face face_;
};

struct Bundle {
  std::vector<FontFace> faces;
  std::vector<std::shared_ptr<const FaceCoverage>> coverage;  // null where the face did not open
  std::vector<std::pair<std::string, std::vector<int>>> chains;
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

const Bundle& Load() {
  static Bundle b;
  static bool loaded = false;
  if (loaded) return b;
  loaded = true;
  const std::string dir = Resources::Roots().empty() ? "fonts/" : Resources::Roots().front() + "/fonts/";
  auto text = Files::ReadText(dir + "fonts.txt");
  if (!text) {
    Log::Error("Font: no bundled font list " + dir + "fonts.txt");
    return b;
  }
  static FT_Library lib = nullptr;
  if (!lib && FT_Init_FreeType(&lib) != 0) {
    Log::Error("Font: FreeType could not start");
    return b;
  }
  std::istringstream in(*text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string kind;
    l >> kind;
    if (kind == "face") {
      FontFace f;
      std::string file;
      l >> file >> f.index;
      std::getline(l >> std::ws, f.family, '\t');
      std::getline(l, f.style);
      f.path = dir + file;
      FT_Face face = nullptr;
      if (FT_New_Face(lib, f.path.c_str(), f.index, &face) != 0) {
        Log::Error("Font: cannot open the bundled face " + f.path);
        face = nullptr;
      }
      b.faces.push_back(f);
      b.coverage.push_back(face ? std::make_shared<SubsetCoverage>(face) : nullptr);
    } else if (kind == "chain") {
      std::string family;
      std::getline(l >> std::ws, family, '\t');
      std::vector<int> chain;
      for (int i; l >> i;)
        if (i >= 0 && static_cast<size_t>(i) < b.faces.size() && b.coverage[i]) chain.push_back(i);
      b.chains.emplace_back(family, chain);
    }
  }
  return b;
}
}  // namespace

FontChain ResolveFontChain(const std::string& family, FontStyle) {
  FontChain chain;
  chain.source = "bundled";
  const Bundle& b = Load();
  const std::vector<int>* faces = nullptr;
  for (const auto& [name, list] : b.chains)
    if (Lower(name) == Lower(family)) faces = &list;
  if (!faces && !b.chains.empty()) faces = &b.chains.front().second;
  if (!faces) return chain;
  for (int i : *faces) {
    chain.faces.push_back(b.faces[i]);
    chain.coverage.push_back(b.coverage[i]);
  }
  return chain;
}

}  // namespace eng
