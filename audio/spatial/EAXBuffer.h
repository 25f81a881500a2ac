#pragma once
// The EAX 2.0 buffer properties of a 3D sound: a cached record, sent to the
// card while one takes it (whatever the listener's EAX setting).

#include <memory>

#include "audio/spatial/IEAXBuffer.h"
#include "audio/spatial/PropertyGuids.h"
#include "platform/sound/KsPropertySet.h"

namespace Platform {
class SoundBuffer;
}

namespace Audio {

class EAXBuffer final : public IEAXBuffer {
 public:
  bool SetDirect(int32_t value) override { return SetField(&EaxBufferRecord::direct, kEaxBufferDirect, value); }
  bool SetDirectHF(int32_t value) override { return SetField(&EaxBufferRecord::directHF, kEaxBufferDirectHF, value); }
  bool SetRoom(int32_t value) override { return SetField(&EaxBufferRecord::room, kEaxBufferRoom, value); }
  bool SetRoomHF(int32_t value) override { return SetField(&EaxBufferRecord::roomHF, kEaxBufferRoomHF, value); }
  bool SetRoomRolloffFactor(float value) override {
    return SetField(&EaxBufferRecord::roomRolloffFactor, kEaxBufferRoomRolloffFactor, value);
  }
  bool SetObstruction(int32_t value) override {
    return SetField(&EaxBufferRecord::obstruction, kEaxBufferObstruction, value);
  }
  bool SetObstructionLFRatio(float value) override {
    return SetField(&EaxBufferRecord::obstructionLFRatio, kEaxBufferObstructionLFRatio, value);
  }
  bool SetOcclusion(int32_t value) override {
    return SetField(&EaxBufferRecord::occlusion, kEaxBufferOcclusion, value);
  }
  bool SetOcclusionLFRatio(float value) override {
    return SetField(&EaxBufferRecord::occlusionLFRatio, kEaxBufferOcclusionLFRatio, value);
  }
  bool SetOcclusionRoomRatio(float value) override {
    return SetField(&EaxBufferRecord::occlusionRoomRatio, kEaxBufferOcclusionRoomRatio, value);
  }
  bool SetOutsideVolumeHF(int32_t value) override {
    return SetField(&EaxBufferRecord::outsideVolumeHF, kEaxBufferOutsideVolumeHF, value);
  }
  bool SetAirAbsorptionFactor(float value) override {
    return SetField(&EaxBufferRecord::airAbsorptionFactor, kEaxBufferAirAbsorptionFactor, value);
  }
  bool SetFlags(uint32_t value) override { return SetField(&EaxBufferRecord::flags, kEaxBufferFlags, value); }
  bool SetAll(const EaxBufferRecord& record) override;
  bool GetAll(EaxBufferRecord& record) override;

  // Takes the buffer's property set when it offers these properties and sends
  // the cached record; false (and nothing attached) otherwise.
  bool Attach(const std::shared_ptr<Platform::SoundBuffer>& buffer);
  // Reads the record back into the cache and lets go of the card.
  void Detach();
  void Reset();
  bool IsAttached() const { return device_ != nullptr; }

 private:
  template <typename T>
  bool SetField(T EaxBufferRecord::*field, uint32_t id, T value);

  std::shared_ptr<Platform::KsPropertySet> device_;
  EaxBufferRecord record_;
};

}  // namespace Audio
