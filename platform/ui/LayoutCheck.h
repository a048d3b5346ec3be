// A check of what a user can reach on the screen as it is now: every shown, interactive object
// (buttons, sliders, scrollbars, scroll views) must lie wholly on the screen and be the top-most
// target all over itself, not partly under another object. Objects wholly behind a modal panel
// (a ray target over the whole screen) are left out: they are meant to be out of reach. 3-D
// objects that take touches (the painted egg) can be named too: the interface may cover at most
// a small share of them. Objects that take no taps but are drawn over the rest (a notice) can be
// named too: they must cover no control a user can reach, nor what the caller keeps clear.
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
  // Shown interface objects that take no taps, drawn over the screen: each must lie on the
  // screen and overlap no reachable control and nothing in keepClear (a card the user reads).
  std::vector<GameObject*> overlays;
  std::vector<GameObject*> keepClear;
};

std::vector<LayoutFault> FindLayoutFaults(const LayoutCheckOptions& options = {});

}  // namespace eng
