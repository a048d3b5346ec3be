// Pictures shared by several jobs: an egg drawn in 2-D from a colour texture (gallery
// thumbnails, the logo) and the background scenes.
#pragma once
#include <string>

#include "Image.h"

namespace art {

// Draws the front half of a 1024-wide egg colour texture wrapped on an egg outline, with
// shading and, when given, a face picture on its front.
void DrawTexturedEgg(const Canvas& canvas, const Image& texture, const Image* face, double cx, double cy, double w,
                     double h);

int BackgroundCount();
// The name of background i: the resource "Texture/Backgrounds/<name>" and its button's name.
std::string BackgroundName(int i);
Image BackgroundPicture(int i, int w, int h);

}  // namespace art
