#pragma once
// The process-wide broadcaster of events: a post reaches every listener registered
// for its category, synchronously, in registration order.

#include <cstdint>

namespace Qel {

class IEventListener;

class IEventManager {
 public:
  virtual ~IEventManager() = default;

  virtual void Post(int category, int code, std::intptr_t data) = 0;
  virtual void AddListener(int category, IEventListener* listener) = 0;
  // From every category.
  virtual void RemoveListener(IEventListener* listener) = 0;
  // From one category.
  virtual void RemoveListener(int category, IEventListener* listener) = 0;
};

}  // namespace Qel
