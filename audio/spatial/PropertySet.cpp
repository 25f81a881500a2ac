/*
 * Routes property calls to the card while a buffer is attached and to a list of remembered entries
 * otherwise. Set can fill that list, Attach replays it to a new device, and Detach refreshes it
 * from the old one, so values survive an unload and reload of the sound. It takes no lock of its
 * own; callers that share it between threads must hold one.
 */
#include "audio/spatial/PropertySet.h"

#include <algorithm>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

using Platform::Failed;
using Platform::SoundResultName;

bool PropertySet::Attach(const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  device_.reset();
  auto soundDevice = AudioContext::Instance().GetDirectSound();
  // On failure the entries stay untouched, so a later Attach can still replay them.
  if (!soundDevice || Failed(soundDevice->QueryPropertySet(buffer, device_))) {
    device_.reset();
    return false;
  }
  // Entries go out in the order they were first remembered. The results are not checked: one
  // refused property does not stop the others or make Attach fail.
  for (const Entry& entry : entries_) device_->Set(entry.set, entry.id, entry.instance, entry.value);
  return true;
}

void PropertySet::Detach() {
  if (!device_) return;
  for (Entry& entry : entries_) {
    std::vector<uint8_t> value(entry.value.size());
    uint32_t returned = 0;
    // A property that cannot be read back keeps the value it was last remembered with.
    if (Failed(device_->Get(entry.set, entry.id, entry.instance, value, returned))) continue;
    // The device may report a size other than the room it was given. For a 4-byte entry, an answer
    // of 2 shrinks it to 2 bytes and an answer of 8 leaves it at 4.
    value.resize(std::min<size_t>(returned, value.size()));
    entry.value = std::move(value);
  }
  device_.reset();
}

void PropertySet::Reset() {
  device_.reset();
  entries_.clear();
}

PropertySet::Entry* PropertySet::Find(const Guid& set, uint32_t id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.set == set && e.id == id; });
  return it == entries_.end() ? nullptr : &*it;
}

// Support is a question only the device can answer, so without one this returns false and zero,
// even for a remembered property.
bool PropertySet::QuerySupport(const Guid& set, uint32_t id, uint32_t& support) {
  support = 0;
  if (!device_) return false;
  auto result = device_->QuerySupport(set, id, support);
  if (Failed(result)) return LogError("Error = %s", SoundResultName(result));
  return true;
}

bool PropertySet::Get(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                      uint32_t& returned) {
  returned = 0;
  if (device_) {
    auto result = device_->Get(set, id, instance, value, returned);
    if (Failed(result)) return LogError("Error = %s", SoundResultName(result));
    return true;
  }
  const Entry* entry = Find(set, id);
  if (!entry) return false;
  // As a device answers: what fits is copied, `returned` tells the whole size.
  std::copy_n(entry->instance.begin(), std::min(entry->instance.size(), instance.size()), instance.begin());
  std::copy_n(entry->value.begin(), std::min(entry->value.size(), value.size()), value.begin());
  returned = static_cast<uint32_t>(entry->value.size());
  return true;
}

bool PropertySet::Set(const Guid& set, uint32_t id, std::span<const uint8_t> instance, std::span<const uint8_t> value,
                      bool remember) {
  // A refusal by the device is only logged. The value is still remembered if asked for, and the
  // call returns true.
  if (device_) {
    auto result = device_->Set(set, id, instance, value);
    if (Failed(result)) Log("Error = %s", SoundResultName(result));
  }
  if (remember) {
    // Set and id alone identify an entry, so a second call with another instance overwrites the
    // first instead of adding to it.
    Entry* entry = Find(set, id);
    if (!entry) {
      entries_.push_back({set, id, {}, {}});
      entry = &entries_.back();
    }
    entry->instance.assign(instance.begin(), instance.end());
    entry->value.assign(value.begin(), value.end());
  }
  return true;
}

}  // namespace Audio
