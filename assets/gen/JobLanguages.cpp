// Sheet "Languages": one 240 x 96 badge per language code ("_eng", "_srb", ...), the language's
// name in its own script on a pastel pill; the language buttons show these where a flag would be.
#include "Jobs.h"
#include "Sheet.h"
#include "Widgets.h"

namespace art {
namespace {

struct Language {
  const char* code;
  const char* name;
  const char* fonts;
  uint32_t colour;
};

const Language kLanguages[] = {
    {"_eng", "English", "Noto Sans", 0x5DB5E8},
    {"_srb", "Српски", "Noto Sans", 0xF27BA6},
    {"_ru", "Русский", "Noto Sans", 0x4FC3A1},
    {"_zh", "中文", "Noto Sans CJK SC", 0xFF8A7A},
    {"_jp", "日本語", "Noto Sans CJK JP", 0xF27BA6},
    {"_el", "Ελληνικά", "Noto Sans", 0x5DB5E8},
    {"_ar", "العربية", "Noto Sans Arabic", 0x4FC3A1},
    {"_pl", "Polski", "Noto Sans", 0xFF8A7A},
    {"_tr", "Türkçe", "Noto Sans", 0xA48BE0},
    {"_ko", "한국어", "Noto Sans CJK KR", 0xF6B93B},
    {"_de", "Deutsch", "Noto Sans", 0xF6B93B},
    {"_fr", "Français", "Noto Sans", 0x5DB5E8},
    {"_es", "Español", "Noto Sans", 0xFF8A7A},
    {"_it", "Italiano", "Noto Sans", 0x4FC3A1},
    {"_pt", "Português", "Noto Sans", 0xA48BE0},
};

}  // namespace

void JobLanguages(const JobContext& ctx) {
  std::vector<SheetSprite> sprites;
  for (const Language& l : kLanguages) sprites.push_back({l.code, Pill(240, 96, l.colour, l.name, l.fonts, 38)});
  WritePackedSheet(ctx.out + "/Texture", "Languages", sprites, 1024);
}

}  // namespace art
