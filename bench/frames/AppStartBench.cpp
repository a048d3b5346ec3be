// The real start: the built program run as a child process (offscreen window, its own empty data
// folder, a journey that quits after the first frames), timed from its exec to its "First frame
// shown" line, three starts with the GL driver's shader cache empty and three with it warm.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/ProcessFigures.h"

extern char** environ;

namespace {

// The program the build made beside this benchmark; EGG_APP names another.
std::string AppPath() {
  if (const char* app = getenv("EGG_APP")) return app;
  return EGG_APP_PATH;
}

// A new folder under the system's temporary one, removed with all it holds at the end.
struct TempDir {
  std::string path;
  explicit TempDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

struct OneStart {
  double firstFrameMs = 0;  // from exec to the line, read by this process
  double loggedMs = 0;      // the app's own elapsed time on that line (from its static start)
  double cpuMs = 0;         // the child's CPU, all threads, over its whole short run
};

// The journey of a counted start: the first frames, then the end.
constexpr const char* kQuitAfterFirstFrames = "frames 3\nquit\n";

// One start of the program, running `journey`; nothing when it could not start or never showed
// a frame.
std::optional<OneStart> StartOnce(const std::string& shaderCache, std::string& error,
                                  const char* journey = kQuitAfterFirstFrames) {
  const TempDir dir("egg-start-bench-");
  const std::string& folder = dir.path;
  if (folder.empty() || shaderCache.empty()) {
    error = "no temporary folder";
    return std::nullopt;
  }
  const std::string script = folder + "/quit.journey";
  std::ofstream(script) << journey;
  const std::string app = AppPath();
  std::vector<std::string> args = {app, "--data-dir", folder + "/data", "--log-times", "--script", script, "--size", "540x960"};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string kv = *e;
    if (kv.rfind("MESA_SHADER_CACHE_DIR=", 0) && kv.rfind("SDL_VIDEODRIVER=", 0) && kv.rfind("SDL_AUDIODRIVER=", 0))
      env.push_back(kv);
  }
  env.push_back("MESA_SHADER_CACHE_DIR=" + shaderCache);
  env.push_back("SDL_VIDEODRIVER=offscreen");
  env.push_back("SDL_AUDIODRIVER=dummy");
  auto pointers = [](std::vector<std::string>& v) {
    std::vector<char*> p;
    for (auto& s : v) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
  };
  std::vector<char*> argv = pointers(args), envp = pointers(env);

  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    error = "no pipe";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  const double t0 = benchfig::WallMs();
  const int spawned = posix_spawn(&pid, app.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::optional<OneStart> result;
  if (spawned != 0) {
    error = "cannot run " + app + ": " + std::strerror(spawned);
  } else {
    // The log, line by line, until the first frame's line or the end; a hung start is ended.
    std::string pending;
    char buf[4096];
    bool seen = false;
    for (;;) {
      pollfd p{out[0], POLLIN, 0};
      if (poll(&p, 1, 60000) <= 0) {
        kill(pid, SIGKILL);
        error = "the program showed no frame within a minute";
        break;
      }
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      pending.append(buf, static_cast<size_t>(n));
      size_t end;
      while (!seen && (end = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, end);
        pending.erase(0, end + 1);
        if (line.find("First frame shown") == std::string::npos) continue;
        seen = true;
        OneStart s;
        s.firstFrameMs = benchfig::WallMs() - t0;
        // "[   90.1 ms] [info] First frame shown"
        const size_t open = line.find('[');
        if (open != std::string::npos) s.loggedMs = std::atof(line.c_str() + open + 1);
        result = s;
      }
      if (pending.size() > (1 << 20)) pending.clear();
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (result)
      result->cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                      (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    else if (error.empty())
      error = "the program ended without showing a frame (status " + std::to_string(status) + ")";
  }
  close(out[0]);
  return result;
}

void Report(benchmark::State& state, const std::vector<OneStart>& starts) {
  auto figures = [&](const char* name, double OneStart::*field) {
    std::vector<double> v;
    for (const OneStart& s : starts) v.push_back(s.*field);
    std::sort(v.begin(), v.end());
    state.counters[std::string(name) + "_median"] = v[v.size() / 2];
    state.counters[std::string(name) + "_worst"] = v.back();
  };
  figures("first_frame_ms", &OneStart::firstFrameMs);
  figures("logged_ms", &OneStart::loggedMs);
  figures("cpu_ms", &OneStart::cpuMs);
  state.counters["starts"] = static_cast<double>(starts.size());
}

constexpr int kStarts = 3;

// A user's very first start: each start with a shader cache of its own, empty.
void BM_AppStartEmptyShaderCache(benchmark::State& state) {
  std::vector<OneStart> starts;
  std::string error;
  for (auto _ : state) {
    for (int i = 0; i < kStarts; ++i) {
      const TempDir cache("egg-start-bench-shaders-");
      std::optional<OneStart> s = StartOnce(cache.path, error);
      if (!s) return state.SkipWithError(error.c_str());
      starts.push_back(*s);
    }
  }
  Report(state, starts);
}
BENCHMARK(BM_AppStartEmptyShaderCache)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every later start: one cache, filled as a user's first session fills it and not counted: a
// start that stays until the threads have built the decorating scene's shading ahead, then one
// more short start (the driver stores some of what it builds only at a later start). A cache
// filled by one short start alone leaves the counted starts building shading beside their first
// frame.
void BM_AppStartWarmShaderCache(benchmark::State& state) {
  std::vector<OneStart> starts;
  std::string error;
  const TempDir cache("egg-start-bench-shaders-");
  for (auto _ : state) {
    if (!StartOnce(cache.path, error, "wait 5\nquit\n") || !StartOnce(cache.path, error))
      return state.SkipWithError(error.c_str());
    for (int i = 0; i < kStarts; ++i) {
      std::optional<OneStart> s = StartOnce(cache.path, error);
      if (!s) return state.SkipWithError(error.c_str());
      starts.push_back(*s);
    }
  }
  Report(state, starts);
}
BENCHMARK(BM_AppStartWarmShaderCache)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
