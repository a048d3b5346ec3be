#include "Jobs.h"
namespace art {
void JobLanguages(const JobContext&) {}
}  // namespace art
