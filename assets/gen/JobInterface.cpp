#include "Jobs.h"
namespace art {
void JobInterface(const JobContext&) {}
}  // namespace art
