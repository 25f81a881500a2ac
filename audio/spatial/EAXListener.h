#pragma once
// The listener's EAX 2.0 environment: sent to the card through the listener's
// probe buffer while the EAX setting is on and the card offers it; no copy kept.

#include <memory>

#include "audio/spatial/IEAXListener.h"
#include "audio/spatial/PropertyGuids.h"
#include "platform/sound/KsPropertySet.h"

namespace Platform {
class SoundBuffer;
}

namespace Audio {

class EAXListener final : public IEAXListener {
 public:
  bool SetRoom(int32_t value) override { return Send(kEaxListenerRoom, value); }
  bool SetRoomHF(int32_t value) override { return Send(kEaxListenerRoomHF, value); }
  bool SetRoomRolloffFactor(float value) override { return Send(kEaxListenerRoomRolloffFactor, value); }
  bool SetDecayTime(float value) override { return Send(kEaxListenerDecayTime, value); }
  bool SetDecayHFRatio(float value) override { return Send(kEaxListenerDecayHFRatio, value); }
  bool SetReflections(int32_t value) override { return Send(kEaxListenerReflections, value); }
  bool SetReflectionsDelay(float value) override { return Send(kEaxListenerReflectionsDelay, value); }
  bool SetReverb(int32_t value) override { return Send(kEaxListenerReverb, value); }
  bool SetReverbDelay(float value) override { return Send(kEaxListenerReverbDelay, value); }
  bool SetEnvironment(uint32_t value) override { return Send(kEaxListenerEnvironment, value); }
  bool SetEnvironmentSize(float value) override { return Send(kEaxListenerEnvironmentSize, value); }
  bool SetEnvironmentDiffusion(float value) override { return Send(kEaxListenerEnvironmentDiffusion, value); }
  bool SetAirAbsorptionHF(float value) override { return Send(kEaxListenerAirAbsorptionHF, value); }
  bool SetFlags(uint32_t value) override { return Send(kEaxListenerFlags, value); }
  bool SetAll(const EaxListenerRecord& record) override { return Send(kEaxListenerAll, record); }
  // Reads the environment from the card; nothing while detached.
  bool GetAll(EaxListenerRecord& record) override;

  // True without attaching when the EAX setting is off; otherwise the probe
  // buffer must offer the listener properties, which are set to the generic
  // environment.
  bool Attach(const std::shared_ptr<Platform::SoundBuffer>& probe);
  void Release() { device_.reset(); }
  bool IsAttached() const { return device_ != nullptr; }

 private:
  template <typename T>
  bool Send(uint32_t id, const T& value);

  std::shared_ptr<Platform::KsPropertySet> device_;
};

}  // namespace Audio
