// Sheet "Emoticons": face "Emoticon_<n>" in grid cell n (8 columns of 256 x 256); and sheet
// "EmptyTex" with the no-face sprite "Emoticon_1000", fully transparent, of the same size.
#include "Faces.h"
#include "Jobs.h"
#include "Sheet.h"

namespace art {

void JobFaces(const JobContext& ctx) {
  SheetLayout layout;
  layout.cellW = layout.cellH = kFaceSize;
  std::vector<GridEntry> entries;
  for (int i = 0; i < FaceCount(); ++i) entries.push_back({{"Emoticon_" + std::to_string(i), FacePicture(i)}, i});
  WriteGridSheet(ctx.out + "/Texture", "Emoticons", std::move(entries), layout);
  WriteGridSheet(ctx.out + "/Texture", "EmptyTex", {{{"Emoticon_1000", Image(kFaceSize, kFaceSize)}, 0}},
                 SheetLayout{1, kFaceSize, kFaceSize, 0});
}

}  // namespace art
