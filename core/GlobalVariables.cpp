// Process-wide lookups shared by the subsystems.
#include "core/GlobalVariables.h"

#include "platform/storage/Files.h"

std::string GlobalVariables::GetDataPath() { return eng::DataFolder::Get(); }
