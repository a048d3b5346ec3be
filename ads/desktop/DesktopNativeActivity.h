// The desktop's stand-in for the maker's native plug-in: answers the activity methods with the
// documented messages, forwards ad actions to the in-app ad manager, and shares a picture by
// copying it to the user's Pictures folder and opening it with the desktop's opener.
#pragma once
#include <string>
#include <vector>

#include "platform/outside/NativeActivity.h"

class DesktopNativeActivity : public eng::NativeActivity {
 public:
  bool Call(const std::string& method, const std::vector<eng::NativeArg>& args) override;
  // Sends what the plug-in sends when the app starts: "onCMSReady" "true", then "LoadAds".
  static void AnnounceStart();
  // The folder shared pictures are copied to: the XDG Pictures folder (or ~/Pictures).
  static std::string PicturesFolder();
  // Copies the picture there under a new name; empty when it could not.
  static std::string CopyToPictures(const std::string& source);
  // Whether a share ends with the notice that the picture is in the Pictures folder (on by
  // default). The page turns it off: its copy stays inside the page, and the browser's own share
  // sheet or download bar is what the user sees.
  static void SetPicturesNotice(bool shown);
  // Whether the copy stays in the Pictures folder once the file opener has taken it (on by
  // default). The page turns it off: its folder is page memory that nobody sees, and the opener
  // has already handed the bytes to the browser.
  static void SetKeepSharedCopies(bool keep);
};
