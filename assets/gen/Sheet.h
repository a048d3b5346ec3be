// Sprite sheets: pictures packed into one PNG plus its slicing file
//   <sheet><sprite name="Pattern_1" x="0" y="0" w="128" h="128" px="0.5" py="0.5"/>...</sheet>
// x, y, w, h in pixels with y counted from the BOTTOM of the sheet picture; px, py the pivot (0..1).
#pragma once
#include <string>
#include <vector>

#include "Image.h"

namespace art {

struct SheetSprite {
  std::string name;
  Image image;
  double px = 0.5, py = 0.5;
};

struct SheetLayout {
  // Grid: sprite i goes to the cell given by its slot (column slot % columns, row slot / columns,
  // rows from the top); every cell is cellW x cellH. Slot -1 means "next free".
  int columns = 8;
  int cellW = 128, cellH = 128;
  int padding = 0;  // empty pixels around each cell (keeps filtering from mixing neighbours)
};

struct GridEntry {
  SheetSprite sprite;
  int slot = -1;
};

// Writes <dir>/<name>.png and <dir>/<name>.xml with a grid layout.
void WriteGridSheet(const std::string& dir, const std::string& name, std::vector<GridEntry> entries,
                    const SheetLayout& layout);
// Writes a sheet of pictures of any size, packed on shelves in the given order.
void WritePackedSheet(const std::string& dir, const std::string& name, const std::vector<SheetSprite>& sprites,
                      int sheetWidth, int padding = 2);

void WriteText(const std::string& path, const std::string& text);

}  // namespace art
