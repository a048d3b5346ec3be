// Id rules of the catalogue records: the number after a fixed-length prefix names the sprite's
// place in its 8-column sheet.
#include "catalogue/Records.h"

#include <cctype>
#include <limits>
#include <stdexcept>

namespace {

// The tail of id after prefixLength characters as a decimal integer, as the invariant number
// reader takes it: surrounding blanks and one sign allowed, nothing else.
int ParseIdNumber(const std::string& id, size_t prefixLength) {
  if (id.size() <= prefixLength) throw std::invalid_argument("id too short for its prefix: \"" + id + "\"");
  size_t i = prefixLength, end = id.size();
  while (i < end && std::isspace(static_cast<unsigned char>(id[i]))) ++i;
  while (end > i && std::isspace(static_cast<unsigned char>(id[end - 1]))) --end;
  bool negative = false;
  if (i < end && (id[i] == '+' || id[i] == '-')) negative = id[i++] == '-';
  if (i == end) throw std::invalid_argument("id has no number: \"" + id + "\"");
  long long v = 0;
  for (; i < end; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(id[i])))
      throw std::invalid_argument("id number is not decimal: \"" + id + "\"");
    v = v * 10 + (id[i] - '0');
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
      throw std::invalid_argument("id number out of range: \"" + id + "\"");
  }
  v = negative ? -v : v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
    throw std::invalid_argument("id number out of range: \"" + id + "\"");
  return static_cast<int>(v);
}

// The sprite's column and row in its 8-column sheet, from the id's number.
void SheetCell(int n, int& column, int& row) {
  column = n % 8;
  row = n / 8;
}

}  // namespace

void PaternItem::IdPatern(const std::string& id) {
  idPatern = id;
  SheetCell(ParseIdNumber(id, 8), texOffsetX, texOffsetY);
}

void PaternItem::SetItemNoColor(const PaternItem& obj) {
  idPatern = obj.idPatern;
  materialTextura = obj.materialTextura;
  texOffsetX = obj.texOffsetX;
  texOffsetY = obj.texOffsetY;
}

void StickerItem::IdSticker(const std::string& id) {
  idSticker = id;
  SheetCell(ParseIdNumber(id, 8), texOffsetX, texOffsetY);
}

void StickerItem::SetItemNoColor(const StickerItem& obj) {
  idSticker = obj.idSticker;
  materialTextura = obj.materialTextura;
  texOffsetX = obj.texOffsetX;
  texOffsetY = obj.texOffsetY;
}

void EmoticonItem::IdEmoticon(const std::string& id) {
  idEmoticon = id;
  try {
    SheetCell(ParseIdNumber(id, 9), texOffsetX, texOffsetY);
  } catch (const std::invalid_argument&) {
    ResetToNoFace();
  }
}

void EmoticonItem::CopyFrom(const EmoticonItem& original) {
  materialTextura = original.materialTextura == "null" ? kNoFaceSheet : original.materialTextura;
  IdEmoticon(original.idEmoticon);
}

void EmoticonItem::ResetToNoFace() {
  idEmoticon = kNoFaceId;
  materialTextura = kNoFaceSheet;
  texOffsetX = 0;
  texOffsetY = 0;
}
