// The grown-up gate's sums, digits and outcome.
#include "core/GrownUpGate.h"

#include <cstdlib>
#include <random>

#include "core/Aplikacija.h"
#include "core/EscapeButton.h"
#include "platform/backend/Application.h"
#include "platform/ui/Graphic.h"

namespace {
// Holds back an outward link until a sum is answered digit by digit. Ask stores the continuation
// and shows a new sum; Digit checks each press and, on the last right one, closes the gate and
// runs the continuation. While open, the gate takes over the back key's state and hands it back on
// closing.
constexpr const char* kGateState = "grownUpGate";

// A replayed session (EGG_GATE_SEED) asks the same sums; otherwise they are unforeseeable.
uint32_t FirstState() {
  if (const char* seed = std::getenv("EGG_GATE_SEED")) {
    const uint32_t s = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
    // Zero is replaced because the shift-and-XOR generator would stay at zero for ever, and Ask
    // reads zero as not seeded. A seed text without digits also parses to 0 and so becomes 1.
    return s ? s : 1;
  }
  std::random_device device;
  const uint32_t s = device();
  return s ? s : 1;
}
}  // namespace

GrownUpGate::GrownUpGate() {
  RegisterReferences(&GrownUpGate::textSum);
  Expose("Digit", &GrownUpGate::Digit);
  Expose("Close", &GrownUpGate::Close);
}

void GrownUpGate::InstallAsOutwardGate() {
  // Whichever scene is current asks its own gate; a scene without one opens nothing.
  eng::Application::SetOutwardGate([](const std::string& url, std::function<void()> proceed) {
    Aplikacija* app = Aplikacija::Instance();
    if (app && app->grownUpGate) {
      app->grownUpGate->Ask(std::move(proceed));
      return;
    }
    eng::Log::Error("OpenOutside: no grown-up gate in this scene; not opening " + url);
  });
}

bool GrownUpGate::IsOpen() const { return gameObject()->activeSelf(); }

void GrownUpGate::Ask(std::function<void()> passed) {
  passed_ = std::move(passed);
  if (state_ == 0) state_ = FirstState();
  sum_ = NextGateSum(state_);
  typed_.clear();
  ShowSum();
  // A question asked while open skips this block; saving again would store the gate's own state as
  // the one to restore.
  if (!IsOpen()) {
    gameObject()->SetActive(true);
    if (auto* esc = eng::GameObject::FindObjectOfType<EscapeButton>()) {
      escapeBefore_ = esc->StateToEscape();
      esc->SetStateToEscape(kGateState);
    }
  }
  eng::Log::Info("GrownUpGate: asking");
}

void GrownUpGate::Digit(int digit) {
  if (!IsOpen() || digit < 0 || digit > 9) return;
  typed_ += static_cast<char>('0' + digit);
  const std::string answer = std::to_string(sum_.Answer());
  // The typed digits must begin the answer: for 17, "1" waits for more, while "2" or "18" closes
  // the gate at once.
  if (answer.compare(0, typed_.size(), typed_) != 0) {
    eng::Log::Info("GrownUpGate: wrong answer");
    Close();
    return;
  }
  ShowSum();
  if (typed_.size() < answer.size()) return;
  eng::Log::Info("GrownUpGate: passed");
  // Moved out first because Close clears passed_. Running it after Close also lets it ask a new
  // question without that being wiped.
  std::function<void()> passed = std::move(passed_);
  Close();
  if (passed) passed();
}

void GrownUpGate::Close() {
  passed_ = nullptr;
  typed_.clear();
  if (!IsOpen()) return;
  gameObject()->SetActive(false);
  if (auto* esc = eng::GameObject::FindObjectOfType<EscapeButton>())
    if (esc->StateToEscape() == kGateState) esc->SetStateToEscape(escapeBefore_);
}

void GrownUpGate::ShowSum() {
  if (!textSum) return;
  textSum->text = std::to_string(sum_.a) + " + " + std::to_string(sum_.b) + " = " + (typed_.empty() ? "?" : typed_);
}
