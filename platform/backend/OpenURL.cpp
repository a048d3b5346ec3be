// Opening addresses in the system's browser or mail program. The address comes from scene data
// and the catalogue, so only the three harmless schemes are let through, and the opener gets it
// as a single argument: it can never be read as an option or a shell command.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"

extern char** environ;

namespace eng {
namespace {
Application::UrlOpener& Opener() {
  static Application::UrlOpener opener;
  return opener;
}

bool HasAllowedScheme(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.starts_with("http://") || lower.starts_with("https://") || lower.starts_with("mailto:");
}

bool HasControlCharacters(const std::string& url) {
  return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}
}  // namespace

bool Application::OpenURL(const std::string& url) {
  if (!HasAllowedScheme(url) || HasControlCharacters(url)) {
    Log::Error("OpenURL: refusing address \"" + url + "\"");
    return false;
  }
  if (!Opener()) {
    Log::Info("OpenURL: " + url);
    return true;
  }
  return Opener()(url);
}

void Application::SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

bool Application::SystemUrlOpener(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Error("OpenURL: could not start " + program);
    return false;
  }
  // The opener hands the address to the desktop and returns at once; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace eng
