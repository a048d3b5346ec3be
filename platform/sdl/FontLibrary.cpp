// Font lookup and loading. A character no face of the chain has is asked of fontconfig once;
// the face found joins the chain.
#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "platform/log/Log.h"

namespace eng {
namespace {
// Turns a family, character and pixel size into a face ready for shaping and drawing. Chains, the
// fallback memo and the sized-face keys all hold indices into files_, which only grows, so an
// index stays good for the library's life. FaceFor walks the family's chain by coverage, asks
// fontconfig on a miss, and lets Sized open the file at the wanted size. Without FreeType no file
// opens, so every chain stays empty and lookups return null.
constexpr const char* kDefaultFamily = "Noto Sans";
}

FontLibrary::FontLibrary() {
  if (FT_Init_FreeType(&ft_) != 0) {
    ft_ = nullptr;
    Log::Error("FreeType could not start; text will not be drawn");
  }
}

// Faces go before the library, because FT_Done_FreeType destroys any face still open in it. The
// HarfBuzz font holds a reference of its own on its face, so both releases are needed.
FontLibrary::~FontLibrary() {
  for (auto& [key, s] : sized_) {
    if (s->hb) hb_font_destroy(s->hb);
    if (s->face) FT_Done_Face(s->face);
  }
  for (auto& f : files_)
    if (f.probe) FT_Done_Face(f.probe);
  if (ft_) FT_Done_FreeType(ft_);
}

// Families that resolve to the same file and index share one entry and one probe.
int FontLibrary::OpenFile(const std::string& path, int index) {
  for (size_t i = 0; i < files_.size(); ++i)
    if (files_[i].path == path && files_[i].index == index) return static_cast<int>(i);
  FT_Face probe = nullptr;
  if (!ft_ || FT_New_Face(ft_, path.c_str(), index, &probe) != 0) {
    Log::Error("Font file cannot be opened: " + path);
    return -1;
  }
  files_.push_back({path, index, probe});
  return static_cast<int>(files_.size()) - 1;
}

// Codepoint 0 asks for the family alone; any other value also asks for a font with that character.
int FontLibrary::MatchFamily(const std::string& family, uint32_t codepoint) {
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  if (codepoint) {
    FcCharSet* cs = FcCharSetCreate();
    FcCharSetAddChar(cs, codepoint);
    FcPatternAddCharSet(pat, FC_CHARSET, cs);
    FcCharSetDestroy(cs);
  }
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  FcPatternDestroy(pat);
  int file = -1;
  FcChar8* path = nullptr;
  int index = 0;
  if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The path belongs to the match, so it is copied into files_ before the match is destroyed.
    file = OpenFile(reinterpret_cast<const char*>(path), index);
  }
  if (match) FcPatternDestroy(match);
  // Fontconfig answers with its nearest font even when that lacks the character, so coverage is
  // checked on the face itself.
  if (file >= 0 && codepoint && !Covers(file, codepoint)) return -1;
  return file;
}

// An empty chain is stored too, so a family that found nothing is not looked up again. The
// reference survives later inserts, as map nodes do not move.
std::vector<int>& FontLibrary::Chain(const std::string& family) {
  auto it = chains_.find(family);
  if (it != chains_.end()) return it->second;
  std::vector<int> chain;
  int f = MatchFamily(family.empty() ? kDefaultFamily : family, 0);
  if (f < 0 && !family.empty()) f = MatchFamily(kDefaultFamily, 0);
  if (f >= 0) chain.push_back(f);
  return chains_.emplace(family, std::move(chain)).first->second;
}

bool FontLibrary::Covers(int file, uint32_t codepoint) const {
  return FT_Get_Char_Index(files_[static_cast<size_t>(file)].probe, codepoint) != 0;
}

// The pixel size is state of the FT_Face, so one file at 12 and 24 pixels gets two faces and two
// ids. A failed open is not stored.
SizedFace* FontLibrary::Sized(int file, int px) {
  auto key = std::make_pair(file, px);
  auto it = sized_.find(key);
  if (it != sized_.end()) return it->second.get();
  auto s = std::make_unique<SizedFace>();
  const FontFile& ff = files_[static_cast<size_t>(file)];
  if (FT_New_Face(ft_, ff.path.c_str(), ff.index, &s->face) != 0) return nullptr;
  FT_Set_Pixel_Sizes(s->face, 0, static_cast<FT_UInt>(px));
  // HarfBuzz takes its scale from the face's current size, so the size is set first.
  s->hb = hb_ft_font_create_referenced(s->face);
  hb_ft_font_set_load_flags(s->hb, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
  // Metrics are in 1/64 pixel: 1216 becomes 19.
  s->ascender = static_cast<float>(s->face->size->metrics.ascender) / 64.0f;
  s->descender = static_cast<float>(s->face->size->metrics.descender) / 64.0f;
  s->lineHeight = static_cast<float>(s->face->size->metrics.height) / 64.0f;
  s->id = static_cast<int>(faceIds_.size());
  faceIds_.push_back(key);
  SizedFace* raw = s.get();
  sized_.emplace(key, std::move(s));
  return raw;
}

SizedFace* FontLibrary::PrimaryFace(const std::string& family, int px) {
  auto& chain = Chain(family);
  return chain.empty() ? nullptr : Sized(chain.front(), px);
}

SizedFace* FontLibrary::FaceFor(const std::string& family, uint32_t cp, int px) {
  auto& chain = Chain(family);
  if (chain.empty()) return nullptr;
  for (int f : chain)
    if (Covers(f, cp)) return Sized(f, px);
  // Once a fallback joins the chain, the rest of its script is found above without a query.
  auto memoKey = std::make_pair(family, cp);
  auto m = fallbackMemo_.find(memoKey);
  // A -1 is remembered as well, which spares a query each time an uncovered character is drawn.
  int f = m != fallbackMemo_.end() ? m->second : (fallbackMemo_[memoKey] = MatchFamily(family.empty() ? kDefaultFamily : family, cp));
  if (f >= 0) {
    chain.push_back(f);
    return Sized(f, px);
  }
  return Sized(chain.front(), px);
}

std::string FontLibrary::FileOf(int faceId) const {
  if (faceId < 0 || faceId >= static_cast<int>(faceIds_.size())) return "";
  return files_[static_cast<size_t>(faceIds_[static_cast<size_t>(faceId)].first)].path;
}

}  // namespace eng
