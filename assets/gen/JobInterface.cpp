// Sheet "Interface": every control's art. Round buttons "Btn_<Name>" (128 x 128, glyph from
// svg/icons/<Name>.svg or text), bare glyphs "Icon_<Name>" (96 x 96, white, for tinting or for
// other bases), and the plain parts: pills, panels, list items, slider parts, swatches, the
// loading ring and the logo. The list of names is in assets/README.md.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Draw.h"
#include "Faces.h"
#include "Jobs.h"
#include "Scenery.h"
#include "Sheet.h"
#include "Svg.h"
#include "Widgets.h"

namespace art {
namespace {

// Draws the art of the interface controls and packs it into one sheet. JobInterface gathers named
// pictures in a list, from the icon buttons to the logo, using local helpers that each draw on
// their own Canvas and return a picture. The list is then sorted by height and handed to
// WritePackedSheet, so the order in which pictures are added matters only between those of equal
// height.
constexpr uint32_t kMint = 0x4FC3A1, kCoral = 0xFF8A7A, kLavender = 0xA48BE0, kSky = 0x5DB5E8, kPink = 0xF27BA6,
                   kSun = 0xF6B93B, kCream = 0xFFF7EC;

// name is both the SVG's file name and the ending of the sprite names, so it must match a file in
// svg/icons.
struct ButtonDef {
  const char* name;
  uint32_t colour;
};

// Each entry yields two sprites: a coloured Btn_ button and a bare Icon_ glyph, which does not use
// the colour.
const ButtonDef kIconButtons[] = {
    {"Play", kMint},        {"Gallery", kSky},      {"Options", kLavender}, {"SoundOn", kSun},
    {"SoundOff", kSun},     {"Languages", kSky},    {"Rate", kSun},         {"Privacy", kLavender},
    {"Home", kCoral},       {"Next", kMint},        {"Back", kCoral},       {"Undo", kSky},
    {"Save", kMint},        {"Share", kSky},        {"Close", kCoral},      {"Load", kMint},
    {"Delete", kCoral},     {"Brush", kPink},       {"Pattern", kPink},     {"Sticker", kPink},
    {"Face", kPink},        {"Background", kPink},  {"MirrorLR", kLavender}, {"MirrorUD", kLavender},
    {"StencilFill", kLavender}, {"Dye", kPink},     {"Yes", kMint},         {"No", kCoral},
    {"Tilt", kSky},         {"Plus", kMint},        {"Redo", kSky},         {"FreePaint", kPink},
    {"SizeSmall", kPink},   {"SizeMedium", kPink},  {"SizeLarge", kPink},
};

// Paints three layers: a faint shadow, the border shape and the fill. The shadow sits 4 lower than
// the border shape, so it shows as a strip along the bottom.
Image PanelPicture(int w, int h, double r, uint32_t fill, uint32_t border) {
  Canvas c(w, h);
  cairo_t* cr = c.cr();
  Hex(cr, 0x5A3550, 0.12);
  RoundedRect(cr, 4, 8, w - 8, h - 10, r);
  cairo_fill(cr);
  Hex(cr, border);
  RoundedRect(cr, 4, 4, w - 8, h - 10, r);
  cairo_fill(cr);
  Hex(cr, fill);
  // The fill is inset by 6 on all four sides, leaving a border of even width. Taking the same 6
  // off the radius keeps the corners concentric, for example 48 outside and 42 inside.
  RoundedRect(cr, 10, 10, w - 20, h - 22, r - 6);
  cairo_fill(cr);
  return c.ToImage();
}

Image LoadingRing() {
  Canvas c(128, 128);
  cairo_t* cr = c.cr();
  // twelve dots fading round the circle; turning the sprite animates it
  for (int i = 0; i < 12; ++i) {
    // Starts at the top and goes clockwise in steps of 30 degrees.
    double a = -kPi / 2 + i * kPi / 6;
    // Opacity grows from 0.15 to 1 and the radius from 5 to 10. The largest dot reaches 44 + 10 =
    // 54 from the centre, inside the 64 available, so it stays whole at any angle.
    Hex(cr, kPink, 0.15 + 0.85 * i / 11.0);
    CirclePath(cr, 64 + std::cos(a) * 44, 64 + std::sin(a) * 44, 5 + 5.0 * i / 11);
    cairo_fill(cr);
  }
  return c.ToImage();
}

// fontFamily is pasted into the SVG as it stands, so it must be valid inside a quoted attribute.
Image Logo(const std::string& fontFamily) {
  Canvas c(512, 320);
  Image tex;
  {
    // The inner block frees this large canvas as soon as its picture has been copied to tex.
    Canvas t(1024, 1024);
    Hex(t.cr(), 0xF7A8C4);
    cairo_paint(t.cr());
    for (int band = 0; band < 3; ++band) {
      uint32_t cols[] = {0xFFFFFF, 0xFFD84D, 0x8FDCC0};
      Hex(t.cr(), cols[band]);
      for (int k = 0; k < 8; ++k) {
        // Eight stars 128 apart fill the 1024 width. The rows lie at y = 230, 480 and 730, each
        // shifted 32 to the right of the one before, so the stars are staggered.
        double x = k * 128 + 64 + band * 32, y = 230 + band * 250;
        StarPath(t.cr(), x, y, 52, 22, 5);
        cairo_fill(t.cr());
      }
    }
    tex = t.ToImage();
  }
  Image face = FacePicture(0);
  DrawTexturedEgg(c, tex, &face, 96, 150, 136, 184);
  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 512 320\">"
      "<g font-family=\"" + fontFamily + "\" font-weight=\"bold\" text-anchor=\"middle\" paint-order=\"stroke\" "
      "stroke=\"#FFFFFF\" stroke-width=\"12\" stroke-linejoin=\"round\">"
      "<text x=\"344\" y=\"150\" font-size=\"86\" fill=\"#E2588B\">Egg</text>"
      "<text x=\"344\" y=\"236\" font-size=\"72\" fill=\"#7B5CC4\">Studio</text></g></svg>";
  // The text is drawn after the egg and so lies over it where they meet. The viewBox has the same
  // size as the canvas.
  DrawSvgText(c, svg, 0, 0, 512, 320);
  return c.ToImage();
}

Image Swatch(bool glitter) {
  Canvas c(96, 96);
  cairo_t* cr = c.cr();
  if (!glitter) {
    Hex(cr, 0xFFFFFF);
    CirclePath(cr, 48, 48, 40);
    cairo_fill(cr);
    return c.ToImage();
  }
  // The fixed seed gives the same sparkles on every run. Adding or reordering Uniform calls below
  // would change the whole picture.
  Rng rng(5);
  for (int i = 0; i < 26; ++i) {
    // An even spread of distances crowds the stars towards the middle. The farthest point is 32 +
    // 9 = 41 from the centre, within the 48 of the canvas.
    double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0, 32), r = rng.Uniform(3, 9);
    Hex(cr, 0xFFFFFF, rng.Uniform(0.6, 1));
    StarPath(cr, 48 + std::cos(a) * d, 48 + std::sin(a) * d, r, r * 0.35, 4);
    cairo_fill(cr);
  }
  return c.ToImage();
}

Image Ring(int size, double width, uint32_t colour) {
  Canvas c(size, size);
  cairo_t* cr = c.cr();
  Hex(cr, colour);
  cairo_set_line_width(cr, width);
  // The stroke straddles its radius, so half the width and a further unit are taken off. For size
  // 112 and width 8 the radius is 51 and the ring covers 47 to 55, one short of the edge.
  cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - width / 2 - 1, 0, 2 * kPi);
  cairo_stroke(cr);
  return c.ToImage();
}

}  // namespace

void JobInterface(const JobContext& ctx) {
  std::vector<SheetSprite> sprites;
  for (const ButtonDef& b : kIconButtons) {
    // The file is read once and rendered twice, at 128 for the button and at 96 for the bare icon.
    std::string svg = ReadFile(ctx.assets + "/svg/icons/" + b.name + ".svg");
    Image glyph = GlyphFromSvg(svg, 128);
    sprites.push_back({std::string("Btn_") + b.name, RoundButton(b.colour, &glyph)});
    sprites.push_back({std::string("Icon_") + b.name, GlyphFromSvg(svg, 96)});
  }
  for (int s : {1, 2}) {
    Image glyph = TextGlyph("x" + std::to_string(s), 128, 60);
    sprites.push_back({"Btn_ScaleX" + std::to_string(s), RoundButton(kLavender, &glyph)});
  }
  for (int n = 1; n <= 8; ++n) {
    Image glyph = TextGlyph(std::to_string(n), 128, 76);
    sprites.push_back({"Btn_Band" + std::to_string(n), RoundButton(kSky, &glyph)});
  }
  sprites.push_back({"Button_Round", RoundButton(kPink, nullptr)});
  sprites.push_back({"Button_Pill_Pink", Pill(320, 112, kPink)});
  sprites.push_back({"Button_Pill_Mint", Pill(320, 112, kMint)});
  sprites.push_back({"Button_Pill_Sky", Pill(320, 112, kSky)});
  sprites.push_back({"Panel", PanelPicture(512, 512, 48, kCream, 0xF2C9D6)});
  sprites.push_back({"Panel_Header", PanelPicture(512, 128, 40, kPink, 0xE0608F)});
  sprites.push_back({"ListItem", PanelPicture(160, 160, 28, 0xFFFFFF, 0xF0DCE4)});
  sprites.push_back({"ListItem_Selected", PanelPicture(160, 160, 28, 0xFFFFFF, kPink)});
  {
    Canvas t(320, 36);
    Hex(t.cr(), 0xEBD9E2);
    RoundedRect(t.cr(), 2, 6, 316, 24, 12);
    cairo_fill(t.cr());
    sprites.push_back({"Slider_Track", t.ToImage()});
    Canvas f(320, 36);
    // The gradient covers y 6 to 30, the exact height of the bar. The bar has the same rectangle
    // and radius as the track, so the two line up when laid over each other.
    VerticalGradient(f.cr(), 6, 30, 0xF79BBE, 0xE96A98);
    RoundedRect(f.cr(), 2, 6, 316, 24, 12);
    cairo_fill(f.cr());
    sprites.push_back({"Slider_Fill", f.ToImage()});
    Canvas h(72, 72);
    // The shadow disc lies 3 below the pink one and shows as a crescent underneath. The white disc
    // is 1 above centre, so the pink rim is 7 wide at the top and 9 at the bottom.
    Hex(h.cr(), 0x5A3550, 0.18);
    CirclePath(h.cr(), 36, 39, 30);
    cairo_fill(h.cr());
    Hex(h.cr(), kPink);
    CirclePath(h.cr(), 36, 36, 30);
    cairo_fill(h.cr());
    Hex(h.cr(), 0xFFFFFF);
    CirclePath(h.cr(), 36, 35, 22);
    cairo_fill(h.cr());
    sprites.push_back({"Slider_Handle", h.ToImage()});
    Canvas d(40, 40);
    Hex(d.cr(), 0xFFFFFF);
    CirclePath(d.cr(), 20, 20, 16);
    cairo_fill(d.cr());
    sprites.push_back({"Slider_Step", d.ToImage()});
  }
  sprites.push_back({"Swatch", Swatch(false)});
  sprites.push_back({"Swatch_Glitter", Swatch(true)});
  sprites.push_back({"Swatch_Ring", Ring(112, 8, 0xFFFFFF)});
  sprites.push_back({"Loading", LoadingRing()});
  sprites.push_back({"White", Image(16, 16, Rgba{255, 255, 255, 255})});
  sprites.push_back({"Logo", Logo("Noto Sans")});
  // tall pictures first keeps the shelves full
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SheetSprite& a, const SheetSprite& b) { return a.image.h > b.image.h; });
  // The sort above is stable, so pictures of equal height keep the order they were added in and
  // the packer gets the same list on every run.
  WritePackedSheet(ctx.out + "/Texture", "Interface", sprites, 2048);
}

}  // namespace art
