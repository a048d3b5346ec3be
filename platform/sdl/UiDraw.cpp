// Interface adapter: draw commands to renderer images and texts.
#include "platform/sdl/UiDraw.h"

#include "platform/scene3d/Camera.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/text/Font.h"
#include "platform/text/RichText.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"

namespace eng {
namespace {
// A camera canvas is drawn by its camera only: with that camera switched off the canvas is not
// drawn at all (the share capture photographs the egg without the interface this way). A camera
// canvas without a camera, and an overlay canvas, are drawn over everything.
bool BelongsTo(const DrawCommand& c, const Camera* camera) {
  const Component* bound = c.cameraCanvas && c.canvas ? c.canvas->worldCamera.get() : nullptr;
  if (bound && !bound->isActiveAndEnabled()) return false;
  if (!camera) return bound == nullptr;
  return bound == camera;
}
}  // namespace

void DrawInterface(GlRenderer& r, const DrawList& list, const Camera* camera) {
  for (const DrawCommand& c : list.commands) {
    if (!BelongsTo(c, camera)) continue;
    if (c.kind == DrawCommand::Kind::Image) {
      UiImage img;
      img.corners = c.corners;
      img.color = c.color;
      img.clipped = c.clipped;
      img.clip = c.clip;
      if (c.sprite && c.sprite->texture && c.sprite->texture->IsAlive() && c.sprite->texture->width() > 0) {
        Texture2D& t = *c.sprite->texture;
        img.texture = &t;
        float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
        img.uv = {c.sprite->rect.x / tw, c.sprite->rect.y / th, c.sprite->rect.width / tw, c.sprite->rect.height / th};
      }
      r.DrawImage(img);
    } else {
      UiText t;
      t.text = c.richText ? StripRichText(c.text) : c.text;
      t.font = c.font ? c.font : (c.fontName.empty() ? Font::Default() : Font::Get(c.fontName));
      t.pixelSize = c.fontSize;
      t.align = AnchorFractions(c.alignment);
      t.rect = c.rect;
      t.color = c.color;
      t.lineSpacing = c.lineSpacing;
      t.bestFit = c.bestFit;
      t.minPixelSize = c.minFontSize;
      t.clipped = c.clipped;
      t.clip = c.clip;
      r.DrawText(t);
    }
  }
}

}  // namespace eng
