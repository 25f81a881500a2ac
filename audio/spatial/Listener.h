#pragma once
// The listener: the mixer's 3D listener taken from the primary buffer, plus a
// small hardware probe buffer that carries its property sets (EAX environment,
// ZoomFX) when the card has one.

#include <memory>

#include "audio/spatial/EAXListener.h"
#include "audio/spatial/IListener.h"
#include "audio/spatial/PropertySet.h"
#include "audio/spatial/ZoomFx.h"
#include "platform/sound/Sound3DListener.h"
#include "platform/sound/SoundBuffer.h"

namespace Audio {

class Listener final : public IListener {
 public:
  static constexpr uint32_t kProbeBytes = 1024;
  static constexpr uint32_t kProbeRate = 22050;

  // The one listener, made by the first request (its owner calls Init) and
  // kept until Destroy (the manager's shutdown); false before the library starts.
  static bool Get(IListener*& listener);
  // The listener when one was made, else null (state lock).
  static Listener* Existing();
  static void Destroy();

  ~Listener() override;

  bool Init(const ListenerParams& params) override;
  void ReleaseBuffers() override;
  bool SetAll(const ListenerParams& params) override;
  bool GetAll(ListenerParams& params) override;
  bool SetPosition(const Vector3& position) override;
  bool GetPosition(Vector3& position) override;
  bool SetVelocity(const Vector3& velocity) override;
  bool GetVelocity(Vector3& velocity) override;
  bool SetOrientation(const Vector3& front, const Vector3& top) override;
  bool GetOrientation(Vector3& front, Vector3& top) override;
  bool SetDistanceFactor(float factor) override;
  bool GetDistanceFactor(float& factor) override;
  bool SetDopplerFactor(float factor) override;
  bool GetDopplerFactor(float& factor) override;
  bool SetRolloffFactor(float factor) override;
  bool GetRolloffFactor(float& factor) override;
  bool QuerySupport(const Guid& set, uint32_t id, uint32_t& support) override;
  bool GetProperty(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                   uint32_t& returned) override;
  bool SetProperty(const Guid& set, uint32_t id, std::span<const uint8_t> instance, std::span<const uint8_t> value,
                   bool remember) override;
  IEAXListener* GetEAXListener() override { return &eax_; }

  // Makes the deferred settings of the listener and of every 3D sound the ones
  // the mixer uses (the update step, state lock held).
  void Commit();

 private:
  // Stores with `store`, then sends with `send` when there is a 3D listener;
  // a failure is logged as "Could not set <what>.  Error = ...".
  template <typename Store, typename Send>
  bool Change(Store store, Send send, const char* what);

  std::shared_ptr<Platform::Sound3DListener> listener_;
  std::shared_ptr<Platform::SoundBuffer> probe_;
  PropertySet properties_;
  ZoomFx zoomFx_;
  EAXListener eax_;
  ListenerParams params_;
};

}  // namespace Audio
