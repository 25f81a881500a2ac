/*
 * Gives the program its one point of hearing: where it is, how it moves and faces, and the factors
 * that scale distance, rolloff and Doppler shift. Init comes first and ReleaseBuffers lets go of
 * the sound device; in between, values go in one by one or as a ListenerParams block. Sound card
 * properties pass through as raw bytes addressed by set and id, while GetEAXListener offers the
 * reverb ones as typed calls.
 */
#pragma once
// The one listener of the 3D sounds. Setters are deferred like those of the 3D
// sounds and committed by the manager's update step.

#include <cstdint>
#include <span>

#include "audio/spatial/IEAXListener.h"
#include "audio/spatial/ListenerParams.h"
#include "audio/spatial/PropertyGuids.h"

namespace Audio {

class IListener {
 public:
  virtual bool Init(const ListenerParams& params) = 0;
  virtual void ReleaseBuffers() = 0;
  virtual bool SetAll(const ListenerParams& params) = 0;
  virtual bool GetAll(ListenerParams& params) = 0;
  virtual bool SetPosition(const Vector3& position) = 0;
  virtual bool GetPosition(Vector3& position) = 0;
  virtual bool SetVelocity(const Vector3& velocity) = 0;
  virtual bool GetVelocity(Vector3& velocity) = 0;
  virtual bool SetOrientation(const Vector3& front, const Vector3& top) = 0;
  virtual bool GetOrientation(Vector3& front, Vector3& top) = 0;
  virtual bool SetDistanceFactor(float factor) = 0;
  virtual bool GetDistanceFactor(float& factor) = 0;
  virtual bool SetDopplerFactor(float factor) = 0;
  virtual bool GetDopplerFactor(float& factor) = 0;
  virtual bool SetRolloffFactor(float factor) = 0;
  virtual bool GetRolloffFactor(float& factor) = 0;
  virtual bool QuerySupport(const Guid& set, uint32_t id, uint32_t& support) = 0;
  virtual bool GetProperty(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                           uint32_t& returned) = 0;
  virtual bool SetProperty(const Guid& set, uint32_t id, std::span<const uint8_t> instance,
                           std::span<const uint8_t> value, bool remember) = 0;
  // The object belongs to the listener, so the caller must not delete it or keep it longer than
  // the listener.
  virtual IEAXListener* GetEAXListener() = 0;
  virtual ~IListener() = default;
};

}  // namespace Audio
