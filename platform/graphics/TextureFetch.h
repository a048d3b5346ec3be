// Fetching a picture by address as a texture. Only local files ("file://" followed by the path,
// taken as written, not percent-decoded) are fetched; other schemes are refused.
#pragma once
#include <memory>
#include <string>

#include "platform/graphics/Texture2D.h"

namespace eng {

struct TextureFetch {
  std::string url;
  bool isDone = false;   // turns true at the start of a later frame, never during Start
  std::string error;     // empty on success
  TexturePtr texture;    // the decoded PNG on success

  // Starts a fetch; the result arrives on the next frame (also for a refused address).
  static std::shared_ptr<TextureFetch> Start(const std::string& url);
};

using TextureFetchPtr = std::shared_ptr<TextureFetch>;

}  // namespace eng
