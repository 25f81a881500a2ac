#pragma once
// The receiver of posted events; see EventCodes.h for the categories and codes.

#include <cstdint>

namespace Qel {

class IEventListener {
 public:
  virtual ~IEventListener() = default;
  virtual void OnEvent(int category, int code, std::intptr_t data) = 0;
};

}  // namespace Qel
