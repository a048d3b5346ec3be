#include "Jobs.h"
namespace art {
void JobStickers(const JobContext&) {}
}  // namespace art
