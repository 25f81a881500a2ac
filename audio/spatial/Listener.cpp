/*
 * Keeps the listener's values in params_ and passes them on to the mixer's 3D listener. Each
 * setter goes through Change, which stores first and sends second, while the getters answer from
 * params_ without asking the device. Init must run before anything reaches the mixer: it takes the
 * 3D listener from the primary buffer and tries to make a hardware buffer for the property sets.
 * What the setters send waits for Commit, and the context's state lock guards params_.
 */
#include "audio/spatial/Listener.h"

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

using Platform::Failed;
using Platform::SoundResultName;

namespace {

// Copies field by field because the two blocks are separate types. A field added to both must be
// copied here too, or Init and SetAll will not send it.
Platform::ListenerParams ToPlatform(const ListenerParams& p) {
  Platform::ListenerParams out;
  out.position = p.position;
  out.velocity = p.velocity;
  out.front = p.front;
  out.top = p.top;
  out.distanceFactor = p.distanceFactor;
  out.rolloffFactor = p.rolloffFactor;
  out.dopplerFactor = p.dopplerFactor;
  return out;
}

std::unique_ptr<Listener>& TheListener() {
  static std::unique_ptr<Listener> listener;
  return listener;
}

}  // namespace

// The state lock keeps two threads from each making a listener on the first request. The object
// returned has not been through Init, and the static pointer still owns it, so callers must not
// delete it.
bool Listener::Get(IListener*& listener) {
  listener = nullptr;
  AudioContext& context = AudioContext::Instance();
  if (!context.IsInitialized()) return LogError(AudioContext::kNotInitialized);
  std::lock_guard state(context.StateLock());
  if (!TheListener()) TheListener() = std::make_unique<Listener>();
  listener = TheListener().get();
  return true;
}

Listener* Listener::Existing() { return TheListener().get(); }

// Pointers handed out earlier by Get or Existing dangle after this; the next Get makes a fresh
// listener that needs its own Init.
void Listener::Destroy() { TheListener().reset(); }

Listener::~Listener() { ReleaseBuffers(); }

bool Listener::Init(const ListenerParams& params) {
  AudioContext& context = AudioContext::Instance();
  if (!context.IsInitialized()) return LogError("Audio system is not yet initialized");
  // Stored before the device is asked, so the getters answer with these values even when Init
  // fails below. It also replaces whatever the setters stored earlier.
  params_ = params;
  auto result = Platform::Sound3DListener::Query(context.PrimaryBuffer(), listener_);
  if (Failed(result)) return LogError("Error = %s", SoundResultName(result));
  // The stored block is also the one the mixer starts from.
  listener_->SetAllParameters(ToPlatform(params_));

  // The probe only has to exist to carry property sets; nothing here fills or plays it. It can
  // therefore be tiny: 1024 bytes of 16-bit mono are 512 samples, about 23 ms at 22050 Hz. The
  // hardware flag matters, as a software buffer would not lead to the card's properties.
  Platform::SoundBufferDesc probe;
  probe.flags = Platform::kBufferCtrl3D | Platform::kBufferLocHardware;
  probe.bufferBytes = kProbeBytes;
  probe.format = Platform::WaveFormat::Pcm(1, kProbeRate, 16);
  result = context.GetDirectSound()->CreateSoundBuffer(probe, probe_);
  // A missing probe is no failure of Init: position, velocity and the factors work through
  // listener_ alone. The property calls then have no device, so QuerySupport returns false and Get
  // answers from remembered values.
  if (Failed(result)) {
    probe_.reset();
    Log("No hardware buffers available for listener object");
    return true;
  }
  zoomFx_.Attach(probe_);
  properties_.Attach(probe_);
  eax_.Attach(probe_);
  return true;
}

// The holders of the probe's property interfaces let go before the probe itself. Reset, unlike
// Detach, also forgets the remembered properties, and params_ returns to its defaults (front
// 0,0,1, top 0,1,0, factors 1), so a later Init starts with nothing carried over.
void Listener::ReleaseBuffers() {
  zoomFx_.Reset();
  eax_.Release();
  properties_.Reset();
  probe_.reset();
  listener_.reset();
  params_ = ListenerParams();
}

// Storing comes first, so the matching getter returns the new value even when this returns false.
// Without a 3D listener the result is false although the value was stored, whereas Sound3D::Change
// returns true in that case.
template <typename Store, typename Send>
bool Listener::Change(Store store, Send send, const char* what) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  store(params_);
  if (!listener_) return false;
  auto result = send(*listener_);
  if (Failed(result)) return LogError("Could not set %s.  Error = %s", what, SoundResultName(result));
  return true;
}

bool Listener::SetAll(const ListenerParams& params) {
  return Change([&](ListenerParams& p) { p = params; },
                [&](Platform::Sound3DListener& l) { return l.SetAllParameters(ToPlatform(params)); },
                "all listener parameters");
}

bool Listener::GetAll(ListenerParams& params) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  params = params_;
  return true;
}

bool Listener::SetPosition(const Vector3& position) {
  return Change([&](ListenerParams& p) { p.position = position; },
                [&](Platform::Sound3DListener& l) { return l.SetPosition(position); }, "listener position");
}

bool Listener::GetPosition(Vector3& position) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  position = params_.position;
  return true;
}

bool Listener::SetVelocity(const Vector3& velocity) {
  return Change([&](ListenerParams& p) { p.velocity = velocity; },
                [&](Platform::Sound3DListener& l) { return l.SetVelocity(velocity); }, "listener velocity");
}

bool Listener::GetVelocity(Vector3& velocity) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  velocity = params_.velocity;
  return true;
}

bool Listener::SetOrientation(const Vector3& front, const Vector3& top) {
  return Change(
      [&](ListenerParams& p) {
        p.front = front;
        p.top = top;
      },
      [&](Platform::Sound3DListener& l) { return l.SetOrientation(front, top); }, "listener orientation");
}

bool Listener::GetOrientation(Vector3& front, Vector3& top) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  front = params_.front;
  top = params_.top;
  return true;
}

bool Listener::SetDistanceFactor(float factor) {
  return Change([&](ListenerParams& p) { p.distanceFactor = factor; },
                [&](Platform::Sound3DListener& l) { return l.SetDistanceFactor(factor); }, "listener distance factor");
}

bool Listener::GetDistanceFactor(float& factor) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  factor = params_.distanceFactor;
  return true;
}

bool Listener::SetDopplerFactor(float factor) {
  return Change([&](ListenerParams& p) { p.dopplerFactor = factor; },
                [&](Platform::Sound3DListener& l) { return l.SetDopplerFactor(factor); }, "listener doppler factor");
}

bool Listener::GetDopplerFactor(float& factor) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  factor = params_.dopplerFactor;
  return true;
}

bool Listener::SetRolloffFactor(float factor) {
  return Change([&](ListenerParams& p) { p.rolloffFactor = factor; },
                [&](Platform::Sound3DListener& l) { return l.SetRolloffFactor(factor); }, "listener rolloff factor");
}

bool Listener::GetRolloffFactor(float& factor) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  factor = params_.rolloffFactor;
  return true;
}

bool Listener::QuerySupport(const Guid& set, uint32_t id, uint32_t& support) {
  return properties_.QuerySupport(set, id, support);
}

bool Listener::GetProperty(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                           uint32_t& returned) {
  return properties_.Get(set, id, instance, value, returned);
}

bool Listener::SetProperty(const Guid& set, uint32_t id, std::span<const uint8_t> instance,
                           std::span<const uint8_t> value, bool remember) {
  return properties_.Set(set, id, instance, value, remember);
}

// Does nothing before Init has obtained a 3D listener or after ReleaseBuffers. The lock is not
// taken here, so the caller must hold it.
void Listener::Commit() {
  if (listener_) listener_->CommitDeferredSettings();
}

}  // namespace Audio
