// The no-window backend: a fixed time step, input only from queued (scripted) events, nothing drawn.
#pragma once
#include "platform/backend/Backend.h"

namespace eng {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(float step = 1.0f / 60.0f) : step_(step) {}
  bool Init(const BackendConfig& config) override;
  void PollEvents() override {}
  bool QuitRequested() const override { return false; }
  float NextFrameTime() override { return step_; }
  void Render() override;  // nothing is drawn; cameras still report they rendered
  void Present() override {}
  void Shutdown() override {}
  const char* Name() const override { return "headless"; }

 private:
  float step_;
};

}  // namespace eng
