// PNG decoding with libpng's simple API and sheet slicing files with pugixml.
#include "ResourceFiles.h"

#include <png.h>

#include <pugixml.hpp>

#include "platform/resources/Resources.h"

namespace restest {

std::optional<std::string> Find(const std::string& resourcePath, const std::string& ext) {
  return eng::Resources::FindFile(resourcePath, {ext});
}

std::optional<Picture> LoadPicture(const std::string& resourcePath) {
  auto file = Find(resourcePath, ".png");
  if (!file) return std::nullopt;
  // libpng requires the structure to be zeroed and its version set before the first call.
  png_image pi{};
  pi.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&pi, file->c_str())) return std::nullopt;
  // Set between the two calls: the first reads the header and so the size, the second converts
  // whatever the file holds to this format. Its four bytes per pixel match the layout of Pixel.
  pi.format = PNG_FORMAT_RGBA;
  Picture p;
  p.w = int(pi.width);
  p.h = int(pi.height);
  p.px.resize(size_t(p.w) * p.h);
  if (!png_image_finish_read(&pi, nullptr, p.px.data(), 0, nullptr)) return std::nullopt;
  return p;
}

std::optional<Sheet> LoadSheet(const std::string& name) {
  auto picture = LoadPicture("Texture/" + name);
  auto xml = Find("Texture/" + name, ".xml");
  if (!picture || !xml) return std::nullopt;
  pugi::xml_document doc;
  if (!doc.load_file(xml->c_str())) return std::nullopt;
  Sheet sheet{*picture, {}};
  // A repeated name replaces the earlier slice, so the map can end up smaller than the number of
  // sprite elements. A missing number reads as 0.
  for (pugi::xml_node s : doc.child("sheet").children("sprite"))
    sheet.sprites[s.attribute("name").value()] = {s.attribute("x").as_int(), s.attribute("y").as_int(),
                                                  s.attribute("w").as_int(), s.attribute("h").as_int(),
                                                  s.attribute("px").as_double(), s.attribute("py").as_double()};
  return sheet;
}

Picture Sheet::Cut(const std::string& name) const {
  // at throws for a name the sheet does not have, so callers look first.
  const SpriteRect& r = sprites.at(name);
  Picture out;
  out.w = r.w;
  out.h = r.h;
  // Slices count y from the bottom, pixels are stored from the top. In a sheet 1024 high, y 100
  // and height 128 give top 796, and rows 796 to 923 are copied.
  int top = picture.h - (r.y + r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out.px.push_back(picture.at(r.x + x, top + y));
  return out;
}

}  // namespace restest
