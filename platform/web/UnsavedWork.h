// Whether the app holds work that handing the store to another tab would lose: the page asks
// before it lets go (page/one-tab.js), and the app says how to tell.
#pragma once
#include <functional>

namespace eng::web {

void SetUnsavedWork(std::function<bool()> hasUnsaved);

}  // namespace eng::web
