// Where a Font's faces come from: each build supplies ResolveFontChain, through fontconfig on the
// desktop (FontconfigChain.cpp) or from the fonts bundled with the web page (platform/web).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/text/Font.h"

namespace eng {

// The characters one face of a chain draws.
class FaceCoverage {
 public:
  virtual ~FaceCoverage() = default;
  virtual bool Has(char32_t character) const = 0;
};

struct FontChain {
  std::vector<FontFace> faces;  // the best match first, then fallbacks
  std::vector<std::shared_ptr<const FaceCoverage>> coverage;  // one per face
  const char* source = "installed";  // how the log names a family the chain had to substitute
};

// The chain for a family and style; empty (errors logged) when no face could be found.
FontChain ResolveFontChain(const std::string& family, FontStyle style);

}  // namespace eng
