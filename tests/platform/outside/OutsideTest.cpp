// Fonts by family, addresses handed to the opener, and the native-side registration points.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"
#include "platform/outside/NativeActivity.h"
#include "platform/outside/VideoAdNetwork.h"
#include "platform/storage/Files.h"
#include "platform/text/Font.h"

using namespace eng;

// Exercises font lookup, the URL opener and the registration points for native implementations.
// The opener and the activity are process-wide, so the tests that install one put back an empty
// function or a null pointer, and the registration test expects nothing to be registered when it
// starts. The last test goes to the system opener itself: it puts its own xdg-open script on PATH
// and follows the child process from start to reaping through files in a temporary directory.
TEST(FontTest, FamilyResolvesToFilesWithFallbacks) {
  auto font = Font::Get("Noto Sans");
  ASSERT_FALSE(font->faces().empty());
  EXPECT_TRUE(font->exactMatch());
  EXPECT_EQ(font->family(), "Noto Sans");
  for (auto& f : font->faces()) EXPECT_TRUE(std::filesystem::exists(f.path)) << f.path;
  const FontFace* latin = font->FaceFor(U'A');
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(latin->family, "Noto Sans");
  // Scripts the family lacks come from the chain.
  const FontFace* han = font->FaceFor(U'\u86CB');
  ASSERT_NE(han, nullptr);
  // A different path shows that the character was not simply answered with the family's own face.
  EXPECT_NE(han->path, latin->path);
  EXPECT_EQ(Font::Get("Noto Sans"), font);  // cached

  LogCapture log;
  auto missing = Font::Get("No Such Family Anywhere");
  EXPECT_FALSE(missing->exactMatch());
  EXPECT_FALSE(missing->faces().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Such Family Anywhere"));
}

TEST(OpenUrlTest, OnlyWebAndMailAddressesReachTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    // Reports success, so a false result from OpenURL below means the address was turned down
    // before it got here.
    return true;
  });
  struct Case {
    std::string url;
    bool allowed;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org/?a=1&b=2;x", true},
      {"HTTPS://EXAMPLE.ORG", true},
      {"mailto:hello@example.org?subject=Egg", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"-e http://example.org", false},
      {"example.org", false},
      {"", false},
      {"https://example.org/\nrm -rf", false},
  };
  for (auto& c : cases) {
    // A new capture for each address keeps an error logged for one case from counting in the next.
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    EXPECT_EQ(log.CountLevel(LogLevel::Error) > 0, !c.allowed) << c.url;
  }
  // The accepted addresses arrive unchanged and in order, upper-case scheme included; the six
  // refused ones never reach the lambda.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "http://example.org/?a=1&b=2;x",
                                              "HTTPS://EXAMPLE.ORG", "mailto:hello@example.org?subject=Egg"}));
  // The installed lambda refers to the local vector, so it must be replaced before this test
  // returns.
  Application::SetUrlOpener({});
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST(NativeSideTest, RegisteredImplementationsAreReachable) {
  struct Activity : NativeActivity {
    std::vector<std::string> calls;
    bool Call(const std::string& m, const std::vector<NativeArg>& args) override {
      // Keeps the name and the number of arguments, so a string and an int passed to startAction
      // are recorded as "startAction/2".
      calls.push_back(m + "/" + std::to_string(args.size()));
      return true;
    }
  };
  EXPECT_EQ(NativeActivity::Get(), nullptr);
  auto a = std::make_shared<Activity>();
  NativeActivity::Set(a);
  NativeActivity::Get()->Call("startAction", {std::string("Save"), 1});
  EXPECT_EQ(a->calls, (std::vector<std::string>{"startAction/2"}));
  NativeActivity::Set(nullptr);
  EXPECT_EQ(NativeActivity::Get(), nullptr);
  EXPECT_EQ(NativeFunctions::Get(), nullptr);
  EXPECT_EQ(VideoAdNetwork::Get(), nullptr);
}

#ifndef __EMSCRIPTEN__  // the page starts no programs: its opener is window.open (tests/web)
// The desktop's opener may keep running (a viewer in the foreground): starting it never waits,
// and once it ends the frame loop's reaping leaves no zombie.
TEST(OpenerTest, TheOpenerIsNeverWaitedForAndIsReapedWhenItEnds) {
  // The process id in the name keeps test processes running side by side out of each other's
  // directory.
  const std::string dir = (std::filesystem::temp_directory_path() / ("egg-opener-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  {
    std::ofstream opener(dir + "/xdg-open");
    // The script writes its own process id first, then polls for the file "go", and ends with code
    // 3 so that its exit can be recognised in the log.
    opener << "#!/bin/sh\necho $$ > \"" << dir << "/pid\"\nwhile [ ! -e \"" << dir
           << "/go\" ]; do sleep 0.02; done\nexit 3\n";
  }
  std::filesystem::permissions(dir + "/xdg-open", std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied into a string because setenv may invalidate the pointer getenv returned; an unset PATH
  // becomes empty.
  const std::string path = oldPath ? oldPath : "";
  ::setenv("PATH", (dir + ":" + path).c_str(), 1);

  // The opener waits for "go", which only comes after the call returned.
  ASSERT_TRUE(Application::SystemUrlOpener("https://example.org/privacy"));
  EXPECT_EQ(Application::ReapChildren(), 1) << "still running, and not waited for";
  std::ofstream(dir + "/go") << "";
  LogCapture log;
  int running = 1;
  // At most 500 sleeps of 20 ms, about 10 seconds, so a child that never ends fails the test
  // instead of hanging it.
  for (int i = 0; i < 500 && running > 0; ++i) {
    ::usleep(20000);
    running = Application::ReapChildren();
  }
  EXPECT_EQ(running, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "the opener ended with code 3"));
  const int pid = std::stoi(Files::ReadText(dir + "/pid").value_or("0"));
  // With pid 0 the kill below would address the test's own process group, so a missing pid file
  // has to stop here.
  ASSERT_GT(pid, 0);
  errno = 0;
  // Signal 0 delivers nothing and only checks that the process exists. A zombie still counts as
  // existing, so ESRCH shows that its exit status was collected.
  EXPECT_EQ(::kill(pid, 0), -1) << "reaped, not left a zombie";
  EXPECT_EQ(errno, ESRCH);

  // An opener that cannot be started is an error at once.
  ::setenv("PATH", dir.c_str(), 1);
  // PATH now names this directory alone, so an xdg-open installed on the machine cannot be found
  // instead.
  std::filesystem::remove(dir + "/xdg-open");
  LogCapture missing;
  EXPECT_FALSE(Application::SystemUrlOpener("https://example.org/"));
  EXPECT_TRUE(missing.Contains(LogLevel::Error, "could not start xdg-open"));
  ::setenv("PATH", path.c_str(), 1);
  std::filesystem::remove_all(dir);
}
#endif
