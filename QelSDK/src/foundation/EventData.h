#pragma once
// Event and observer data is pointer-sized: 0, an object or a record that lives
// for the duration of the call.

#include <cstdint>

namespace Qel {

template <typename T>
std::intptr_t ToEventData(T* pointer) {
  return reinterpret_cast<std::intptr_t>(pointer);
}

template <typename T>
T* FromEventData(std::intptr_t data) {
  return reinterpret_cast<T*>(data);
}

}  // namespace Qel
