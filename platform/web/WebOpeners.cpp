// Addresses reach the opener only after Application::OpenURL has checked their scheme; files
// are read from the page's file system and handed to page/share.js.
#include "platform/web/WebOpeners.h"

#include <emscripten.h>

#include <string>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

EM_JS(int, egg_open_address, (const char* url), {
  // noopener: the new tab gets no handle on the app's page (and window.open returns null).
  window.open(UTF8ToString(url), "_blank", "noopener");
  return 1;
});

EM_JS(void, egg_share_picture, (const char* path, const unsigned char* data, int size), {
  eggShare.picture(UTF8ToString(path), HEAPU8.slice(data, data + size));
});

namespace eng {

bool Application::SystemUrlOpener(const std::string& url) {
  egg_open_address(url.c_str());
  return true;
}

// The page starts no programs, so there are none to reap.
int Application::ReapChildren() { return 0; }

}  // namespace eng

namespace eng::web {
namespace {
bool SharePicture(const std::string& path) {
  auto bytes = Files::ReadBytes(path);
  if (!bytes || bytes->empty()) {
    Log::Error("Share: cannot read " + path);
    return false;
  }
  egg_share_picture(path.c_str(), bytes->data(), static_cast<int>(bytes->size()));
  return true;
}
}  // namespace

void InstallBrowserOpeners() {
  Application::SetUrlOpener(Application::SystemUrlOpener);
  Application::SetFileOpener(SharePicture);
}

}  // namespace eng::web
