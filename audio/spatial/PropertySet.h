#pragma once
// A 3D sound's or the listener's way to a sound card's property sets. It
// remembers what was set with `remember`, so that the properties reach the card
// again when a buffer is attached anew, and answers from that memory while no
// buffer is attached.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "audio/spatial/PropertyGuids.h"
#include "platform/sound/KsPropertySet.h"

namespace Platform {
class SoundBuffer;
}

namespace Audio {

class PropertySet {
 public:
  // Takes the buffer's property-set interface (false when it has none) and
  // replays every remembered property to it.
  bool Attach(const std::shared_ptr<Platform::SoundBuffer>& buffer);
  // Reads every remembered property back from the device, then lets go of it.
  void Detach();
  // Forgets the remembered properties (and the device).
  void Reset();
  bool IsAttached() const { return device_ != nullptr; }

  bool QuerySupport(const Guid& set, uint32_t id, uint32_t& support);
  bool Get(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value, uint32_t& returned);
  bool Set(const Guid& set, uint32_t id, std::span<const uint8_t> instance, std::span<const uint8_t> value,
           bool remember);

 private:
  struct Entry {
    Guid set;
    uint32_t id = 0;
    std::vector<uint8_t> instance;
    std::vector<uint8_t> value;
  };
  Entry* Find(const Guid& set, uint32_t id);

  std::shared_ptr<Platform::KsPropertySet> device_;
  std::vector<Entry> entries_;
};

}  // namespace Audio
