// The click sound and ad requests as the menus and lists make them, reaching the sound manager
// and the native bridge when this build and scene have them (both are optional to these callers).
#pragma once
#include <string>

struct AppServices {
  static void PlayClick();
  static void ShowAd(const std::string& action);
};
