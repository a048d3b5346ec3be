// Loading textures and sprite sheets from the resource folders.
#include <pugixml.hpp>

#include <filesystem>

#include "platform/graphics/PicturePrefetch.h"
#include "platform/graphics/Png.h"
#include "platform/graphics/Sprite.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace eng {
namespace {
// Turns picture files into textures and cuts those into sprites. A sprite request first loads the
// texture for the same resource path through Resources, then looks beside the picture for slicing
// data with the same name. When that data exists its entries become the sprites, which share the
// one texture; otherwise a single sprite covers the picture. A failure comes back as null or an
// empty list.
std::string BaseName(const std::string& file) { return std::filesystem::path(file).stem().string(); }
}  // namespace

TexturePtr ResourceLoader<Texture2D>::One(const std::string& file, const std::string& path) {
  // A picture that PicturePrefetch can hand over is used without reading the file here. Its pixels
  // are moved into the texture, so img's pixels must not be read afterwards.
  if (std::optional<DecodedImage> img = PicturePrefetch::Take(file)) {
    auto tex = std::make_shared<Texture2D>(img->width, img->height,
                                           img->hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24,
                                           std::move(img->pixels));
    tex->name = BaseName(file);
    return tex;
  }
  auto bytes = Files::ReadBytes(file);
  if (!bytes) {
    Log::Error("Texture resource could not be read: " + path);
    return nullptr;
  }
  auto tex = Png::DecodeTexture(*bytes, BaseName(file));
  if (!tex) Log::Error("Texture resource is not a readable PNG: " + path);
  return tex;
}

std::vector<TexturePtr> ResourceLoader<Texture2D>::All(const std::string& file, const std::string& path) {
  if (auto t = One(file, path)) return {t};
  return {};
}

std::vector<SpritePtr> ParseSpriteSheet(const std::string& xml, const TexturePtr& texture, const std::string& sheet) {
  pugi::xml_document doc;
  if (!doc.load_string(xml.c_str())) {
    Log::Error("Sprite sheet data is not XML: " + sheet);
    return {};
  }
  std::vector<SpritePtr> out;
  // The texture is dereferenced before any entry is looked at, so callers must pass a non-null
  // one; All returns early when the load gave none.
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  for (pugi::xml_node n : doc.document_element().children("sprite")) {
    std::string name = n.attribute("name").as_string();
    Rect r{n.attribute("x").as_float(), n.attribute("y").as_float(), n.attribute("w").as_float(),
           n.attribute("h").as_float()};
    // Edges may touch the border: on a texture 256 wide, x=128 with w=128 ends at 256 and passes,
    // while x=129 is dropped. A missing x or y reads as 0 and is accepted; a missing w or h also
    // reads as 0 and drops the entry.
    if (name.empty() || r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.xMax() > tw || r.yMax() > th) {
      Log::Error("Sprite sheet " + sheet + ": sprite '" + name + "' does not fit the texture");
      continue;
    }
    Vector2 pivot{n.attribute("px").as_float(0.5f), n.attribute("py").as_float(0.5f)};
    out.push_back(Sprite::Create(texture, r, pivot, name));
  }
  return out;
}

std::vector<SpritePtr> ResourceLoader<Sprite>::All(const std::string& file, const std::string& path) {
  TexturePtr tex = Resources::Load<Texture2D>(path);
  if (!tex) return {};
  std::filesystem::path slicing = std::filesystem::path(file).replace_extension(".xml");
  if (!Files::Exists(slicing.string()))
    return {Sprite::Create(tex, Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                           {0.5f, 0.5f}, BaseName(file))};
  auto text = Files::ReadText(slicing.string());
  if (!text) {
    Log::Error("Sprite sheet data could not be read: " + path);
    return {};
  }
  return ParseSpriteSheet(*text, tex, path);
}

SpritePtr ResourceLoader<Sprite>::One(const std::string& file, const std::string& path) {
  auto all = Resources::LoadAll<Sprite>(path);
  (void)file;
  // An empty list must be caught first, since front() on an empty vector is undefined.
  return all.empty() ? nullptr : all.front();
}

}  // namespace eng
