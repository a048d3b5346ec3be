// The desktop's font chains from fontconfig: FcFontSort gives the match and its fallbacks,
// trimmed to faces that add characters the ones before lack.
#include <fontconfig/fontconfig.h>

#include "platform/log/Log.h"
#include "platform/text/FontChain.h"

namespace eng {
namespace {
// Family and style become a fontconfig pattern, which is completed by substitution and used to
// sort the installed fonts by how well they match. Each sorted font with a file and a character
// set adds one face and one coverage at the same index, until kMaxChain is reached. The chain
// keeps nothing that points into the pattern or the font set, as both are destroyed before it is
// returned.
constexpr size_t kMaxChain = 24;

class FcCoverage : public FaceCoverage {
 public:
  // FcCharSetCopy takes a reference that the destructor gives back; a copied FcCoverage would give
  // it back twice, hence the deleted copies.
  explicit FcCoverage(FcCharSet* set) : set_(FcCharSetCopy(set)) {}
  ~FcCoverage() override { FcCharSetDestroy(set_); }
  FcCoverage(const FcCoverage&) = delete;
  FcCoverage& operator=(const FcCoverage&) = delete;
  bool Has(char32_t ch) const override { return FcCharSetHasChar(set_, static_cast<FcChar32>(ch)); }

 private:
  FcCharSet* set_;
};
}  // namespace

FontChain ResolveFontChain(const std::string& family, FontStyle style) {
  FontChain chain;
  if (!FcInit()) {
    Log::Error("Font: fontconfig could not start");
    return chain;
  }
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (style == FontStyle::Bold || style == FontStyle::BoldItalic) FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_BOLD);
  if (style == FontStyle::Italic || style == FontStyle::BoldItalic) FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ITALIC);
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions must run before FcFontSort, which relies on the aliases and default values
  // they fill in.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &result);
  if (set) {
    for (int i = 0; i < set->nfont && chain.faces.size() < kMaxChain; ++i) {
      FcPattern* f = set->fonts[i];
      FcChar8 *file = nullptr, *fam = nullptr, *sty = nullptr;
      int index = 0;
      FcCharSet* cs = nullptr;
      if (FcPatternGetString(f, FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(f, FC_INDEX, 0, &index);
      FcPatternGetString(f, FC_FAMILY, 0, &fam);
      FcPatternGetString(f, FC_STYLE, 0, &sty);
      // Tested before either push, so a skipped font cannot put faces and coverage out of step.
      if (FcPatternGetCharSet(f, FC_CHARSET, 0, &cs) != FcResultMatch) continue;
      chain.faces.push_back({reinterpret_cast<const char*>(file), index, fam ? reinterpret_cast<const char*>(fam) : "",
                             sty ? reinterpret_cast<const char*>(sty) : ""});
      chain.coverage.push_back(std::make_shared<FcCoverage>(cs));
    }
    FcFontSetDestroy(set);
  }
  FcPatternDestroy(pat);
  return chain;
}

}  // namespace eng
