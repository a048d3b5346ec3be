// The generator's jobs: each writes one group of resources under the output folder. The build
// runs them as separate commands, in parallel.
#pragma once
#include <string>

namespace art {

struct JobContext {
  std::string out;     // the generated resources root (build/resources)
  std::string assets;  // the assets source folder
};

void JobEggTextures(const JobContext& ctx);
void JobPatterns(const JobContext& ctx);
void JobStickers(const JobContext& ctx);
void JobFaces(const JobContext& ctx);
void JobInterface(const JobContext& ctx);
void JobLanguages(const JobContext& ctx);
void JobBackgrounds(const JobContext& ctx);
void JobSounds(const JobContext& ctx);
void JobDesigns(const JobContext& ctx);

}  // namespace art
