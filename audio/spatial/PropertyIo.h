#pragma once
// Sending and reading one fixed-size property record through a property-set
// interface.

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "audio/spatial/PropertyGuids.h"
#include "platform/sound/KsPropertySet.h"

namespace Audio {

template <typename T>
Platform::SoundResult SendProperty(Platform::KsPropertySet& set, const Guid& guid, uint32_t id, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  return set.Set(guid, id, {}, std::span<const uint8_t>(bytes, sizeof(T)));
}

// Reads the record; `value` changes only when the device answered the whole record.
template <typename T>
Platform::SoundResult ReadProperty(Platform::KsPropertySet& set, const Guid& guid, uint32_t id, T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  uint8_t bytes[sizeof(T)] = {};
  uint32_t returned = 0;
  auto result = set.Get(guid, id, {}, std::span<uint8_t>(bytes, sizeof(T)), returned);
  if (Platform::Succeeded(result) && returned >= sizeof(T)) std::memcpy(&value, bytes, sizeof(T));
  return result;
}

// True when the device reports get-and-set support for the property.
inline bool SupportsGetAndSet(Platform::KsPropertySet& set, const Guid& guid, uint32_t id) {
  uint32_t support = 0;
  auto result = set.QuerySupport(guid, id, support);
  return Platform::Succeeded(result) && (support & kSupportGetAndSet) == kSupportGetAndSet;
}

}  // namespace Audio
