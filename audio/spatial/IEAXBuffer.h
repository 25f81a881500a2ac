#pragma once
// The EAX 2.0 properties of one 3D sound. Values are kept while no card takes
// them and sent when one does.

#include <cstdint>

#include "audio/spatial/EaxBufferRecord.h"

namespace Audio {

class IEAXBuffer {
 public:
  virtual ~IEAXBuffer() = default;
  virtual bool SetDirect(int32_t value) = 0;
  virtual bool SetDirectHF(int32_t value) = 0;
  virtual bool SetRoom(int32_t value) = 0;
  virtual bool SetRoomHF(int32_t value) = 0;
  virtual bool SetRoomRolloffFactor(float value) = 0;
  virtual bool SetObstruction(int32_t value) = 0;
  virtual bool SetObstructionLFRatio(float value) = 0;
  virtual bool SetOcclusion(int32_t value) = 0;
  virtual bool SetOcclusionLFRatio(float value) = 0;
  virtual bool SetOcclusionRoomRatio(float value) = 0;
  virtual bool SetOutsideVolumeHF(int32_t value) = 0;
  virtual bool SetAirAbsorptionFactor(float value) = 0;
  virtual bool SetFlags(uint32_t value) = 0;
  virtual bool SetAll(const EaxBufferRecord& record) = 0;
  virtual bool GetAll(EaxBufferRecord& record) = 0;
};

}  // namespace Audio
