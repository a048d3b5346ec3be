// Text measuring for layout: one process-wide measuring layout (fonts opened once, no glyph atlas).
#include "platform/ui/TextMetrics.h"

#include <cmath>
#include <unordered_map>

#include "platform/engine/Transform.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng::ui {

// Measures in screen pixels and converts back: font size and wrapping width are multiplied by the
// object's vertical scale, and the arranged block is divided by it. The fonts, layout and result
// cache are shared by all calls, so a repeated request skips the arranging. Empty text or a
// missing rectangle gives zero size.
Vector2 PreferredTextSize(const Text& t) {
  static FontLibrary fonts;
  static TextLayout layout(fonts);
  const RectTransform* rt = t.rectTransform();
  if (!rt || t.text.empty()) return {0, 0};
  Vector3 s = t.transform().lossyScale();
  // A scale near zero falls back to 1, since the result is divided by it; the sign of a flipped
  // object is dropped.
  float scale = std::fabs(s.y) > 1e-6f ? std::fabs(s.y) : 1.0f;
  FontPtr font = t.font ? t.font : Font::Get(t.fontName.empty() ? Font::kDefaultFamily : t.fontName);
  TextStyle style;
  style.font = font.get();
  style.pixelSize = static_cast<float>(t.fontSize) * scale;
  style.wrap = true;
  style.lineSpacing = t.lineSpacing;
  const float width = rt->rect().width * scale;
  // The layout pass asks every frame; the answer changes only with the text or its room.
  static std::unordered_map<std::string, Vector2> cache;
  std::string key = t.text;
  const float nums[] = {style.pixelSize, width, style.lineSpacing, t.supportRichText ? 1.0f : 0.0f};
  key.append(reinterpret_cast<const char*>(nums), sizeof(nums));
  const void* fontId = font.get();
  key.append(reinterpret_cast<const char*>(&fontId), sizeof(fontId));
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Changing texts or widths keep adding entries, so the whole cache is dropped once it exceeds
  // 256.
  if (cache.size() > 256) cache.clear();
  const std::string text = t.supportRichText ? StripRichText(t.text) : t.text;
  TextBlock b = layout.Arrange(text, style, {width, 1e9f});
  return cache[key] = Vector2{b.width / scale, b.height / scale};
}

}  // namespace eng::ui
