// The process-wide registration points of the native side and the video-ad network.
#include "platform/outside/NativeActivity.h"
#include "platform/outside/VideoAdNetwork.h"

namespace eng {
namespace {
// Keeps one process-wide shared pointer for each interface type, empty until Set fills it. Get
// lends a raw pointer without a share in ownership, so once Set replaces the object, a pointer
// fetched earlier may dangle.
template <class T> std::shared_ptr<T>& Slot() {
  static std::shared_ptr<T> slot;
  return slot;
}
}  // namespace

void NativeActivity::Set(std::shared_ptr<NativeActivity> a) { Slot<NativeActivity>() = std::move(a); }
NativeActivity* NativeActivity::Get() { return Slot<NativeActivity>().get(); }
void NativeFunctions::Set(std::shared_ptr<NativeFunctions> f) { Slot<NativeFunctions>() = std::move(f); }
NativeFunctions* NativeFunctions::Get() { return Slot<NativeFunctions>().get(); }
void VideoAdNetwork::Set(std::shared_ptr<VideoAdNetwork> n) { Slot<VideoAdNetwork>() = std::move(n); }
VideoAdNetwork* VideoAdNetwork::Get() { return Slot<VideoAdNetwork>().get(); }

}  // namespace eng
