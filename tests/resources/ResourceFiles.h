// Reading the generated resources the way the app finds them: by resource path over the roots.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace restest {

struct Pixel {
  uint8_t r, g, b, a;
  bool operator==(const Pixel&) const = default;
};

// A decoded PNG, rows from the top as stored.
struct Picture {
  int w = 0, h = 0;
  std::vector<Pixel> px;
  const Pixel& at(int x, int y) const { return px[size_t(y) * w + x]; }
};

struct SpriteRect {
  int x, y, w, h;  // y from the bottom of the sheet
  double px, py;
};

struct Sheet {
  Picture picture;
  std::map<std::string, SpriteRect> sprites;
  // The sprite's pixels, rows from the top.
  Picture Cut(const std::string& name) const;
};

std::optional<std::string> Find(const std::string& resourcePath, const std::string& ext);
std::optional<Picture> LoadPicture(const std::string& resourcePath);
// "Texture/<name>": the PNG and its slicing file.
std::optional<Sheet> LoadSheet(const std::string& name);

}  // namespace restest
