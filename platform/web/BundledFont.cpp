// Font lookup from the fonts bundled with the page: no fontconfig there. The page build made,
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
#include <map>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/text/Font.h"

namespace eng {
namespace {
struct Bundle {
  std::vector<FontFace> faces;
  std::vector<FT_Face> ft;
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
      b.ft.push_back(face);
    } else if (kind == "chain") {
      std::string family;
      std::getline(l >> std::ws, family, '\t');
      std::vector<int> chain;
      for (int i; l >> i;)
        if (i >= 0 && static_cast<size_t>(i) < b.faces.size() && b.ft[i]) chain.push_back(i);
      b.chains.emplace_back(family, chain);
    }
  }
  return b;
}
}  // namespace

Font::~Font() = default;

const FontFace* Font::FaceFor(char32_t ch) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (FT_Get_Char_Index(static_cast<FT_Face>(charsets_[i]), ch) != 0) return &faces_[i];
  return nullptr;
}

std::shared_ptr<Font> Font::Get(const std::string& family, FontStyle style) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
  auto key = std::make_pair(family, static_cast<int>(style));
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<Font> font(new Font());
  font->family_ = family;
  font->style_ = style;
  font->name = family;
  const Bundle& b = Load();
  const std::vector<int>* chain = nullptr;
  for (const auto& [name, faces] : b.chains)
    if (Lower(name) == Lower(family)) chain = &faces;
  if (!chain && !b.chains.empty()) chain = &b.chains.front().second;
  if (chain) {
    for (int i : *chain) {
      font->faces_.push_back(b.faces[i]);
      font->charsets_.push_back(b.ft[i]);  // owned by the bundle, which lives as long as the page
    }
  }
  font->exact_ = !font->faces_.empty() && Lower(font->faces_.front().family) == Lower(family);
  if (font->faces_.empty())
    Log::Error("Font: no font file found for " + family);
  else if (!font->exact_)
    Log::Warning("Font: " + family + " is not bundled; using " + font->faces_.front().family);
  cache[key] = font;
  return font;
}

}  // namespace eng
