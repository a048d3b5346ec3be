// Catalogue records: defaults, the offsets derived from ids, the face fallback and the copy rules.
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalogue/Records.h"

namespace {

// Checks the records as plain values, with no scene or fixture. The id accessors share one name:
// without an argument they read, with one they store the id and work out the sheet offsets from
// its number. Patterns and stickers throw on a bad number, while faces fall back to a fixed entry.
TEST(Records, Defaults) {
  ColorID c;
  EXPECT_EQ(c.idColor, "0");
  EXPECT_FALSE(c.isGlitter);
  EXPECT_EQ(c.color, eng::Color(1, 1, 1, 1));
  ColorID d("Red", eng::Color(1, 0, 0, 0.5f));
  EXPECT_EQ(d.idColor, "Red");
  EXPECT_EQ(d.color, eng::Color(1, 0, 0, 0.5f));
  EXPECT_FALSE(d.isGlitter);

  PaternItem p;
  EXPECT_EQ(p.IdPatern(), "0");
  // This is the four-letter text, not a null pointer, and a face record swaps it for its own empty
  // sheet when copying.
  EXPECT_EQ(p.materialTextura, "null");
  EXPECT_EQ(p.texOffsetX, 0);
  EXPECT_EQ(p.texOffsetY, 0);
  StickerItem s;
  EXPECT_EQ(s.IdSticker(), "0");
  EXPECT_EQ(s.materialTextura, "null");
  EmoticonItem e;
  EXPECT_EQ(e.IdEmoticon(), "Emoticon_1000");
  EXPECT_EQ(e.materialTextura, "EmptyTex");
  EXPECT_EQ(e.texOffsetX, 0);
  EXPECT_EQ(e.texOffsetY, 0);
  EXPECT_EQ(LakItem(7).index, 7);
}

// The number after the underscore splits by eight: 13 gives column 5 and row 1. Division truncates
// toward zero, so -9 gives -1 and -1. Trailing characters as in 1a are refused, and the sticker
// accepts a Pattern prefix. The zeros in failing rows are not compared.
TEST(Records, PatternAndStickerIdsGiveSheetOffsetsOrFail) {
  struct Case { const char* id; bool ok; int x, y; } cases[] = {
      {"Pattern_13", true, 5, 1}, {"Pattern_0", true, 0, 0},   {"Pattern_63", true, 7, 7},
      {"Pattern_8", true, 0, 1},  {"Pattern_-9", true, -1, -1}, {"Pattern_", false, 0, 0},
      {"Pattern", false, 0, 0},   {"Pattern_x", false, 0, 0},   {"Pattern_1a", false, 0, 0},
      {"", false, 0, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.id);
    PaternItem p;
    StickerItem s;
    if (c.ok) {
      p.IdPatern(c.id);
      s.IdSticker(c.id);
      EXPECT_EQ(p.texOffsetX, c.x);
      EXPECT_EQ(p.texOffsetY, c.y);
      EXPECT_EQ(s.texOffsetX, c.x);
      EXPECT_EQ(s.texOffsetY, c.y);
    } else {
      EXPECT_THROW(p.IdPatern(c.id), std::invalid_argument);
      EXPECT_THROW(s.IdSticker(c.id), std::invalid_argument);
    }
    // Checked after the throw as well: whoever catches the exception still holds a record with the
    // bad id.
    EXPECT_EQ(p.IdPatern(), c.id) << "the id is stored before it is parsed";
  }
}

// Parsed as a number, 1000 gives 0 and 125, yet the fallback carries the same id with offsets 0
// and 0, so it restores the defaults rather than parsing that id.
TEST(Records, FaceIdsGiveOffsetsOrFallBackToTheNoFaceEntry) {
  struct Case { const char* id; bool ok; int x, y; } cases[] = {
      {"Emoticon_9", true, 1, 1},  {"Emoticon_1000", true, 0, 125}, {"Emoticon_21", true, 5, 2},
      {"Emoticon_x", false, 0, 0}, {"Emoticon_", false, 0, 0},      {"Emoticon", false, 0, 0},
  };
  for (auto c : cases) {
    SCOPED_TRACE(c.id);
    EmoticonItem e;
    // Set before the id, because a bad id overwrites the sheet; set afterwards, it would hide the
    // fallback.
    e.materialTextura = "Faces";
    e.IdEmoticon(c.id);
    if (c.ok) {
      EXPECT_EQ(e.IdEmoticon(), c.id);
      EXPECT_EQ(e.materialTextura, "Faces") << "a good id keeps the record's own sheet";
      EXPECT_EQ(e.texOffsetX, c.x);
      EXPECT_EQ(e.texOffsetY, c.y);
    } else {
      EXPECT_EQ(e.IdEmoticon(), "Emoticon_1000");
      EXPECT_EQ(e.materialTextura, "EmptyTex");
      EXPECT_EQ(e.texOffsetX, 0);
      EXPECT_EQ(e.texOffsetY, 0);
    }
  }
}

TEST(Records, CopyRules) {
  EmoticonItem src;
  src.materialTextura = "null";
  src.IdEmoticon("Emoticon_12");
  EmoticonItem own;
  own.CopyFrom(src);
  // The copy replaces the "null" sheet name, and 12 splits into column 4 and row 1.
  EXPECT_EQ(own.materialTextura, "EmptyTex");
  EXPECT_EQ(own.IdEmoticon(), "Emoticon_12");
  EXPECT_EQ(own.texOffsetX, 4);
  EXPECT_EQ(own.texOffsetY, 1);
  // Changing the source after the copy shows that the two share no state.
  src.materialTextura = "Faces";
  src.IdEmoticon("Emoticon_3");
  EXPECT_EQ(own.IdEmoticon(), "Emoticon_12") << "the copy is the egg's own";

  PaternItem p;
  p.materialTextura = "Patterns";
  p.IdPatern("Pattern_13");
  PaternItem q;
  q.SetItemNoColor(p);
  EXPECT_EQ(q.IdPatern(), "Pattern_13");
  EXPECT_EQ(q.materialTextura, "Patterns");
  EXPECT_EQ(q.texOffsetX, 5);
  EXPECT_EQ(q.texOffsetY, 1);
  StickerItem s;
  s.materialTextura = "Stickers";
  // 10 is one row of eight plus 2, hence the offsets 2 and 1 expected of the copy.
  s.IdSticker("Sticker_10");
  StickerItem t;
  t.SetItemNoColor(s);
  EXPECT_EQ(t.IdSticker(), "Sticker_10");
  EXPECT_EQ(t.materialTextura, "Stickers");
  EXPECT_EQ(t.texOffsetX, 2);
  EXPECT_EQ(t.texOffsetY, 1);
}

}  // namespace
