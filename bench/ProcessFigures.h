// The process's own clocks and memory, as the benchmarks that drive the whole app report them.
#pragma once

#include <time.h>

#include <chrono>
#include <fstream>
#include <string>

namespace benchfig {

inline double ClockMs(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
inline double CpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }
inline double ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
inline double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
inline double RssMb() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * 4096 / (1024 * 1024);
}
// The peak resident size since the last ResetPeak (the kernel's high-water mark).
inline double PeakMb() {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace benchfig
