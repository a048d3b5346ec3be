// contactsheet <generated resources> <source resources> <out.png>
// One picture of the catalogue as the user meets it: each pattern twice side by side as an open
// band on a dyed strip (a seam would show between the copies), stickers and faces on dyed eggs,
// the colours as dye drops (glitter ones sparkling), and every background.
#include <cairo.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "Draw.h"
#include "Image.h"

namespace {

using namespace art;

// Reads the shop's XML into lists of ids and sheet names, cuts each named sprite from its sheet
// and draws the sections from top to bottom on one canvas. The canvas height is worked out
// beforehand from the row counts, and main then carries a running y that every section but the
// last moves on by its own height. Resources finds the files and keeps loaded sheets for reuse. A
// missing file or sprite throws and ends in main's catch, before the output is written.
struct Sprite {
  int x, y, w, h;
};

struct Sheet {
  Image picture;
  std::map<std::string, Sprite> sprites;
  Image Cut(const std::string& name) const {
    auto it = sprites.find(name);
    if (it == sprites.end()) throw std::runtime_error("no sprite " + name);
    const Sprite& s = it->second;
    Image out(s.w, s.h);
    // Sprite rectangles measure y from the bottom of the sheet while image rows run from the top:
    // in a sheet 1024 high, a sprite at y 0 and 128 high starts at row 896.
    int top = picture.h - (s.y + s.h);
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) out.at(x, y) = picture.at(s.x + x, top + y);
    return out;
  }
};

class Resources {
 public:
  Resources(std::string generated, std::string source) : roots_{std::move(generated), std::move(source)} {}
  // The roots are tried in order, so a generated file wins over a source file of the same path.
  std::string Find(const std::string& path) const {
    for (const std::string& r : roots_)
      if (std::filesystem::exists(r + "/" + path)) return r + "/" + path;
    throw std::runtime_error("missing resource " + path);
  }
  // The reference stays valid while further sheets are loaded, since a std::map does not move its
  // elements when it grows.
  const Sheet& GetSheet(const std::string& name) {
    auto it = sheets_.find(name);
    if (it != sheets_.end()) return it->second;
    Sheet s;
    s.picture = ReadPng(Find("Texture/" + name + ".png"));
    pugi::xml_document doc;
    if (!doc.load_file(Find("Texture/" + name + ".xml").c_str())) throw std::runtime_error("bad sheet " + name);
    for (pugi::xml_node n : doc.child("sheet").children("sprite"))
      s.sprites[n.attribute("name").value()] = {n.attribute("x").as_int(), n.attribute("y").as_int(),
                                                n.attribute("w").as_int(), n.attribute("h").as_int()};
    return sheets_.emplace(name, std::move(s)).first->second;
  }

 private:
  std::vector<std::string> roots_;
  std::map<std::string, Sheet> sheets_;
};

// The sections pick a dye with i % 6, so the number of entries and that 6 must change together.
const uint32_t kDyes[] = {0xF4A6C6, 0x8FDCC0, 0x6EC1EA, 0xF7C948, 0xB9A3E3, 0xFF7F6B};

void Title(cairo_t* cr, double x, double y, const std::string& text) {
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 30);
  Hex(cr, 0x7B4B6E);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

void Label(cairo_t* cr, double cx, double y, const std::string& text) {
  cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 14);
  cairo_text_extents_t e;
  // The measurement uses the font set just above, so it has to follow it. Taking off x_bearing as
  // well centres the visible ink on cx rather than the text's origin.
  cairo_text_extents(cr, text.c_str(), &e);
  Hex(cr, 0x8A7080);
  cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, y);
  cairo_show_text(cr, text.c_str());
}

// A dyed strip with the pattern's open pixels painted white: what one stroke over the stencil
// band leaves on the egg.
Image PatternBand(const Image& pattern, uint32_t dye) {
  Image out(pattern.w * 2, pattern.h);
  Rgba d{uint8_t(dye >> 16), uint8_t(dye >> 8), uint8_t(dye), 255};
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // The modulo starts the second copy right after the first one's last column, which is where
      // a seam would appear.
      double a = pattern.at(x % pattern.w, y).a / 255.0;
      // Moves a channel towards white by the pattern's alpha: 244 at alpha 51 (a = 0.2) becomes
      // 244 + 11 * 0.2 = 246.2, so 246.
      auto mix = [a](uint8_t c) { return uint8_t(std::lround(c + (255 - c) * a)); };
      out.at(x, y) = {mix(d.r), mix(d.g), mix(d.b), 255};
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: contactsheet <generated resources> <source resources> <out.png>\n");
    return 2;
  }
  try {
    Resources res(argv[1], argv[2]);
    pugi::xml_document shop;
    if (!shop.load_file(res.Find("XML/Shop.xml").c_str())) throw std::runtime_error("bad XML/Shop");
    // The nodes are handles into shop, so the document has to outlive this map.
    std::map<std::string, pugi::xml_node> cats;
    for (pugi::xml_node c : shop.first_child().children("category")) cats[c.attribute("name").value()] = c;
    auto entries = [&](const char* cat, const char* entry) {
      std::vector<std::pair<std::string, std::string>> out;
      // A category the shop lacks gives an empty node here, which has no children, so its section
      // is drawn with a title and no entries.
      for (pugi::xml_node e : cats[cat].children(entry))
        out.push_back({e.attribute("id").value(), e.attribute("materialTextura").value()});
      return out;
    };
    auto patterns = entries("Pattern", "Pattern");
    auto stickers = entries("Sticker", "Sticker");
    auto faces = entries("Emoticon", "Emoticon");

    const int W = 1640, margin = 40;
    // Adding one less than the column count rounds the division up: 13 patterns give 18 / 6 = 3
    // rows.
    const int patternRows = int(patterns.size() + 5) / 6, stickerRows = int(stickers.size() + 9) / 10,
              faceRows = int(faces.size() + 8) / 9;
    const int colourRows = int(std::distance(cats["BrushColor"].children("COLOR").begin(), cats["BrushColor"].children("COLOR").end()) + 11) / 12;
    // Each 70 is the 40 gap after a section plus the 30 under the next title, and the row heights
    // repeat those used in the loops below; a change in one place needs the other. The last 340
    // holds a 300 high background and its name at 320.
    const int H = margin + 30 + patternRows * 160 + 70 + stickerRows * 150 + 70 + faceRows * 200 + 70 + colourRows * 110 + 70 + 340;
    Canvas canvas(W, H);
    cairo_t* cr = canvas.cr();
    VerticalGradient(cr, 0, H, 0xFFFBF5, 0xFDF0F4);
    cairo_paint(cr);

    double y = margin;
    Title(cr, margin, y + 10, "Patterns (two copies side by side: no seam between them)");
    y += 30;
    for (size_t i = 0; i < patterns.size(); ++i) {
      const auto& [id, sheet] = patterns[i];
      // The remainder gives the column and the whole division the row: pattern 7 goes to column 1
      // of row 1. The sixth column starts at 40 + 5 * 262 = 1350, so a band 256 wide ends at 1606,
      // inside the 1640.
      double x = margin + (i % 6) * 262, top = y + (i / 6) * 160;
      Image band = PatternBand(res.GetSheet(sheet).Cut(id), kDyes[i % 6]);
      canvas.Draw(band, x, top);
      // Each pattern also needs a sprite named "Thumb" plus its id in the same sheet; Cut throws
      // without it.
      canvas.Draw(res.GetSheet(sheet).Cut("Thumb" + id), x + 256 - 40, top + 88, 0.3, 0.3);
      Label(cr, x + 128, top + 146, id);
    }
    y += patternRows * 160 + 40;

    Title(cr, margin, y + 10, "Stickers");
    y += 30;
    for (size_t i = 0; i < stickers.size(); ++i) {
      const auto& [id, sheet] = stickers[i];
      double x = margin + (i % 10) * 156, top = y + (i / 10) * 150;
      Hex(cr, kDyes[i % 6], 0.55);
      RoundedRect(cr, x, top, 140, 128, 20);
      cairo_fill(cr);
      canvas.Draw(res.GetSheet(sheet).Cut(id), x + 6, top);
      Label(cr, x + 70, top + 144, id);
    }
    y += stickerRows * 150 + 40;

    Title(cr, margin, y + 10, "Faces (on dyed eggs)");
    y += 30;
    for (size_t i = 0; i < faces.size(); ++i) {
      const auto& [id, sheet] = faces[i];
      double x = margin + (i % 9) * 172, top = y + (i / 9) * 200;
      Hex(cr, kDyes[i % 6]);
      EggPath(cr, x + 80, top + 86, 140, 176);
      cairo_fill(cr);
      Image face = res.GetSheet(sheet).Cut(id);
      // Brings every face to a width of 150 with its proportions kept; half the scaled size is
      // then taken off to centre it. A face 300 wide gets 0.5 and starts 75 left of the egg's
      // middle.
      double s = 150.0 / face.w;
      canvas.Draw(face, x + 80 - face.w * s / 2, top + 92 - face.h * s / 2, s, s);
      // Drawn after the face, so the shading falls on the face as well as on the shell.
      EggShading(cr, x + 80, top + 86, 140, 176);
      Label(cr, x + 80, top + 190, id);
    }
    y += faceRows * 200 + 40;

    Title(cr, margin, y + 10, "Colours (glitter ones sparkle)");
    y += 30;
    int ci = 0;
    for (pugi::xml_node c : cats["BrushColor"].children("COLOR")) {
      double x = margin + 50 + (ci % 12) * 130, top = y + (ci / 12) * 110 + 45;
      // The shop gives channels from 0 to 255, cairo takes them from 0 to 1.
      double r = c.attribute("red").as_double() / 255, g = c.attribute("green").as_double() / 255,
             b = c.attribute("blue").as_double() / 255;
      // The shadow has the drop's own radius but sits 4 lower, so only a thin crescent shows once
      // the drop covers it.
      Hex(cr, 0x5A3550, 0.15);
      CirclePath(cr, x, top + 4, 38);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, r, g, b);
      CirclePath(cr, x, top, 38);
      // Keeps the circle as the current path, which the outline's cairo_stroke below still needs.
      cairo_fill_preserve(cr);
      Hex(cr, 0x5A3550, 0.12);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      Hex(cr, 0xFFFFFF, 0.35);
      EllipsePath(cr, x - 12, top - 16, 14, 8, -0.5);
      cairo_fill(cr);
      if (std::string(c.attribute("type").value()) == "glitter") {
        // A new generator for each drop makes its stars depend on its place in the list, not on
        // how many glitter drops came before.
        Rng rng(ci + 1);
        for (int k = 0; k < 14; ++k) {
          // The draws happen in the order written, so swapping them would change the picture. Star
          // centres stay within 30 of the middle, inside the radius of 38.
          double a = rng.Uniform(0, 2 * kPi), d = rng.Uniform(0, 30), s = rng.Uniform(2, 6);
          Hex(cr, 0xFFFFFF, rng.Uniform(0.6, 1));
          StarPath(cr, x + std::cos(a) * d, top + std::sin(a) * d, s, s * 0.35, 4);
          cairo_fill(cr);
        }
      }
      Label(cr, x, top + 58, std::string("#") + c.attribute("id").value());
      ++ci;
    }
    // After the loop ci is the number of colours, so this comes to the same rows as colourRows.
    y += ((ci + 11) / 12) * 110 + 40;

    Title(cr, margin, y + 10, "Backgrounds");
    y += 30;
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::string(argv[1]) + "/Texture/Backgrounds"))
      names.push_back(e.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the layout the same from run to run.
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i) {
      Image bg = ReadPng(res.Find("Texture/Backgrounds/" + names[i] + ".png"));
      // Scales to a height of 300. The x comes from this picture's own width, so the spacing is
      // even when the backgrounds share one shape: 540 x 960 gives 168.75 wide, one every 190.75.
      double s = 300.0 / bg.h, x = margin + i * (bg.w * s + 22);
      canvas.Draw(bg, x, y, s, s);
      Label(cr, x + bg.w * s / 2, y + 320, names[i]);
    }
    WritePng(argv[3], canvas.ToImage(), true);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "contactsheet: %s\n", e.what());
    return 1;
  }
  return 0;
}
