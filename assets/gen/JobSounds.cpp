#include "Jobs.h"
namespace art {
void JobSounds(const JobContext&) {}
}  // namespace art
