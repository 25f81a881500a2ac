/*
 * Keeps a sound's EAX values in a record that outlives the card's property set. Setters write the
 * record first and then the card, if attached; attaching sends the whole record, and detaching
 * reads it back. Attach, Detach and Reset take no lock themselves, so their caller must hold the
 * state lock.
 */
#include "audio/spatial/EAXBuffer.h"

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/spatial/PropertyIo.h"

namespace Audio {

using Platform::Failed;

// The loader thread attaches and detaches the device under the state lock,
// which every call here takes too.

template <typename T>
bool EAXBuffer::SetField(T EaxBufferRecord::*field, uint32_t id, T value) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  // The record keeps the value even if the card then refuses it, so false does not mean unchanged.
  record_.*field = value;
  if (device_) return !Failed(SendProperty(*device_, kEaxBufferProperties, id, value));
  return true;
}

bool EAXBuffer::SetAll(const EaxBufferRecord& record) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  record_ = record;
  if (device_) return !Failed(SendProperty(*device_, kEaxBufferProperties, kEaxBufferAll, record_));
  return true;
}

bool EAXBuffer::GetAll(EaxBufferRecord& record) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  if (device_) ReadProperty(*device_, kEaxBufferProperties, kEaxBufferAll, record_);
  record = record_;
  return true;
}

bool EAXBuffer::Attach(const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  device_.reset();
  auto device = AudioContext::Instance().QueryPropertySet(buffer);
  if (!device || !SupportsGetAndSet(*device, kEaxBufferProperties, kEaxBufferAll)) return false;
  if (Failed(SendProperty(*device, kEaxBufferProperties, kEaxBufferAll, record_))) return false;
  // Stored only once the card has accepted the record; a failure leaves the sound detached with
  // its values kept.
  device_ = std::move(device);
  return true;
}

void EAXBuffer::Detach() {
  if (!device_) return;
  // Must precede the release, so that the next attach resumes with the card's last values.
  ReadProperty(*device_, kEaxBufferProperties, kEaxBufferAll, record_);
  device_.reset();
}

void EAXBuffer::Reset() {
  device_.reset();
  record_ = EaxBufferRecord();
}

}  // namespace Audio
