// Grid and shelf packing of sprite sheets; the slicing file is written in sprite order.
#include "Sheet.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

namespace art {
namespace {

// Places sprites on a sheet and writes the picture together with its slicing file. The grid and
// the shelf layout both reduce their input to a list of placements, which one routine turns into
// PNG and XML. A placement points at its sprite instead of copying it, so the sprites must stay in
// place until both files are written.
struct Placed {
  const SheetSprite* sprite;
  int x, y;  // top-left, rows from the top
};

std::string Xml(const std::vector<Placed>& placed, int sheetH) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<sheet>\n";
  std::set<std::string> names;
  for (const Placed& p : placed) {
    if (!names.insert(p.sprite->name).second) throw std::runtime_error("duplicate sprite " + p.sprite->name);
    char buf[512];
    // Rows count from the top in this code and from the bottom in the file: a sprite 128 high at y
    // = 0 on a sheet 256 high gets y = 128.
    std::snprintf(buf, sizeof buf, "  <sprite name=\"%s\" x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\" px=\"%g\" py=\"%g\"/>\n",
                  p.sprite->name.c_str(), p.x, sheetH - (p.y + p.sprite->image.h), p.sprite->image.w,
                  p.sprite->image.h, p.sprite->px, p.sprite->py);
    out += buf;
  }
  return out + "</sheet>\n";
}

void Write(const std::string& dir, const std::string& name, const std::vector<Placed>& placed, int w, int h) {
  Image sheet(w, h);
  for (const Placed& p : placed) {
    // A copy, because BleedEdges changes the picture it is given.
    Image img = p.sprite->image;
    BleedEdges(img);
    Blit(sheet, img, p.x, p.y);
  }
  WritePng(dir + "/" + name + ".png", sheet);
  WriteText(dir + "/" + name + ".xml", Xml(placed, h));
}

}  // namespace

void WriteText(const std::string& path, const std::string& text) {
  EnsureParent(path);
  // The text goes to a side file first and the inner block closes it before the rename, so an
  // error thrown while writing leaves the old file as it was.
  std::string tmp = path + ".part";
  {
    std::ofstream out(tmp, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path);
  }
  std::filesystem::rename(tmp, path);
}

void WriteGridSheet(const std::string& dir, const std::string& name, std::vector<GridEntry> entries,
                    const SheetLayout& layout) {
  // Fixed slots are collected first so that the free ones can step around them: slots -1, 0, -1
  // become 1, 0, 2.
  std::set<int> used;
  for (const GridEntry& e : entries)
    if (e.slot >= 0 && !used.insert(e.slot).second) throw std::runtime_error("two sprites in one cell of " + name);
  int next = 0, maxSlot = 0;
  for (GridEntry& e : entries) {
    if (e.slot < 0) {
      while (used.count(next)) ++next;
      e.slot = next;
      used.insert(next);
    }
    maxSlot = std::max(maxSlot, e.slot);
  }
  int pitchW = layout.cellW + 2 * layout.padding, pitchH = layout.cellH + 2 * layout.padding;
  int rows = maxSlot / layout.columns + 1;
  std::vector<Placed> placed;
  for (const GridEntry& e : entries) {
    const Image& img = e.sprite.image;
    int cx = (e.slot % layout.columns) * pitchW + layout.padding + (layout.cellW - img.w) / 2;
    int cy = (e.slot / layout.columns) * pitchH + layout.padding + (layout.cellH - img.h) / 2;
    placed.push_back({&e.sprite, cx, cy});
  }
  Write(dir, name, placed, layout.columns * pitchW, rows * pitchH);
}

void WritePackedSheet(const std::string& dir, const std::string& name, const std::vector<SheetSprite>& sprites,
                      int sheetWidth, int padding) {
  std::vector<Placed> placed;
  int x = padding, y = padding, shelfH = 0;
  for (const SheetSprite& s : sprites) {
    if (s.image.w + 2 * padding > sheetWidth) throw std::runtime_error("sprite too wide: " + s.name);
    if (x + s.image.w + padding > sheetWidth) {
      x = padding;
      // shelfH already includes one padding, so shelves lie two paddings apart and sprites on a
      // shelf one: with padding 2 and a tallest sprite of 40, y goes from 2 to 46.
      y += shelfH + padding;
      shelfH = 0;
    }
    placed.push_back({&s, x, y});
    x += s.image.w + padding;
    shelfH = std::max(shelfH, s.image.h + padding);
  }
  int h = y + shelfH + padding;
  Write(dir, name, placed, sheetWidth, h);
}

}  // namespace art
