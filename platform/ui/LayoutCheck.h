// A check of what a user can reach on the screen as it is now: every shown, interactive object
// (buttons, sliders, scrollbars, scroll views) must lie wholly on the screen and be the top-most
// target all over itself, not partly under another object. Objects wholly behind a modal panel
// (a ray target over the whole screen) are left out: they are meant to be out of reach. 3-D
// objects that take touches (the painted egg) can be named too: the interface may cover at most
// a small share of them.
#pragma once
#include <string>
#include <vector>

namespace eng {

class GameObject;

struct LayoutFault {
  std::string object;  // path of the object
  std::string what;    // "partly off the screen", "under <path>", ...
};

struct LayoutCheckOptions {
  std::vector<GameObject*> touchTargets;  // 3-D objects with colliders
  float coveredShareAllowed = 0.05f;      // of a touch target's points on the screen
  int samples = 5;                        // per side of each object's grid of test points
};

std::vector<LayoutFault> FindLayoutFaults(const LayoutCheckOptions& options = {});

}  // namespace eng
