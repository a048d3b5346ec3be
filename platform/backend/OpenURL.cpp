// Opening addresses in the system's browser or mail program. The address comes from scene data
// and the catalogue, so only the three harmless schemes are let through, and the opener gets it
// as a single argument: it can never be read as an option or a shell command.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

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

Application::OutwardGate& Gate() {
  static Application::OutwardGate gate;
  return gate;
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

namespace {
// Openers started and not yet reaped. Nothing waits for them: an opener may run a viewer in the
// foreground until the user closes it.
std::vector<pid_t>& Running() {
  static std::vector<pid_t> pids;
  return pids;
}
}  // namespace

bool Application::SystemUrlOpener(const std::string& url) {
  ReapChildren();
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener has no business with the app's terminal input.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    Log::Error("OpenURL: could not start " + program + ": " + std::strerror(rc));
    return false;
  }
  Running().push_back(pid);
  return true;
}

int Application::ReapChildren() {
  std::vector<pid_t>& pids = Running();
  for (auto it = pids.begin(); it != pids.end();) {
    int status = 0;
    const pid_t done = ::waitpid(*it, &status, WNOHANG);
    if (done == 0 || (done < 0 && errno == EINTR)) {
      ++it;
      continue;
    }
    if (done == *it && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      Log::Warning("OpenURL: the opener ended with " +
                   (WIFEXITED(status) ? "code " + std::to_string(WEXITSTATUS(status)) : std::string("a signal")));
    it = pids.erase(it);  // reaped, or not a child of ours any more
  }
  return static_cast<int>(pids.size());
}

}  // namespace eng

namespace eng {

void Application::SetOutwardGate(OutwardGate gate) { Gate() = std::move(gate); }

bool Application::HasOutwardGate() { return static_cast<bool>(Gate()); }

void Application::OpenOutside(const std::string& url) {
  if (!Gate()) {
    OpenURL(url);
    return;
  }
  Gate()(url, [url] {
    Log::Info("OpenOutside: let through " + url);
    OpenURL(url);
  });
}

}  // namespace eng
