// Sheet "Stickers": "Sticker_<n>" from svg/stickers/<nn>_<name>.svg in grid cell n (8 columns of
// 128 x 128). Each is drawn slightly inset and given a white die-cut border, so it reads on
// any dye colour; outside the border the picture is fully transparent white (255, 255, 255, 0),
// which the stencil reads as closed.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "Draw.h"
#include "Jobs.h"
#include "Sheet.h"
#include "Svg.h"

namespace art {
namespace {

constexpr int kSize = 128;
constexpr double kInset = 0.86;
constexpr int kBorder = 4;

Image WithBorder(const Image& art) {
  Image out(art.w, art.h);
  // the border's coverage: the largest alpha within kBorder pixels (a round dilation)
  for (int y = 0; y < art.h; ++y)
    for (int x = 0; x < art.w; ++x) {
      int best = 0;
      for (int dy = -kBorder - 1; dy <= kBorder + 1; ++dy)
        for (int dx = -kBorder - 1; dx <= kBorder + 1; ++dx) {
          int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= art.w || sy >= art.h) continue;
          double d = std::sqrt(double(dx * dx + dy * dy));
          double w = std::clamp(kBorder + 0.5 - d, 0.0, 1.0);  // soft rim of the disc
          best = std::max(best, int(art.at(sx, sy).a * w));
        }
      out.at(x, y) = {255, 255, 255, uint8_t(best)};
    }
  // the art over the border
  for (size_t i = 0; i < out.px.size(); ++i) {
    const Rgba& s = art.px[i];
    Rgba& d = out.px[i];
    double sa = s.a / 255.0, da = d.a / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) continue;
    auto mix = [&](uint8_t sc, uint8_t dc) { return uint8_t(std::lround((sc * sa + dc * da * (1 - sa)) / oa)); };
    d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), uint8_t(std::lround(oa * 255))};
  }
  // Outside the border: (255, 255, 255, 0). The sticker stencil copies these pixels as they are,
  // and red 255 reads as closed there, like the stencil's base picture.
  for (Rgba& p : out.px)
    if (p.a == 0) p = {255, 255, 255, 0};
  return out;
}

}  // namespace

void JobStickers(const JobContext& ctx) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(ctx.assets + "/svg/stickers"))
    if (e.path().extension() == ".svg") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<GridEntry> entries;
  for (const auto& f : files) {
    int n = std::stoi(f.filename().string());  // "07_heart.svg" is sticker 7
    Canvas c(kSize, kSize);
    double off = kSize * (1 - kInset) / 2;
    DrawSvgText(c, ReadFile(f.string()), off, off, kSize * kInset, kSize * kInset);
    entries.push_back({{"Sticker_" + std::to_string(n), WithBorder(c.ToImage())}, n});
  }
  if (entries.empty()) throw std::runtime_error("no sticker sources");
  WriteGridSheet(ctx.out + "/Texture", "Stickers", std::move(entries), SheetLayout{});
}

}  // namespace art
