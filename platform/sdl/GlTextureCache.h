// GPU copies of Texture2D pictures, kept in the texture's gpuHandle. A texture is uploaded when
// its version changed since the last upload, and then only its dirty rows when the size is the
// same; wrap mode follows the texture unless the caller asks for one.
#pragma once
#include <optional>

#include "platform/graphics/Texture2D.h"

namespace eng {

struct GlTextureStats {
  int fullUploads = 0;
  int rowUploads = 0;
  long long uploadedRows = 0;
};

class GlTextureCache {
 public:
  // Binds the texture's GL name to the unit (uploading first if needed); returns the name.
  // `wrap` overrides the texture's own wrap mode for this use.
  unsigned Bind(Texture2D& texture, int unit, std::optional<TextureWrapMode> wrap = std::nullopt);
  // Uploads if needed without binding for drawing.
  unsigned Prepare(Texture2D& texture, std::optional<TextureWrapMode> wrap = std::nullopt);
  // The texture version its GPU copy in the live context holds; -1 for none.
  static int UploadedVersion(const Texture2D& texture);
  GlTextureStats stats;
};

}  // namespace eng
