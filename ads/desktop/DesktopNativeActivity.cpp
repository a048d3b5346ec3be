// Desktop native side: ad actions go to the ad manager, banners are declined, shares are copies.
#include "ads/desktop/DesktopNativeActivity.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

#include "ads/AdsManager.h"
#include "ads/desktop/BridgeMessages.h"
#include "ads/desktop/DesktopDialogs.h"
#include "platform/engine/Engine.h"
#include "platform/backend/Application.h"
#include "platform/storage/Files.h"

namespace {
// Answers the app's named native calls on the desktop. Call compares the method name with a fixed
// set: ad actions are posted to the world, which looks up the ad manager when the posted work
// runs, while banner and share calls are handled at once and reply through SendToBridge. Text
// turns a missing or non-string argument into an empty string, so the branches need no argument
// checks. A share runs from PicturesFolder through CopyToPictures to the file opener, and two
// process-wide flags decide whether the copy stays and whether the notice appears.
std::string Text(const std::vector<eng::NativeArg>& args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}

// Reads XDG_PICTURES_DIR from the user's dirs file ("$HOME/Pictures" form), if there is one.
std::string FromUserDirs(const std::string& home) {
  // A variable that is set but empty counts as unset, so the path falls back to .config under
  // home.
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  std::string file = (cfg && *cfg ? std::string(cfg) : home + "/.config") + "/user-dirs.dirs";
  // Through the file layer: the file is outside input (it may be a folder or a FIFO).
  std::istringstream in(eng::Files::Exists(file) ? eng::Files::ReadText(file, 1 << 20).value_or("") : "");
  std::string line;
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=\"";
    // The key has to start the line, so an entry commented out with # is passed over.
    if (line.rfind(key, 0) != 0) continue;
    std::string v = line.substr(key.size());
    // Without a closing quote find gives npos, and the rest of the line is kept.
    v = v.substr(0, v.find('"'));
    // "$HOME" is five characters, so with home "/home/u" the value "$HOME/Pictures" becomes
    // "/home/u/Pictures".
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    // Only an absolute path is accepted; after a relative or empty value the loop goes on to later
    // lines.
    if (!v.empty() && v[0] == '/') return v;
  }
  return {};
}

bool& PicturesNotice() {
  static bool shown = true;
  return shown;
}


bool& KeepSharedCopies() {
  static bool keep = true;
  return keep;
}
}  // namespace

void DesktopNativeActivity::SetPicturesNotice(bool shown) { PicturesNotice() = shown; }
void DesktopNativeActivity::SetKeepSharedCopies(bool keep) { KeepSharedCopies() = keep; }

std::string DesktopNativeActivity::PicturesFolder() {
  const char* h = std::getenv("HOME");
  std::string home = h && *h ? h : ".";
  std::string dir = FromUserDirs(home);
  return dir.empty() ? home + "/Pictures" : dir;
}

std::string DesktopNativeActivity::CopyToPictures(const std::string& source) {
  auto bytes = eng::Files::ReadBytes(source);
  if (!bytes || bytes->empty()) {
    eng::Log::Error("ShareToAll: the picture " + source + " cannot be read");
    return {};
  }
  std::string dir = PicturesFolder();
  if (!eng::Files::CreateDirectories(dir)) return {};
  char stamp[32];
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = dir + "/EggStudio-" + stamp + ".png";
  // The stamp counts whole seconds, so a second share within the same second finds the name taken
  // and ends in "-2.png", the next in "-3.png".
  for (int n = 2; eng::Files::Exists(target); ++n) target = dir + "/EggStudio-" + stamp + "-" + std::to_string(n) + ".png";
  if (!eng::Files::WriteBytes(target, bytes->data(), bytes->size())) return {};
  return target;
}

bool DesktopNativeActivity::Call(const std::string& method, const std::vector<eng::NativeArg>& args) {
  eng::Log::Info("native: " + method + (args.empty() ? "" : " " + Text(args, 0)));
  if (method == "startAction" || method == "isActionLoaded") {
    std::string action = Text(args, 0);
    bool ask = method == "isActionLoaded";
    // Leaving is the desktop's own question, as a desktop program asks before it closes.
    if (!ask && action == "Exit") eng::World::Get().Post([] { DesktopDialogs::ToggleLeaveQuestion(); });
    // Both values are captured by copy, so the posted work does not depend on args outliving this
    // call. "Exit" comes through here too, after its question has been posted.
    eng::World::Get().Post([action, ask] {
      AdsManager* ads = eng::GameObject::FindObjectOfType<AdsManager>();
      if (!ads) {
        eng::Log::Warning("native: no ad manager for " + action);
        return;
      }
      if (ask) ads->IsActionLoaded(action);
      else ads->StartCMSAction(action);
    });
    return true;
  }
  if (method == "showBanner") {
    SendToBridge("BannerAlert", "Unavailable");  // no banners on the desktop
    return true;
  }
  if (method == "hideBanner") return true;
  if (method == "ShareToAll") {
    std::string copy = CopyToPictures(Text(args, 0));
    if (copy.empty()) return false;
    eng::Application::OpenFile(copy);
    // The opener needs the file on disk, so deletion waits until OpenFile has returned. A failed
    // deletion is only logged and the share still counts as done.
    if (!KeepSharedCopies() && !eng::Files::Delete(copy)) eng::Log::Warning("ShareToAll: the copy " + copy + " stays");
    SendToBridge("SaveToAllShared", copy);
    // Nothing else tells the user where the picture went.
    if (PicturesNotice()) eng::World::Get().Post([] { DesktopDialogs::ShowSharedNotice(); });
    return true;
  }
  eng::Log::Warning("native: no method " + method);
  return false;
}

void DesktopNativeActivity::AnnounceStart() {
  SendToBridge("onCMSReady", "true");
  SendToBridge("LoadAds", "");
}
