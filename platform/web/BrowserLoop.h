// The frame loop driven by the browser: the page must return to it between frames, so each
// animation frame runs one step of the engine's loop (no loop of our own, no blocking).
#pragma once
#include <functional>
#include <memory>

#include "platform/backend/Backend.h"

namespace eng::web {

// Takes the backend, runs frames until the app quits, then calls atEnd with the frame count.
// Returns at once; the browser calls the frames afterwards.
void RunInBrowser(std::unique_ptr<Backend> backend, std::function<void(int frames)> atEnd);

}  // namespace eng::web
