// The two designs that come with the app (numbers 0 and 1). Their design files are the resources
// "XML/EggSave0" and "XML/EggSave1"; their pictures are the resources "Designs/MainTex<n>",
// "Designs/Maskazasljokice<n>" and "Designs/thumbScreenShoot<n>" (PNG), which the first start
// copies into the data folder, where the gallery and the design loader look for every design.
#pragma once
#include <string>

struct BundledDesigns {
  static constexpr int kFirst = 0;
  static constexpr int kCount = 2;

  // Copies each bundled picture to <dataFolder>/<name><n>.png unless that file already exists.
  // Call once, at the first start, before the index is first written. False (and an error in
  // the log) when a picture is missing from the resources or could not be written; the copies
  // that succeeded stay.
  static bool Install(const std::string& dataFolder);
};
