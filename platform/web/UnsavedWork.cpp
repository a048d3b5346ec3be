// The page's question "is anything unsaved?", answered by what the app set.
#include "platform/web/UnsavedWork.h"

#include <emscripten.h>

namespace eng::web {
namespace {
std::function<bool()>& Check() {
  static std::function<bool()> check;
  return check;
}
}  // namespace

void SetUnsavedWork(std::function<bool()> hasUnsaved) { Check() = std::move(hasUnsaved); }

}  // namespace eng::web

extern "C" EMSCRIPTEN_KEEPALIVE int egg_has_unsaved_work() {
  const auto& check = eng::web::Check();
  return check && check() ? 1 : 0;
}
