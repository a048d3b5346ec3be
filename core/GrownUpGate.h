// The grown-up gate before anything leaves the app: a sum shown with number buttons that a
// young child cannot answer and a parent answers in a few seconds. The right answer opens what
// was asked for; a wrong digit, the close button or the back key closes the gate and opens
// nothing. Each scene has one on its panel "GrownUpGate" (the controller's grownUpGate), and the
// controller installs it as the outward gate (eng::Application::OpenOutside), so every outward
// link, the web build's included, asks it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/GateSum.h"
#include "platform/engine/Engine.h"

namespace eng {
class Text;
}

class GrownUpGate : public eng::ComponentBase<GrownUpGate> {
 public:
  GrownUpGate();

  eng::Ref<eng::Text> textSum;  // "a + b = ?", then the digits typed so far

  // Makes the current scene's gate (Aplikacija::grownUpGate) the outward gate of every link.
  static void InstallAsOutwardGate();

  // Shows the gate with a new sum; passed runs once, when the answer is complete and right. A
  // second question while one is open replaces it.
  void Ask(std::function<void()> passed);
  void Digit(int digit);
  void Close();
  bool IsOpen() const;
  const GateSum& sum() const { return sum_; }

 private:
  void ShowSum();
  GateSum sum_;
  std::string typed_;
  std::function<void()> passed_;
  std::string escapeBefore_;
  uint32_t state_ = 0;  // 0: not seeded yet
};
