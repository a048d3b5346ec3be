// GlobalEnum's name lookup.
#include "paint/GlobalEnum.h"

#include "platform/log/Log.h"

int GlobalEnum::GetEnumType(std::string_view type, std::span<const std::string_view> enumNames) {
  for (size_t i = 0; i < enumNames.size(); ++i)
    if (enumNames[i] == type) return static_cast<int>(i);
  eng::Log::Error("GetEnumType : _" + std::string(type) + "_");
  // An unknown mode name yields 5, which is no FarbanjeMode, so check the result before casting
  // it.
  return static_cast<int>(enumNames.size());
}
