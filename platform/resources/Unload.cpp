// Freeing unused loaded assets: every asset cache registers how it drops what only it holds.
#include <vector>

#include "platform/resources/Resources.h"

namespace eng {
namespace {
std::vector<std::function<void()>>& Handlers() {
  static std::vector<std::function<void()>> handlers;
  return handlers;
}
}  // namespace

void Resources::UnloadUnusedAssets() {
  for (auto& h : Handlers()) h();
}

void Resources::AddUnloadHandler(std::function<void()> handler) { Handlers().push_back(std::move(handler)); }

}  // namespace eng
