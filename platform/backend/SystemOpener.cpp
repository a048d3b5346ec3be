// The desktop's opener for addresses and files: xdg-open, started with the address as its one
// argument (no shell), so the address can never be read as an option or a command; and the
// reaping of the openers it started.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"

extern char** environ;

namespace eng {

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
