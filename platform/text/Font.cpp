// Font lookup with fontconfig: FcFontSort gives the match and its fallbacks; the chain is
// trimmed to faces that add characters the ones before lack.
#include "platform/text/Font.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/log/Log.h"

namespace eng {
namespace {
constexpr size_t kMaxChain = 24;

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

Font::~Font() {
  for (void* cs : charsets_) FcCharSetDestroy(static_cast<FcCharSet*>(cs));
}

const FontFace* Font::FaceFor(char32_t ch) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (FcCharSetHasChar(static_cast<FcCharSet*>(charsets_[i]), static_cast<FcChar32>(ch))) return &faces_[i];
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
  if (!FcInit()) {
    Log::Error("Font: fontconfig could not start");
    cache[key] = font;
    return font;
  }
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (style == FontStyle::Bold || style == FontStyle::BoldItalic) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
  if (style == FontStyle::Italic || style == FontStyle::BoldItalic) FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ITALIC);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont && font->faces_.size() < kMaxChain; ++i) {
      FcPattern* f = set->fonts[i];
      FcChar8 *file = nullptr, *fam = nullptr, *sty = nullptr;
      int index = 0;
      FcCharSet* cs = nullptr;
      if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(f, FC_INDEX, 0, &index);
      FcPatternGetString(f, FC_FAMILY, 0, &fam);
      FcPatternGetString(f, FC_STYLE, 0, &sty);
      if (FcPatternGetCharSet(f, FC_CHARSET, 0, &cs) != FcResultMatch) continue;
      font->faces_.push_back({reinterpret_cast<const char*>(file), index, fam ? reinterpret_cast<const char*>(fam) : "",
                              sty ? reinterpret_cast<const char*>(sty) : ""});
      font->charsets_.push_back(FcCharSetCopy(cs));
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  font->exact_ = !font->faces_.empty() && Lower(font->faces_.front().family) == Lower(family);
  if (font->faces_.empty())
    Log::Error("Font: no font file found for " + family);
  else if (!font->exact_)
    Log::Warning("Font: " + family + " is not installed; using " + font->faces_.front().family);
  cache[key] = font;
  return font;
}

}  // namespace eng
