#pragma once

namespace Audio {

// Told whenever a music segment starts.
class INotifySink {
 public:
  virtual ~INotifySink() = default;
  virtual void OnSegmentStart() = 0;
};

}  // namespace Audio
