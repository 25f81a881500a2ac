#pragma once
// A buffer's property-set interface, through which a sound card offers effects
// beyond the mixer's own (environmental reverb, extended 3D placement). The
// software mixer has none of them: its buffers answer with UnsupportedPropertySet.
// Another implementation can be put in place through SoundDevice::SetPropertySetProvider.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/sound/SoundGuid.h"
#include "platform/sound/SoundResult.h"

namespace Platform {

class SoundBuffer;

// Support flags answered by QuerySupport.
inline constexpr uint32_t kPropertySupportGet = 0x1;
inline constexpr uint32_t kPropertySupportSet = 0x2;

class KsPropertySet {
 public:
  virtual ~KsPropertySet() = default;
  // The value bytes are copied into `value` (at most its size); `returned` tells how many the property has.
  virtual SoundResult Get(const SoundGuid& set, uint32_t id, std::span<const uint8_t> instance,
                          std::span<uint8_t> value, uint32_t& returned) = 0;
  virtual SoundResult Set(const SoundGuid& set, uint32_t id, std::span<const uint8_t> instance,
                          std::span<const uint8_t> value) = 0;
  virtual SoundResult QuerySupport(const SoundGuid& set, uint32_t id, uint32_t& support) = 0;
};

// The answer of a card without effects: every property set is unsupported.
class UnsupportedPropertySet final : public KsPropertySet {
 public:
  SoundResult Get(const SoundGuid&, uint32_t, std::span<const uint8_t>, std::span<uint8_t>,
                  uint32_t& returned) override {
    returned = 0;
    return kDsErrUnsupported;
  }
  SoundResult Set(const SoundGuid&, uint32_t, std::span<const uint8_t>, std::span<const uint8_t>) override {
    return kDsErrUnsupported;
  }
  SoundResult QuerySupport(const SoundGuid&, uint32_t, uint32_t& support) override {
    support = 0;
    return kDsErrUnsupported;
  }
};

}  // namespace Platform
