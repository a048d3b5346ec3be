// Fonts by family name over the build's chain resolver: one Font per family and style, cached
// for the program's life, with a substitute logged once.
#include "platform/text/Font.h"

#include <algorithm>
#include <cctype>
#include <future>
#include <map>

#include "platform/log/Log.h"
#include "platform/text/FontChain.h"

namespace eng {
namespace {
// Get answers from a cache keyed by family and style. On a miss it takes the chain a Prefetch
// future resolved, or resolves one on the spot, and builds the Font from it. Faces and coverage
// end up in parallel vectors that FaceFor walks in order. The cache and the prefetch table have no
// lock, so only ResolveFontChain runs on helper threads.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

using FontKey = std::pair<std::string, int>;

std::map<FontKey, std::future<FontChain>>& Prefetched() {
  static std::map<FontKey, std::future<FontChain>> table;
  return table;
}
}  // namespace

Font::~Font() = default;

const FontFace* Font::FaceFor(char32_t ch) const {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (coverage_[i]->Has(ch)) return &faces_[i];
  return nullptr;
}

std::shared_ptr<Font> Font::Get(const std::string& family, FontStyle style) {
  static std::map<FontKey, std::shared_ptr<Font>> cache;
  auto key = std::make_pair(family, static_cast<int>(style));
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  std::shared_ptr<Font> font(new Font());
  font->family_ = family;
  font->style_ = style;
  font->name = family;
  FontChain chain;
  if (auto ahead = Prefetched().find(key); ahead != Prefetched().end()) {
    // get() waits for the helper if need be and leaves the future empty, so the entry is erased at
    // once.
    chain = ahead->second.get();
    Prefetched().erase(ahead);
  } else {
    chain = ResolveFontChain(family, style);
  }
  for (size_t i = 0; i < chain.faces.size() && i < chain.coverage.size(); ++i) {
    // A face without coverage is left out of both vectors, so one index keeps serving both.
    if (!chain.coverage[i]) continue;
    font->faces_.push_back(std::move(chain.faces[i]));
    font->coverage_.push_back(std::move(chain.coverage[i]));
  }
  font->exact_ = !font->faces_.empty() && Lower(font->faces_.front().family) == Lower(family);
  if (font->faces_.empty())
    Log::Error("Font: no font file found for " + family);
  else if (!font->exact_)
    Log::Warning("Font: " + family + " is not " + chain.source + "; using " + font->faces_.front().family);
  // A Font without faces is cached too, so its error is logged once and not on every call.
  cache[key] = font;
  return font;
}

void Font::Prefetch(const std::vector<std::string>& families, FontStyle style) {
#ifdef __EMSCRIPTEN__
  // The page has no threads; its fonts are bundled and found at once.
  (void)families;
  (void)style;
#else
  for (const std::string& family : families) {
    FontKey key{family, static_cast<int>(style)};
    if (Prefetched().count(key)) continue;
    // The lambda copies family, as the helper may outlive the caller's vector.
    Prefetched().emplace(key, std::async(std::launch::async, [family, style] { return ResolveFontChain(family, style); }));
  }
#endif
}

}  // namespace eng
