/*
 * Wraps an ordinary Sound, inner_, and gives it a place in space. params_ holds the requested
 * values and can be changed without a buffer; LoadContent loads the inner sound, takes the 3D
 * interface of its buffer and attaches the property sets, and SettleLoaded then sends the whole
 * block. UnloadContent takes this down again but keeps params_ and the remembered properties for
 * the next load. When no more sounds can be loaded, MakeRoom compares the loaded ones through
 * Snapshot and RanksBelow. The state lock guards params_ and the buffer against the loader thread.
 */
#include "audio/spatial/Sound3D.h"

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/sounds/Sound.h"
#include "audio/spatial/Listener.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

namespace {

using Platform::Failed;
using Platform::SoundResultName;

// The inner sound of a 3D sound ranks by the 3D sound's own priority; its own
// is the highest, so that it never competes among 2D sounds.
constexpr int kInnerPriority = -1;

// Volume, frequency and play position are left out because they belong to the inner sound;
// SetAll3D sends them there. The cone's outside volume is a factor in params_ and is converted
// only on the way out.
Platform::Buffer3DParams ToPlatform(const Sound3DParams& p) {
  Platform::Buffer3DParams out;
  out.position = p.position;
  out.velocity = p.velocity;
  out.insideConeAngle = p.insideConeAngle;
  out.outsideConeAngle = p.outsideConeAngle;
  out.coneOrientation = p.coneOrientation;
  out.coneOutsideVolume = Sound::FactorToHundredthsDb(p.coneOutsideVolume);
  out.minDistance = p.minDistance;
  out.maxDistance = p.maxDistance;
  out.mode = p.mode;
  return out;
}

}  // namespace

// The loader lock is taken before the state lock; code that needs both must keep this order or
// risk a deadlock. GetPosition and Snapshot take the state lock again on the same thread, so it
// has to be a recursive one.
bool Sound3D::MakeRoom(Sound3D* requester) {
  AudioContext& context = AudioContext::Instance();
  std::lock_guard loader(context.LoaderLock());
  std::lock_guard state(context.StateLock());
  IListener* listener = nullptr;
  Listener::Get(listener);
  Vector3 hearing;
  // The hearing position is read once, so that all candidates are measured from the same point.
  listener->GetPosition(hearing);
  return Loaded().MakeRoom(
      requester, [&](Sound3D* sound) { return sound->Snapshot(hearing); }, &Sound3D::RanksBelow);
}

// Returns the object to a blank state. The inner sound is given back through Release before its
// pointer is cleared, and the property set is Reset rather than Detached, so that no remembered
// property passes on to the next use.
void Sound3D::ResetFields() {
  if (inner_) inner_->Release();
  buffer3D_.reset();
  properties_.Reset();
  inner_ = nullptr;
  eax_.Reset();
  zoomFx_.Reset();
  path_.clear();
  streaming_ = looping_ = music_ = false;
  priority_ = 0;
  params_ = Sound3DParams();
}

// Can run again on the same object: an inner sound that already exists is kept and only
// initialised anew. initialized_ is set at the very end, so after a failed first Init LoadContent
// still refuses to load.
bool Sound3D::Init(const Sound3DDesc& desc) {
  path_ = desc.path;
  streaming_ = desc.streaming;
  looping_ = desc.looping;
  music_ = desc.music;
  priority_ = desc.priority;
  params_ = desc.params;
  if (!inner_) {
    SoundPtr taken;
    if (!Sound::Create(taken)) return false;
    // Ownership leaves the smart pointer here. From now on inner_ is a raw owning pointer that
    // ResetFields must release.
    inner_ = static_cast<Sound*>(taken.release());
  }
  SoundDesc sound;
  sound.path = path_;
  sound.streaming = streaming_;
  sound.looping = looping_;
  sound.music = music_;
  sound.priority = kInnerPriority;
  sound.volume = params_.volume;
  sound.frequency = params_.frequency;
  if (!inner_->Init(sound)) return false;
  inner_->MarkAs3D(&Sound3D::MakeRoomAfterRefusal);
  initialized_ = true;
  return true;
}

// Gets the sample data first, because the 3D interface and the property sets all hang on the inner
// sound's buffer. The sound joins the loaded set only after every step that can fail, so a failed
// load leaves no entry there.
bool Sound3D::LoadContent() {
  if (!initialized_ || !inner_) return false;
  // The result of MakeRoom is not looked at; if no room was found, LoadNow decides whether loading
  // still succeeds.
  if (!Loaded().CanLoad()) MakeRoom(this);
  if (!inner_->LoadNow()) return false;
  auto buffer = inner_->GetBuffer();
  auto result = Platform::Sound3DBuffer::Query(buffer, buffer3D_);
  if (Failed(result)) {
    Log("Could not get 3d sound interface.  Error = %s.", SoundResultName(result));
    // Without the 3D interface the sound is unusable as a 3D sound, so the inner sound's content
    // is unloaded again.
    inner_->Unload();
    return false;
  }
  properties_.Attach(buffer);
  eax_.Attach(buffer);
  zoomFx_.Attach(buffer);
  Loaded().Add(this);
  return true;
}

// Values set while there was no 3D buffer were only stored, so the whole block is sent once the
// buffer exists.
bool Sound3D::SettleLoaded() { return SetAll3D(params_); }

// The property sets detach first because PropertySet::Detach reads the current values back from
// the device, which must still be there. Stop has set the stored play position to zero, so the
// next load starts from the beginning.
void Sound3D::UnloadContent() {
  Stop();
  zoomFx_.Detach();
  eax_.Detach();
  properties_.Detach();
  buffer3D_.reset();
  if (inner_) inner_->Unload();
  Loaded().Remove(this);
}

// Lets go of the buffer like UnloadContent, but without Stop and without leaving the loaded set.
// The stored play position and any play request therefore stay as they were.
void Sound3D::DiscardContent() {
  zoomFx_.Detach();
  eax_.Detach();
  properties_.Detach();
  buffer3D_.reset();
  if (inner_) inner_->Discard();
}

void Sound3D::StampPlayRequest() {
  if (inner_) inner_->StampPlayTime();
}

bool Sound3D::PlayLoaded() {
  // Cleared before playing, so a failed Play does not leave the request pending.
  playRequested_ = false;
  return inner_ && inner_->Play();
}

bool Sound3D::Stop() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  playRequested_ = false;
  params_.playPosition = 0;
  return inner_ ? inner_->Stop() : false;
}

bool Sound3D::Pause() { return inner_ ? inner_->Pause() : false; }

bool Sound3D::IsSounding() { return inner_ && inner_->IsPlaying(); }

bool Sound3D::IsPaused() { return inner_ ? inner_->IsPaused() : false; }

bool Sound3D::IsLooping() { return inner_ ? inner_->IsLooping() : false; }

// Without a buffer the stored value is enough and the result is true, since SettleLoaded sends it
// after loading. If the device refuses a value, the result is false but params_ keeps the new
// value.
template <typename Store, typename Send>
bool Sound3D::Change(Store store, Send send, const char* what) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  store(params_);
  if (!buffer3D_) return true;
  auto result = send(*buffer3D_);
  if (Failed(result)) return LogError("Could not set %s.  Error = %s.", what, SoundResultName(result));
  return true;
}

bool Sound3D::SetAll3D(const Sound3DParams& params) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  params_ = params;
  if (inner_) {
    inner_->SetVolume(params_.volume);
    inner_->SetFrequency(params_.frequency);
    // A streamed sound is not moved by this call, so setting the block again, as SettleLoaded
    // does, leaves its stream position alone. SetPosition still reaches it.
    if (!streaming_) inner_->SetPosition(params_.playPosition);
  }
  if (!buffer3D_) return true;
  auto result = buffer3D_->SetAllParameters(ToPlatform(params_));
  if (Failed(result)) return LogError("Could not set 3d parameters.  Error = %s.", SoundResultName(result));
  return true;
}

bool Sound3D::GetAll3D(Sound3DParams& params) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  params = params_;
  return true;
}

bool Sound3D::Set3DPosition(const Vector3& position) {
  return Change([&](Sound3DParams& p) { p.position = position; },
                [&](Platform::Sound3DBuffer& b) { return b.SetPosition(position); }, "position");
}

bool Sound3D::Get3DPosition(Vector3& position) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  position = params_.position;
  return true;
}

bool Sound3D::SetVelocity(const Vector3& velocity) {
  return Change([&](Sound3DParams& p) { p.velocity = velocity; },
                [&](Platform::Sound3DBuffer& b) { return b.SetVelocity(velocity); }, "3d velocity");
}

bool Sound3D::GetVelocity(Vector3& velocity) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  velocity = params_.velocity;
  return true;
}

bool Sound3D::SetMaxDistance(float distance) {
  return Change([&](Sound3DParams& p) { p.maxDistance = distance; },
                [&](Platform::Sound3DBuffer& b) { return b.SetMaxDistance(distance); }, "3d max distance");
}

bool Sound3D::GetMaxDistance(float& distance) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  distance = params_.maxDistance;
  return true;
}

bool Sound3D::SetMinDistance(float distance) {
  return Change([&](Sound3DParams& p) { p.minDistance = distance; },
                [&](Platform::Sound3DBuffer& b) { return b.SetMinDistance(distance); }, "3d min distance");
}

bool Sound3D::GetMinDistance(float& distance) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  distance = params_.minDistance;
  return true;
}

bool Sound3D::SetConeAngles(uint32_t inside, uint32_t outside) {
  return Change(
      [&](Sound3DParams& p) {
        p.insideConeAngle = inside;
        p.outsideConeAngle = outside;
      },
      [&](Platform::Sound3DBuffer& b) { return b.SetConeAngles(inside, outside); }, "3d cone orientation");
}

bool Sound3D::GetConeAngles(uint32_t& inside, uint32_t& outside) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  inside = params_.insideConeAngle;
  outside = params_.outsideConeAngle;
  return true;
}

bool Sound3D::SetConeOrientation(const Vector3& orientation) {
  return Change([&](Sound3DParams& p) { p.coneOrientation = orientation; },
                [&](Platform::Sound3DBuffer& b) { return b.SetConeOrientation(orientation); }, "3d cone orientation");
}

bool Sound3D::GetConeOrientation(Vector3& orientation) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  orientation = params_.coneOrientation;
  return true;
}

bool Sound3D::SetConeOutsideVolume(float volume) {
  return Change([&](Sound3DParams& p) { p.coneOutsideVolume = volume; },
                [&](Platform::Sound3DBuffer& b) { return b.SetConeOutsideVolume(Sound::FactorToHundredthsDb(volume)); },
                "3d cone outside volume");
}

bool Sound3D::GetConeOutsideVolume(float& volume) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  volume = params_.coneOutsideVolume;
  return true;
}

bool Sound3D::SetMode(uint32_t mode) {
  return Change([&](Sound3DParams& p) { p.mode = mode; }, [&](Platform::Sound3DBuffer& b) { return b.SetMode(mode); },
                "3d mode");
}

bool Sound3D::GetMode(uint32_t& mode) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  mode = params_.mode;
  return true;
}

bool Sound3D::SetVolume(float volume) {
  // The loader thread reads the block while it loads the sound.
  std::lock_guard state(AudioContext::Instance().StateLock());
  params_.volume = volume;
  return inner_ ? inner_->SetVolume(volume) : true;
}

bool Sound3D::GetVolume(float& volume) { return inner_ ? inner_->GetVolume(volume) : false; }

bool Sound3D::SetFrequency(float factor) {
  // The loader thread reads the block while it loads the sound.
  std::lock_guard state(AudioContext::Instance().StateLock());
  params_.frequency = factor;
  return inner_ ? inner_->SetFrequency(factor) : true;
}

bool Sound3D::GetFrequency(float& factor) { return inner_ ? inner_->GetFrequency(factor) : false; }

bool Sound3D::SetPosition(int bytes) {
  // The loader thread reads the block while it loads the sound.
  std::lock_guard state(AudioContext::Instance().StateLock());
  params_.playPosition = bytes;
  return inner_ ? inner_->SetPosition(bytes) : true;
}

bool Sound3D::GetPosition(int& bytes) { return inner_ ? inner_->GetPosition(bytes) : false; }

bool Sound3D::GetLength(uint32_t& bytes) { return inner_ ? inner_->GetLength(bytes) : false; }

// The loader thread attaches and detaches the property sets under the state lock.
bool Sound3D::QuerySupport(const Guid& set, uint32_t id, uint32_t& support) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return properties_.QuerySupport(set, id, support);
}

bool Sound3D::GetProperty(const Guid& set, uint32_t id, std::span<uint8_t> instance, std::span<uint8_t> value,
                          uint32_t& returned) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return properties_.Get(set, id, instance, value, returned);
}

bool Sound3D::SetProperty(const Guid& set, uint32_t id, std::span<const uint8_t> instance,
                          std::span<const uint8_t> value, bool remember) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return properties_.Set(set, id, instance, value, remember);
}

// Copies everything the ranking needs in one go under the lock, so that a comparison works on
// fixed values and not on ones that change midway.
Sound3D::RankSnapshot Sound3D::Snapshot(const Vector3& listenerPosition) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  RankSnapshot snapshot;
  // The cast puts negative priorities on top: -1 becomes 4294967295 and outranks every smaller
  // number.
  snapshot.priority = static_cast<uint32_t>(priority_);
  snapshot.playing = inner_ && inner_->IsPlaying();
  // A playing sound counts as the most recent of all. A silent one ranks by its last play time,
  // and one without an inner sound by 0, the oldest.
  snapshot.rankTime = snapshot.playing ? UINT32_MAX : (inner_ ? inner_->LastPlayTime() : 0);
  snapshot.distance = (params_.position - listenerPosition).Length();
  snapshot.maxDistance = params_.maxDistance;
  return snapshot;
}

// Adds up points for a against b, and a negative sum means a ranks lower. Priority gives 1 point,
// playing 1, the later time 1, being nearer 1, and being at or beyond the maximum distance costs
// 2. Example: a has priority 5 and b has 1, both silent with equal times, at distances 120 and 50
// with a maximum of 100. The score is 1 - 2 - 1 = -2, so a ranks below b despite its priority.
bool Sound3D::RanksBelow(const RankSnapshot& a, const RankSnapshot& b) {
  int score = a.priority < b.priority ? -1 : (a.priority > b.priority ? 1 : 0);
  if (a.playing) ++score;
  if (b.playing) --score;
  // Since a playing sound has the highest rank time, playing against silent counts twice: once
  // above and once here. With both in range, a playing sound of lower priority scores -1 + 1 + 1 =
  // 1 before distance, so even being farther away only brings it to 0, which is not below.
  if (a.rankTime < b.rankTime) --score;
  if (a.rankTime > b.rankTime) ++score;
  if (a.distance >= a.maxDistance) score -= 2;
  if (b.distance >= b.maxDistance) score += 2;
  // Equal distances count in favour of a, so two identical snapshots score 1 and neither ranks
  // below the other.
  score += b.distance < a.distance ? -1 : 1;
  return score < 0;
}

}  // namespace Audio
