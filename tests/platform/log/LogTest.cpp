// Log lines as printed and filed: the level tag, and the elapsed time when asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/log/Log.h"

using namespace eng;

namespace {

TEST(LogTest, LinesCarryTheElapsedMillisecondsOnlyWhenAsked) {
  struct Case {
    LogLevel level;
    double ms;
    bool stamps;
    const char* line;
  } cases[] = {
      {LogLevel::Info, 12.34, false, "[info] saved"},
      {LogLevel::Error, 0.0, true, "[      0.0 ms] [error] saved"},
      {LogLevel::Warning, 1234.56, true, "[   1234.6 ms] [warning] saved"},
      {LogLevel::Info, 123456789.0, true, "[123456789.0 ms] [info] saved"},
  };
  for (const Case& c : cases) EXPECT_EQ(Log::FormatLine(c.level, "saved", c.ms, c.stamps), c.line);
}

TEST(LogTest, TheFileGetsStampedLinesAndCapturesTheBareText) {
  const std::string path = (std::filesystem::temp_directory_path() / "egg-log-times.txt").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::SetFile(path));
  Log::SetStderrEnabled(false);
  double before = Log::ElapsedMs();
  {
    LogCapture capture;
    Log::SetTimestamps(true);
    Log::Info("first");
    Log::SetTimestamps(false);
    Log::Info("second");
    ASSERT_EQ(capture.entries().size(), 2u);
    EXPECT_EQ(capture.entries()[0].text, "first");
  }
  Log::SetFile("");
  Log::SetStderrEnabled(true);
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  double ms = -1;
  ASSERT_EQ(first.front(), '[');
  std::istringstream(first.substr(1)) >> ms;
  EXPECT_GE(ms, before - 0.05);  // printed to a tenth
  EXPECT_NE(first.find(" ms] [info] first"), std::string::npos) << first;
  EXPECT_EQ(second, "[info] second");
  std::filesystem::remove(path);
}

#ifndef __EMSCRIPTEN__  // the page's build has no threads: its helpers' work runs on the frame
// Helper threads (encodes, decodes, sound conversion) log their failures while the frame thread
// logs too: every line must arrive whole, in the file and in a capture.
TEST(LogTest, LinesFromSeveralThreadsArriveWhole) {
  const std::string path = (std::filesystem::temp_directory_path() / "egg-log-threads.txt").string();
  std::filesystem::remove(path);
  ASSERT_TRUE(Log::SetFile(path));
  Log::SetStderrEnabled(false);
  constexpr int kThreads = 8, kLines = 400;
  const std::string text = "a picture could not be encoded: " + std::string(200, 'x');
  {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back([&] {
        for (int i = 0; i < kLines; ++i) Log::Error(text);
      });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(capture.Count(text), kThreads * kLines);
  }
  Log::SetFile("");
  Log::SetStderrEnabled(true);
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) ASSERT_EQ(line, "[error] " + text) << "line " << lines;
  EXPECT_EQ(lines, kThreads * kLines);
  std::filesystem::remove(path);
}
#endif

}  // namespace
