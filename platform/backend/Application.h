// Process-level requests the app can make of the engine.
#pragma once

namespace eng {

struct Application {
  // Ends the frame loop after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  static void ClearQuit();
};

}  // namespace eng
