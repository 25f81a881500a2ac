/*
 * Extends a playable sound with a place, a velocity, a cone and a distance range, and also reaches
 * the volume, frequency and play position of the sound underneath. Init comes first; the 3D
 * setters can then be called whether or not the sound is loaded, because the values are stored and
 * sent once there is a buffer. Card properties go through the raw byte calls or through the typed
 * EAX and ZoomFX interfaces.
 */
#pragma once
// A sound placed in space. Every 3D setter is deferred: it takes effect when the
// manager's update step commits the listener's settings.

#include <cstdint>
#include <span>

#include "audio/core/IPlayable.h"
#include "audio/spatial/IEAXBuffer.h"
#include "audio/spatial/IZoomFX.h"
#include "audio/spatial/PropertyGuids.h"
#include "audio/spatial/Sound3DDesc.h"

namespace Audio {

class ISound3D : public IPlayable {
 public:
  virtual bool Init(const Sound3DDesc& desc) = 0;
  virtual bool SetAll3D(const Sound3DParams& params) = 0;
  virtual bool GetAll3D(Sound3DParams& params) = 0;
  // This is the place in the world. SetPosition further down is something else: the play position
  // in bytes.
  virtual bool Set3DPosition(const Vector3& position) = 0;
  virtual bool Get3DPosition(Vector3& position) = 0;
  virtual bool SetVelocity(const Vector3& velocity) = 0;
  virtual bool GetVelocity(Vector3& velocity) = 0;
  virtual bool SetMaxDistance(float distance) = 0;
  virtual bool GetMaxDistance(float& distance) = 0;
  virtual bool SetMinDistance(float distance) = 0;
  virtual bool GetMinDistance(float& distance) = 0;
  virtual bool SetConeAngles(uint32_t inside, uint32_t outside) = 0;
  virtual bool GetConeAngles(uint32_t& inside, uint32_t& outside) = 0;
  virtual bool SetConeOrientation(const Vector3& orientation) = 0;
  virtual bool GetConeOrientation(Vector3& orientation) = 0;
  // The volume is a factor here and is converted to hundredths of a decibel on the way to the
  // device, so GetConeOutsideVolume gives back the factor that was set.
  virtual bool SetConeOutsideVolume(float volume) = 0;
  virtual bool GetConeOutsideVolume(float& volume) = 0;
  virtual bool SetMode(uint32_t mode) = 0;
  virtual bool GetMode(uint32_t& mode) = 0;
  virtual bool SetVolume(float volume) = 0;
  virtual bool GetVolume(float& volume) = 0;
  virtual bool SetFrequency(float factor) = 0;
  virtual bool GetFrequency(float& factor) = 0;
  virtual bool SetPosition(int bytes) = 0;
  virtual bool GetPosition(int& bytes) = 0;
  virtual bool GetLength(uint32_t& bytes) = 0;
  virtual IEAXBuffer* GetEAXBuffer() = 0;
  virtual IZoomFX* GetZoomFx() = 0;
  virtual bool QuerySupport(const Guid& set, uint32_t id, uint32_t& support) = 0;
  virtual bool GetProperty(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                           uint32_t& returned) = 0;
  virtual bool SetProperty(const Guid& set, uint32_t id, std::span<const uint8_t> instance,
                           std::span<const uint8_t> value, bool remember) = 0;
};

using Sound3DPtr = AudioPtr<ISound3D>;

}  // namespace Audio
