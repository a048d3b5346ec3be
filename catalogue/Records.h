// The catalogue's record kinds: colours, patterns, stickers and faces, with the sprite-sheet
// offsets derived from their ids. Catalogue records are shared by reference (std::shared_ptr)
// and never changed after loading; the egg keeps a private EmoticonItem and copies into it.
#pragma once
#include <string>

#include "platform/math/Color.h"

// One colour of the catalogue: a brush colour or a dye colour.
class ColorID {
 public:
  ColorID() = default;
  ColorID(std::string id, eng::Color c) : idColor(std::move(id)), color(c) {}

  std::string idColor = "0";
  bool isGlitter = false;
  eng::Color color{1, 1, 1, 1};  // each channel 0..1
};

// A pattern shown through the stencil. The id is an 8-character prefix and a decimal number n;
// the sprite sits at column n % 8, row n / 8 of its sheet "Texture/" + materialTextura.
class PaternItem {
 public:
  PaternItem() = default;

  std::string materialTextura = "null";
  int texOffsetX = 0;
  int texOffsetY = 0;

  const std::string& IdPatern() const { return idPatern; }
  // Stores the id and derives the offsets; throws std::invalid_argument when the id is 8
  // characters or shorter or its tail is not a decimal integer (the id is stored all the same).
  void IdPatern(const std::string& id);
  void SetItemNoColor(const PaternItem& obj);
  // A record never given an id: the pattern list's first entry, "no pattern" (free painting over
  // the whole egg). The catalogue reader gives every record it keeps an id.
  bool IsNoPattern() const { return idPatern == "0"; }

 private:
  std::string idPatern = "0";  // the constructor sets the field itself: offsets stay 0
};

// A sticker laid through the stencil; ids and offsets as PaternItem's.
class StickerItem {
 public:
  StickerItem() = default;

  std::string materialTextura = "null";
  int texOffsetX = 0;
  int texOffsetY = 0;

  const std::string& IdSticker() const { return idSticker; }
  // As PaternItem::IdPatern (8-character prefix; throws std::invalid_argument).
  void IdSticker(const std::string& id);
  void SetItemNoColor(const StickerItem& obj);

 private:
  std::string idSticker = "0";
};

// A face. A fresh record is the no-face entry "Emoticon_1000" in the sheet "EmptyTex"; an id of
// the wrong shape turns the record back into that entry instead of failing.
class EmoticonItem {
 public:
  static constexpr const char* kNoFaceId = "Emoticon_1000";
  static constexpr const char* kNoFaceSheet = "EmptyTex";

  EmoticonItem() = default;

  std::string materialTextura = kNoFaceSheet;
  int texOffsetX = 0;
  int texOffsetY = 0;

  const std::string& IdEmoticon() const { return idEmoticon; }
  // Stores the id; the tail after the 9-character prefix gives the offsets (n % 8, n / 8).
  void IdEmoticon(const std::string& id);
  // Takes original's sheet ("null" becomes "EmptyTex") and then its id through IdEmoticon.
  void CopyFrom(const EmoticonItem& original);

 private:
  void ResetToNoFace();
  std::string idEmoticon = kNoFaceId;
};

// Record kinds no catalogue category produces; kept for the designs that name them.
class LakItem {
 public:
  explicit LakItem(int i) : index(i) {}
  int index;
};

class DataClass {};
