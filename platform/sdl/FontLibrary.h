// Font faces by family, found with fontconfig and opened with FreeType, each paired with a
// HarfBuzz font. A family's chain grows with fallback faces for the characters it lacks, so
// Latin, Arabic presentation forms, Korean and Chinese all find a face that draws them.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;

namespace eng {

struct SizedFace {
  FT_FaceRec_* face = nullptr;   // set to this face's pixel size
  hb_font_t* hb = nullptr;       // positions in 26.6 pixels
  int id = 0;                    // stable key for the glyph atlas
  float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;
  bool ok() const { return ft_ != nullptr; }

  // The face of family (empty: the default sans face) at pixelSize that draws codepoint; the
  // family's own face when nothing covers it (the glyph is then the missing-glyph box).
  SizedFace* FaceFor(const std::string& family, uint32_t codepoint, int pixelSize);
  // The family's first face at pixelSize (for line metrics).
  SizedFace* PrimaryFace(const std::string& family, int pixelSize);
  // The file behind a face id, for the log and tests.
  std::string FileOf(int faceId) const;

 private:
  struct FontFile {
    std::string path;
    int index = 0;
    FT_FaceRec_* probe = nullptr;  // unsized, for coverage checks
  };
  int OpenFile(const std::string& path, int index);   // -1 when it cannot be opened
  int MatchFamily(const std::string& family, uint32_t codepoint);  // fontconfig; -1: none
  std::vector<int>& Chain(const std::string& family);
  SizedFace* Sized(int file, int pixelSize);
  bool Covers(int file, uint32_t codepoint) const;

  FT_LibraryRec_* ft_ = nullptr;
  std::vector<FontFile> files_;
  std::map<std::string, std::vector<int>> chains_;            // family -> files
  std::map<std::pair<std::string, uint32_t>, int> fallbackMemo_;  // (family, char) -> file or -1
  std::map<std::pair<int, int>, std::unique_ptr<SizedFace>> sized_;  // (file, px)
  std::vector<std::pair<int, int>> faceIds_;                   // id -> (file, px)
};

}  // namespace eng
