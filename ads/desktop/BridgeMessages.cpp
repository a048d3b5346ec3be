// Native → app messages, queued onto the frame loop.
#include "ads/desktop/BridgeMessages.h"

#include "platform/engine/Engine.h"

// Queues a named message and looks up its receiver only on delivery, so the bridge need not exist
// when sending.
void SendToBridge(const std::string& method, const std::string& argument) {
  // Captured by value, since the caller's strings may be gone by then.
  eng::World::Get().Post([method, argument] {
    eng::GameObject* bridge = eng::GameObject::Find("DravikCMS");
    if (!bridge) {
      eng::Log::Error("No object DravikCMS to receive " + method);
      return;
    }
    bridge->SendMessage(method, argument);
  });
}
