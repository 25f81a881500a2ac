#pragma once
// The library's 3D sound: a 2D sound loaded with 3D control (mono only), its 3D
// buffer interface, a copy of every 3D parameter, and its EAX, ZoomFX and free
// property sets, which remember their values while no buffer is attached. It
// loads, plays and unloads by the library's load protocol (AsyncLoadable).

#include <cstdint>
#include <memory>
#include <string>

#include "audio/core/AsyncLoadable.h"
#include "audio/spatial/EAXBuffer.h"
#include "audio/spatial/ISound3D.h"
#include "audio/spatial/PropertySet.h"
#include "audio/spatial/ZoomFx.h"
#include "platform/sound/Sound3DBuffer.h"

namespace Audio {

class Sound;

class Sound3D final : public AsyncLoadable<Sound3D, ISound3D, LoadQueue::kSound3D> {
 public:
  // Unloads the lowest-ranked loaded 3D sound unless `requester` ranks lower
  // still; the ranking measures distances from the listener (made when there is none).
  static bool MakeRoom(Sound3D* requester);

  // IPlayable
  bool Pause() override;
  bool Stop() override;
  bool IsPaused() override;
  bool IsLooping() override;
  // ISound3D
  bool Init(const Sound3DDesc& desc) override;
  bool SetAll3D(const Sound3DParams& params) override;
  bool GetAll3D(Sound3DParams& params) override;
  bool Set3DPosition(const Vector3& position) override;
  bool Get3DPosition(Vector3& position) override;
  bool SetVelocity(const Vector3& velocity) override;
  bool GetVelocity(Vector3& velocity) override;
  bool SetMaxDistance(float distance) override;
  bool GetMaxDistance(float& distance) override;
  bool SetMinDistance(float distance) override;
  bool GetMinDistance(float& distance) override;
  bool SetConeAngles(uint32_t inside, uint32_t outside) override;
  bool GetConeAngles(uint32_t& inside, uint32_t& outside) override;
  bool SetConeOrientation(const Vector3& orientation) override;
  bool GetConeOrientation(Vector3& orientation) override;
  bool SetConeOutsideVolume(float volume) override;
  bool GetConeOutsideVolume(float& volume) override;
  bool SetMode(uint32_t mode) override;
  bool GetMode(uint32_t& mode) override;
  bool SetVolume(float volume) override;
  bool GetVolume(float& volume) override;
  bool SetFrequency(float factor) override;
  bool GetFrequency(float& factor) override;
  bool SetPosition(int bytes) override;
  bool GetPosition(int& bytes) override;
  bool GetLength(uint32_t& bytes) override;
  IEAXBuffer* GetEAXBuffer() override { return &eax_; }
  IZoomFX* GetZoomFx() override { return &zoomFx_; }
  bool QuerySupport(const Guid& set, uint32_t id, uint32_t& support) override;
  bool GetProperty(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                   uint32_t& returned) override;
  bool SetProperty(const Guid& set, uint32_t id, std::span<const uint8_t> instance, std::span<const uint8_t> value,
                   bool remember) override;

  // Library side.
  bool IsMusic() const { return music_; }
  // What the make-room order compares, taken at one moment.
  struct RankSnapshot {
    uint32_t priority = 0;
    bool playing = false;
    uint32_t rankTime = 0;
    float distance = 0.0f;  // from the listener
    float maxDistance = 0.0f;
  };
  RankSnapshot Snapshot(const Vector3& listenerPosition);
  // Whether `a` ranks below `b` (is unloaded first).
  static bool RanksBelow(const RankSnapshot& a, const RankSnapshot& b);

 private:
  bool LoadContent() override;
  bool SettleLoaded() override;
  void UnloadContent() override;
  void DiscardContent() override;
  void ResetFields() override;
  void StampPlayRequest() override;
  bool PlayLoaded() override;
  bool IsSounding() override;

  // Stores with `store`, then, with a 3D interface, sends with `send`; a
  // failure is logged as "Could not set <what>.  Error = ...".
  template <typename Store, typename Send>
  bool Change(Store store, Send send, const char* what);

  std::shared_ptr<Platform::Sound3DBuffer> buffer3D_;
  PropertySet properties_;
  Sound* inner_ = nullptr;
  EAXBuffer eax_;
  ZoomFx zoomFx_;
  std::string path_;
  bool streaming_ = false;
  bool looping_ = false;
  bool music_ = false;
  int priority_ = 0;
  Sound3DParams params_;
};

}  // namespace Audio
