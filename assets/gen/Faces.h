// Faces for the egg: 256 x 256 pictures of eyes, mouth and cheeks on a transparent ground,
// centred, drawn in one friendly style. The egg shows the picture clamped on its front.
#pragma once
#include "Image.h"

namespace art {

constexpr int kFaceSize = 256;

int FaceCount();
const char* FaceTitle(int i);
Image FacePicture(int i);

}  // namespace art
