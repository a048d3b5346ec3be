// Opening a local file with the desktop's program for it, through an installable opener.
#include <sys/stat.h>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"

namespace eng {
namespace {
Application::UrlOpener& FileOpener() {
  static Application::UrlOpener opener;
  return opener;
}
}  // namespace

void Application::SetFileOpener(UrlOpener opener) { FileOpener() = std::move(opener); }

bool Application::OpenFile(const std::string& path) {
  struct stat st;
  if (path.empty() || path[0] != '/' || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    Log::Error("OpenFile: not an existing file: " + path);
    return false;
  }
  if (!FileOpener()) {
    Log::Info("OpenFile: no opener installed for " + path);
    return false;
  }
  return FileOpener()(path);
}

}  // namespace eng
