#pragma once
// The base of every pooled audio library object.

#include <memory>

namespace Audio {

class IAudioBase {
 public:
  virtual ~IAudioBase() = default;
  // Unloads the object, resets it and returns it to its pool.
  virtual void Release() = 0;
  virtual bool IsInitialized() = 0;
  virtual bool Load() = 0;
  virtual bool Unload() = 0;
  virtual bool IsLoaded() = 0;

  // Ends a holder's use of a pooled object (for std::unique_ptr).
  struct Releaser {
    void operator()(IAudioBase* object) const {
      if (object) object->Release();
    }
  };
};

// A pooled object held by its one user; dropping it releases the object.
template <typename T>
using AudioPtr = std::unique_ptr<T, IAudioBase::Releaser>;

}  // namespace Audio
