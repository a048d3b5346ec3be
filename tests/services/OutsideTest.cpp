// Fonts by family, addresses handed to the opener, and the native-side registration points.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/Application.h"
#include "platform/log/Log.h"
#include "platform/outside/NativeActivity.h"
#include "platform/outside/VideoAdNetwork.h"
#include "platform/text/Font.h"

using namespace eng;

TEST(FontTest, FamilyResolvesToFilesWithFallbacks) {
  auto font = Font::Get("Noto Sans");
  ASSERT_FALSE(font->faces().empty());
  EXPECT_TRUE(font->exactMatch());
  EXPECT_EQ(font->family(), "Noto Sans");
  // Each listed face has to be backed by a file on disk, so a stale path fails here with its name.
  for (auto& f : font->faces()) EXPECT_TRUE(std::filesystem::exists(f.path)) << f.path;
  const FontFace* latin = font->FaceFor(U'A');
  ASSERT_NE(latin, nullptr);
  EXPECT_EQ(latin->family, "Noto Sans");
  // Scripts the family lacks come from the chain.
  const FontFace* han = font->FaceFor(U'\u86CB');
  ASSERT_NE(han, nullptr);
  EXPECT_NE(han->path, latin->path);
  // Pointers are compared, not contents: a second request must return the very same object.
  EXPECT_EQ(Font::Get("Noto Sans"), font);  // cached

  LogCapture log;
  // An unknown family still yields a font with faces to draw with; only exactMatch() and the
  // warning tell the caller about the substitution.
  auto missing = Font::Get("No Such Family Anywhere");
  EXPECT_FALSE(missing->exactMatch());
  EXPECT_FALSE(missing->faces().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Such Family Anywhere"));
}

TEST(OpenUrlTest, OnlyWebAndMailAddressesReachTheOpener) {
  std::vector<std::string> opened;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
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
    // A fresh capture per case keeps an error logged for one refused address from counting against
    // the next.
    LogCapture log;
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    // Refusal has to be logged as an error, and an accepted address must log none.
    EXPECT_EQ(log.CountLevel(LogLevel::Error) > 0, !c.allowed) << c.url;
  }
  // Four of the ten cases arrive, in call order and unaltered: the upper-case scheme is accepted
  // without being rewritten.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "http://example.org/?a=1&b=2;x",
                                              "HTTPS://EXAMPLE.ORG", "mailto:hello@example.org?subject=Egg"}));
  // The opener refers to the local vector, so it must be removed before the test returns.
  Application::SetUrlOpener({});
  EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST(NativeSideTest, RegisteredImplementationsAreReachable) {
  struct Activity : NativeActivity {
    std::vector<std::string> calls;
    bool Call(const std::string& m, const std::vector<NativeArg>& args) override {
      // Records name and argument count, so startAction with "Save" and 1 becomes "startAction/2".
      calls.push_back(m + "/" + std::to_string(args.size()));
      return true;
    }
  };
  // Registration is global, so this holds only if earlier tests in the process cleared theirs.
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
