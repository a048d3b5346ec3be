// Pictures decoded ahead of their first load: a scene names the pictures it will load soon and
// helper threads read and decode them meanwhile. The texture loader takes a prefetched picture
// (waiting for it if it is not ready yet) instead of decoding the file again; a picture that
// could not be read or decoded ahead is loaded the usual way, its errors logged then.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Png.h"

namespace eng {

struct PicturePrefetch {
  // Resource paths as Resources::Load<Texture2D> takes them. Pictures already loaded (and alive)
  // or already being prefetched are skipped; so are missing ones (their load logs it).
  static void Start(const std::vector<std::string>& paths);
  // The prefetched picture of this file, handed over once; nothing when it was not prefetched
  // or could not be decoded ahead.
  static std::optional<DecodedImage> Take(const std::string& file);
  // Pictures prefetched and not yet taken.
  static size_t Pending();
  // Where there are no helper threads (the page) a prefetched picture is decoded when taken,
  // inside the frame that loads it. This decodes one of those now, so a frame with time to
  // spare can take the work off the frame that will need it; false once none is left (always
  // false where pictures decode on their own threads).
  static bool DecodeOneAhead();
};

}  // namespace eng
