// First-start copy of the bundled designs' pictures into the data folder.
#include "assets/bundled/BundledDesigns.h"

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

// Copies three pictures for each bundled design from the resources into the data folder, one file
// at a time. A failure is logged and remembered in ok while the loops carry on, so one missing
// picture does not hold back the others.
bool BundledDesigns::Install(const std::string& dataFolder) {
  bool ok = true;
  for (int n = kFirst; n < kFirst + kCount; ++n)
    for (const char* name : {"MainTex", "Maskazasljokice", "thumbScreenShoot"}) {
      const std::string file = std::string(name) + std::to_string(n) + ".png";
      const std::string target = dataFolder + "/" + file;
      if (eng::Files::Exists(target)) continue;
      auto source = eng::Resources::FindFile("Designs/" + std::string(name) + std::to_string(n), {".png"});
      // A failed lookup and a failed read both end as an empty optional, so one check covers them.
      auto bytes = source ? eng::Files::ReadBytes(*source) : std::nullopt;
      if (!bytes) {
        eng::Log::Error("BundledDesigns: missing resource Designs/" + file);
        ok = false;
        continue;
      }
      if (!eng::Files::WriteBytes(target, bytes->data(), bytes->size())) {
        eng::Log::Error("BundledDesigns: cannot write " + target);
        ok = false;
      }
    }
  return ok;
}
