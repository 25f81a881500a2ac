/*
 * Keeps a ZoomFX record in memory and passes it on to a property set while one is attached. The
 * setters store first and send second, so a value is remembered even without a device or when the
 * device refuses it; their result tells only whether the sending worked. GetAll and Detach go the
 * other way and refresh the record from the device. Attach, Detach and Reset take no lock
 * themselves.
 */
#include "audio/spatial/ZoomFx.h"

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/spatial/PropertyIo.h"

namespace Audio {

using Platform::Failed;

// The loader thread attaches and detaches the device under the state lock,
// which every call here takes too.

bool ZoomFx::SetBox(const ZoomFxBox& box) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  record_.box = box;
  if (device_) return !Failed(SendProperty(*device_, kZoomFxBufferProperties, kZoomFxBox, box));
  return true;
}

bool ZoomFx::SetOrientation(const ZoomFxOrientation& orientation) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  record_.orientation = orientation;
  if (device_) return !Failed(SendProperty(*device_, kZoomFxBufferProperties, kZoomFxOrientation, orientation));
  return true;
}

bool ZoomFx::SetMacroFx(uint32_t macroFx) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  record_.macroFx = macroFx;
  if (device_) return !Failed(SendProperty(*device_, kZoomFxBufferProperties, kZoomFxMacroFx, macroFx));
  return true;
}

bool ZoomFx::SetAll(const ZoomFxRecord& record) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  record_ = record;
  if (device_) return !Failed(SendProperty(*device_, kZoomFxBufferProperties, kZoomFxAll, record_));
  return true;
}

bool ZoomFx::GetAll(ZoomFxRecord& record) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  if (device_) ReadProperty(*device_, kZoomFxBufferProperties, kZoomFxAll, record_);
  record = record_;
  return true;
}

bool ZoomFx::Attach(const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  device_.reset();
  AudioContext& context = AudioContext::Instance();
  if (!context.Settings().zoomFx) return true;
  auto device = context.QueryPropertySet(buffer);
  if (!device || !SupportsGetAndSet(*device, kZoomFxBufferProperties, kZoomFxAll)) return false;
  // Sent before device_ is set, so a refusal leaves nothing attached. record_ still holds the
  // earlier values, which reach the device only through a later SetAll; a GetAll or Detach before
  // that reads the defaults over them.
  if (Failed(SendProperty(*device, kZoomFxBufferProperties, kZoomFxAll, ZoomFxRecord()))) return false;
  device_ = std::move(device);
  return true;
}

void ZoomFx::Detach() {
  if (!device_) return;
  // Read back before the device goes, so that its last values outlive it.
  ReadProperty(*device_, kZoomFxBufferProperties, kZoomFxAll, record_);
  device_.reset();
}

void ZoomFx::Reset() {
  device_.reset();
  record_ = ZoomFxRecord();
}

}  // namespace Audio
