// The video-ad network as the ad layer reaches it: initialise, ask whether a placement is ready,
// show a placement and hear how it ended. The result callback runs on the frame thread.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class ShowResult { Failed, Skipped, Finished };

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // An empty placement means the network's default placement.
  virtual bool IsReady(const std::string& placement = "") const = 0;
  virtual void Show(const std::string& placement = "", std::function<void(ShowResult)> onResult = {}) = 0;

  static void Set(std::shared_ptr<VideoAdNetwork> network);
  static VideoAdNetwork* Get();  // null when none is registered
};

}  // namespace eng
