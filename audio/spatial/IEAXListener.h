/*
 * Describes how the listener's reverb environment is changed, one value at a time or as a whole
 * record, and how it is read back as a whole. There is no getter for a single value: a caller
 * fills an EaxListenerRecord through GetAll and takes the field it needs. The setters and GetAll
 * report their outcome as a bool.
 */
#pragma once
// The EAX 2.0 environment of the listener; nothing is kept while no card takes it.

#include <cstdint>

#include "audio/spatial/EaxListenerRecord.h"

namespace Audio {

class IEAXListener {
 public:
  virtual ~IEAXListener() = default;
  virtual bool SetRoom(int32_t value) = 0;
  virtual bool SetRoomHF(int32_t value) = 0;
  virtual bool SetRoomRolloffFactor(float value) = 0;
  virtual bool SetDecayTime(float value) = 0;
  virtual bool SetDecayHFRatio(float value) = 0;
  virtual bool SetReflections(int32_t value) = 0;
  virtual bool SetReflectionsDelay(float value) = 0;
  virtual bool SetReverb(int32_t value) = 0;
  virtual bool SetReverbDelay(float value) = 0;
  virtual bool SetEnvironment(uint32_t value) = 0;
  virtual bool SetEnvironmentSize(float value) = 0;
  virtual bool SetEnvironmentDiffusion(float value) = 0;
  virtual bool SetAirAbsorptionHF(float value) = 0;
  virtual bool SetFlags(uint32_t value) = 0;
  virtual bool SetAll(const EaxListenerRecord& record) = 0;
  virtual bool GetAll(EaxListenerRecord& record) = 0;
};

}  // namespace Audio
