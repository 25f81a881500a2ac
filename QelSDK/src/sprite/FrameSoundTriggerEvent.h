#pragma once
// Posts a named sound trigger when its frame is reached: the event (category
// 3, code 0) whose data points to a std::string holding the name, valid only
// during the post.

#include <string>

#include "QelSDK/src/sprite/FrameEvent.h"

namespace Qel {

class FrameSoundTriggerEvent : public FrameEvent {
 public:
  static constexpr int kEventCategory = 3;
  static constexpr int kEventCode = 0;

  explicit FrameSoundTriggerEvent(std::string name) : name_(std::move(name)) {}

  // Posts the trigger when the name is not empty; false.
  bool Fire(int frameStart, int frameDuration, int time) override;

  const std::string& GetName() const { return name_; }

 private:
  std::string name_;
};

}  // namespace Qel
