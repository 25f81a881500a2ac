/*
 * Passes listener properties straight to the card. With no card attached, setters succeed and the
 * value is lost, while reading back fails.
 */
#include "audio/spatial/EAXListener.h"

#include "audio/core/AudioContext.h"
#include "audio/spatial/PropertyIo.h"

namespace Audio {

using Platform::Failed;

template <typename T>
bool EAXListener::Send(uint32_t id, const T& value) {
  if (!device_) return true;
  return !Failed(SendProperty(*device_, kEaxListenerProperties, id, value));
}

bool EAXListener::GetAll(EaxListenerRecord& record) {
  if (!device_) return false;
  return !Failed(ReadProperty(*device_, kEaxListenerProperties, kEaxListenerAll, record));
}

bool EAXListener::Attach(const std::shared_ptr<Platform::SoundBuffer>& probe) {
  device_.reset();
  AudioContext& context = AudioContext::Instance();
  // Success here still leaves the listener detached, so a true result does not prove that EAX is
  // active.
  if (!context.Settings().eax) return true;
  auto device = context.QueryPropertySet(probe);
  if (!device || !SupportsGetAndSet(*device, kEaxListenerProperties, kEaxListenerAll)) return false;
  // Attaching overwrites the environment, so earlier settings must be sent again.
  if (Failed(SendProperty(*device, kEaxListenerProperties, kEaxListenerAll, EaxListenerRecord()))) return false;
  device_ = std::move(device);
  return true;
}

}  // namespace Audio
