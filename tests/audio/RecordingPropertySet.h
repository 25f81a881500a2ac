/*
 * Set appends each accepted value to one list, which serves both as the stored state and as the
 * record. Get searches that list from its end, so the newest value answers, while CallsOf copies
 * the matching entries out from oldest to newest. The supported sets are fixed at construction,
 * and a refused Set leaves no entry.
 */
#pragma once
// A property-set interface that answers like a card with effects: it supports
// the sets it is told to, keeps what is set and records every call.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/sound/KsPropertySet.h"

namespace QelTest {

class RecordingPropertySet final : public Platform::KsPropertySet {
 public:
  struct Call {
    Platform::SoundGuid set;
    uint32_t id = 0;
    std::vector<uint8_t> value;
  };

  explicit RecordingPropertySet(std::vector<Platform::SoundGuid> supported) : supported_(std::move(supported)) {}

  Platform::SoundResult Get(const Platform::SoundGuid& set, uint32_t id, std::span<const uint8_t>,
                            std::span<uint8_t> value, uint32_t& returned) override {
    returned = 0;
    if (!Supports(set)) return Platform::kDsErrUnsupported;
    for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
      if (it->set == set && it->id == id) {
        // A short buffer gets the part that fits, yet returned tells the full size: an 8-byte
        // value read into 4 bytes copies 4 and reports 8.
        const size_t n = std::min(value.size(), it->value.size());
        std::copy_n(it->value.begin(), n, value.begin());
        returned = static_cast<uint32_t>(it->value.size());
        return Platform::kDsOk;
      }
    }
    // The set is supported but holds nothing under this id, so returned stays 0.
    return Platform::kDsErrInvalidParam;
  }
  Platform::SoundResult Set(const Platform::SoundGuid& set, uint32_t id, std::span<const uint8_t>,
                            std::span<const uint8_t> value) override {
    if (!Supports(set)) return Platform::kDsErrUnsupported;
    sets.push_back({set, id, {value.begin(), value.end()}});
    return Platform::kDsOk;
  }
  Platform::SoundResult QuerySupport(const Platform::SoundGuid& set, uint32_t, uint32_t& support) override {
    // An unsupported set shows as a support of 0; the result is kDsOk either way.
    support = Supports(set) ? (Platform::kPropertySupportGet | Platform::kPropertySupportSet) : 0;
    return Platform::kDsOk;
  }

  // The calls of one set and id, in order.
  std::vector<Call> CallsOf(const Platform::SoundGuid& set, uint32_t id) const {
    std::vector<Call> out;
    for (const auto& call : sets) {
      if (call.set == set && call.id == id) out.push_back(call);
    }
    return out;
  }

  std::vector<Call> sets;

 private:
  bool Supports(const Platform::SoundGuid& set) const {
    return std::find(supported_.begin(), supported_.end(), set) != supported_.end();
  }
  std::vector<Platform::SoundGuid> supported_;
};

}  // namespace QelTest
