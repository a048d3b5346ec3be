// artgen: the build-time generator of the app's pictures and sounds.
//   artgen <job> <output resources folder> <assets folder>
#include <cstdio>
#include <exception>
#include <map>
#include <string>

#include "Jobs.h"

// Looks the job up by name in a table and runs it with the two folders. Exit code 0 means done, 1
// that the job threw, 2 a wrong call, which also prints the job names in alphabetical order.
int main(int argc, char** argv) {
  const std::map<std::string, void (*)(const art::JobContext&)> jobs = {
      {"egg", art::JobEggTextures},     {"patterns", art::JobPatterns},  {"stickers", art::JobStickers},
      {"faces", art::JobFaces},         {"interface", art::JobInterface}, {"languages", art::JobLanguages},
      {"backgrounds", art::JobBackgrounds}, {"sounds", art::JobSounds},  {"designs", art::JobDesigns},
  };
  // The count is tested first, so argv[1] is looked up only when it exists.
  if (argc != 4 || !jobs.count(argv[1])) {
    std::fprintf(stderr, "usage: artgen <job> <out> <assets>; jobs:");
    for (const auto& [name, fn] : jobs) std::fprintf(stderr, " %s", name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  try {
    jobs.at(argv[1])({argv[2], argv[3]});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen %s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
