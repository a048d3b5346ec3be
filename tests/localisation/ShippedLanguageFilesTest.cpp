// The language files the app ships: complete, no empty text, and every character drawable with
// the font the language gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localisation/LanguageFile.h"
#include "localisation/LanguageFont.h"
#include "localisation/LanguageManager.h"
#include "platform/storage/Files.h"
#include "platform/text/ArabicShaper.h"

namespace {

const char* const kCodes[] = {"_eng", "_srb", "_ru", "_zh", "_jp", "_el", "_ar", "_pl",
                              "_tr",  "_ko",  "_de", "_fr", "_es", "_it", "_pt"};

std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

LanguageFileContent ReadShipped(const std::string& code) {
  auto text = eng::Files::ReadText(std::string(EGG_SHIPPED_RESOURCES) + "/XML/Language/Language" + code + ".xml");
  if (!text) return {};
  return ParseLanguageFile(*text);
}

TEST(ShippedLanguageFiles, AreCompleteWithNoEmptyText) {
  for (const char* code : kCodes) {
    LanguageFileContent file = ReadShipped(code);
    ASSERT_TRUE(file.wellFormed) << code << ": " << file.error;
    // Every shipped file has the optional texts too.
    ASSERT_EQ(static_cast<int>(file.children.size()), kLastOptionalPosition + 1) << code;
    for (size_t i = 0; i < file.children.size(); ++i)
      EXPECT_NE(file.children[i].find_first_not_of(" \t\r\n"), std::string::npos) << code << " position " << i;
  }
}

TEST(ShippedLanguageFiles, SerbianIsWrittenInCyrillic) {
  LanguageFileContent file = ReadShipped("_srb");
  ASSERT_EQ(static_cast<int>(file.children.size()), kLastOptionalPosition + 1);
  for (size_t i = 1; i < file.children.size(); ++i)  // 0 is the app's name
    for (char32_t c : CodePoints(file.children[i]))
      EXPECT_FALSE((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z')) << "position " << i;
}

TEST(ShippedLanguageFiles, ArabicTextsJoinCompletely) {
  LanguageFileContent file = ReadShipped("_ar");
  ASSERT_EQ(static_cast<int>(file.children.size()), kLastOptionalPosition + 1);
  for (size_t i = 1; i < file.children.size(); ++i) {
    // Left in the Arabic block after shaping: only punctuation and the lone hamza.
    for (char32_t c : CodePoints(eng::ArabicShaper::Shape(file.children[i])))
      if (c >= 0x0600 && c <= 0x06FF) {
        EXPECT_TRUE(c == 0x060C || c == 0x061F || c == 0x0621) << "position " << i;
      }
  }
}

TEST(ShippedLanguageFiles, EveryCharacterHasAGlyphInTheLanguagesFont) {
  // Without any installed font there is nothing to check (the set-up installs them).
  if (eng::Font::Get(kFallBackFontFamily)->faces().empty()) GTEST_SKIP() << "no fonts installed";
  for (const char* code : kCodes) {
    const std::string c = code;
    const bool fallback = LanguageManager::badLanguages.find(c) != std::string::npos;
    LanguageFont font = eng::Font::Get(fallback ? kFallBackFontFamily : c == "_ko" ? kKoreanFontFamily : eng::Font::kDefaultFamily);
    // Chinese and Japanese draw from the fallback chain; every other language from the face itself.
    const bool chainAllowed = c == "_zh" || c == "_jp";
    LanguageFileContent file = ReadShipped(code);
    for (size_t i = 1; i < file.children.size(); ++i) {
      std::string text = c == "_ar" ? eng::ArabicShaper::Shape(file.children[i]) : file.children[i];
      for (char32_t ch : CodePoints(text)) {
        if (ch == U' ') continue;
        const eng::FontFace* face = font->FaceFor(ch);
        ASSERT_NE(face, nullptr) << code << " position " << i << " U+" << std::hex << static_cast<unsigned>(ch);
        if (!chainAllowed) {
          EXPECT_EQ(face->family, font->faces().front().family)
              << code << " position " << i << " U+" << std::hex << static_cast<unsigned>(ch);
        }
      }
    }
  }
}

}  // namespace
