// Backgrounds: "Texture/Backgrounds/<Name>" 540 x 960 opaque PNG each, and the sheet
// "BackgroundButtons" with one 160 x 160 rounded thumbnail per background, named like it (the
// background buttons' object names are these names).
#include "Draw.h"
#include "Jobs.h"
#include "Scenery.h"
#include "Sheet.h"

namespace art {

void JobBackgrounds(const JobContext& ctx) {
  std::vector<SheetSprite> buttons;
  for (int i = 0; i < BackgroundCount(); ++i) {
    Image bg = BackgroundPicture(i, 540, 960);
    WritePng(ctx.out + "/Texture/Backgrounds/" + BackgroundName(i) + ".png", bg, true);
    Canvas c(160, 160);
    cairo_t* cr = c.cr();
    RoundedRect(cr, 4, 4, 152, 152, 28);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    c.Draw(bg, 4, -40, 152.0 / 540, 152.0 / 540);
    cairo_restore(cr);
    Hex(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    buttons.push_back({BackgroundName(i), c.ToImage()});
  }
  WritePackedSheet(ctx.out + "/Texture", "BackgroundButtons", buttons, 1024);
}

}  // namespace art
