#pragma once
// An object the loader thread can load: its asynchronous load queues it, and
// the loader thread calls LoadNow.

namespace Audio {

class LoadRequest {
 public:
  // Loads the object now, on the caller's thread; false when that fails.
  virtual bool LoadNow() = 0;

 protected:
  ~LoadRequest() = default;
};

}  // namespace Audio
