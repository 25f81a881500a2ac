/*
 * Runs the audio system as one process-wide object that owns the sound device, the two
 * performances, the object pools and the lists of what is loaded. A load request enters an
 * incoming queue, and the loader thread moves it to a working queue and calls LoadNow on it. An
 * update thread services streams and commits the listener, while a notification thread starts the
 * next music when the current piece nears its end. Code that needs several locks takes loaderLock_
 * before stateLock_ and queueLock_ last. Initialize must succeed before the public calls work, and
 * Shutdown joins the threads before it empties the pools and lists.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "audio/AudioScript.h"
#include "audio/AudioSound.h"
#include "audio/AudioStreamFactory.h"
#include "audio/DLS.h"
#include "audio/FileStream.h"
#include "audio/INotifySink.h"
#include "audio/Listener.h"
#include "audio/MessageLog.h"
#include "audio/Performance.h"
#include "audio/Segment.h"
#include "audio/Sound3D.h"
#include "audio/Vorbis.h"
#include "audio/Wave.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

namespace {

using Platform::Failed;
using Platform::SoundResultName;

// Shared by the calls that refuse to work before Initialize or after Shutdown.
constexpr const char* kNotInitialized = "The audio manager has not been properly initialized yet";

// Both helpers return string literals, which live as long as the program, so the pointers can go
// straight into a Log call.
const char* IsOrNot(uint32_t flags, uint32_t flag) { return (flags & flag) ? "is" : "is not"; }
const char* DoesOrNot(uint32_t flags, uint32_t flag) { return (flags & flag) ? "does" : "does not"; }

// Puts a make-room list in its order, lowest-ranked first, and gives each
// object with the snapshot it was ranked by. The orders are sums of votes and
// need not be transitive: an insertion sort (each object goes behind the last
// one it does not rank below) keeps the result well defined.
template <typename Object, typename TakeSnapshot, typename Below>
auto RankLowestFirst(std::vector<Object*>& list, TakeSnapshot takeSnapshot, Below below) {
  using Entry = std::pair<decltype(takeSnapshot(list.front())), Object*>;
  // The entry type comes from decltype, which never evaluates list.front(), so an empty list is
  // allowed and gives an empty result.
  std::vector<Entry> ranked;
  ranked.reserve(list.size());
  for (Object* object : list) {
    Entry entry{takeSnapshot(object), object};
    // The search runs from the back and stops at the first entry the new one does not rank below,
    // so equals keep their earlier order. With plain numbers 3, 1, 2 the list grows as 3, then 1
    // 3, then 1 2 3.
    auto at = ranked.end();
    while (at != ranked.begin() && below(entry.first, (at - 1)->first)) --at;
    ranked.insert(at, entry);
  }
  // The order is written back to the caller's list as well, so the next ranking starts from this
  // one and ties stay as they were settled here.
  for (size_t i = 0; i < ranked.size(); ++i) list[i] = ranked[i].second;
  return ranked;
}

}  // namespace

// The local static is built on the first call, even when several threads race for it, and is
// destroyed at process exit, where the destructor shuts the system down.
AudioManager& AudioManager::Instance() {
  static AudioManager manager;
  return manager;
}

IAudioManager* GetAudioManager() { return &AudioManager::Instance(); }

AudioManager::AudioManager() {
  // What the manager's shutdown at process exit still uses must be made before
  // it, so that it is destroyed after it.
  MessageLog::Instance();
  Wave::Pool();
  Vorbis::Pool();
  FileStream::Pool();
}

AudioManager::~AudioManager() { Shutdown(); }

uint32_t AudioManager::Now() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// Failures up to the device caps end the call with initialized_ still false. What was built by
// then stays in place until Shutdown, whose cleanup half does not depend on the flag.
bool AudioManager::Initialize(const AudioSettings& settings) {
  Log("Initializing audio system...");
  if (initialized_) return LogError("Audio system has already been initialized.");
  settings_ = settings;
  bufferCache_.Reserve(128);
  // Buffer reuse switches automatic streaming on, whatever the caller set for it.
  if (settings_.bufferReuse) settings_.autoStreaming = true;
  soundPool_.Fill(kSoundPoolSize);
  sound3DPool_.Fill(kSound3DPoolSize);
  segmentPool_.Fill(kSegmentPoolSize);
  scriptPool_.Fill(kScriptPoolSize);
  dlsPool_.Fill(kDLSPoolSize);

  auto result = Platform::SoundDevice::Create(settings_.output, device_);
  if (Failed(result)) return LogError("Could not create DirectSound8 object.  Error = %s.", SoundResultName(result));
  // DirectSound lets an application change the primary buffer's format only at priority level or
  // above, so this has to precede the SetFormat call below.
  result = device_->SetCooperativeLevel(settings_.window, Platform::SoundDevice::kCooperativePriority);
  if (Failed(result)) {
    return LogError("Failed to set DirectSound cooperative level.  Error = %s.", SoundResultName(result));
  }
  result = device_->GetCaps(caps_);
  if (Failed(result)) return LogError("Failed to get DirectSound caps.  Error = %s.", SoundResultName(result));
  ReportCaps();

  // The 2D test looks at the most mixing buffers the device has, the 3D test at those still free.
  // With a minimum of 16 voices, a device reporting 8 gives 8 < 16 and everything of that kind
  // goes to software.
  forced2D_ = settings_.forceSoftware || caps_.maxHwMixingAllBuffers < settings_.minHardware2DVoices;
  forced3D_ = settings_.forceSoftware || caps_.freeHw3DAllBuffers < settings_.minHardware3DVoices;
  Log("Force 2D software buffers = %s", forced2D_ ? "true" : "false");
  Log("Force 3D software buffers = %s", forced3D_ ? "true" : "false");
  // These are copies because CapHardware2D and CapHardware3D overwrite them once the device turns
  // out to hold fewer buffers than configured.
  hardware2DLimit_ = settings_.maxHardware2DSounds;
  hardware3DLimit_ = settings_.maxHardware3DSounds;

  // Trouble with the primary buffer is only logged. Secondary buffers can still play without it,
  // in whatever output format the device already has.
  Platform::SoundBufferDesc primaryDesc;
  primaryDesc.flags = Platform::kBufferPrimary | Platform::kBufferCtrl3D;
  result = device_->CreateSoundBuffer(primaryDesc, primary_);
  if (Failed(result)) {
    Log("Could not create primary buffer.  Error = %s.", SoundResultName(result));
  } else {
    auto format = Platform::WaveFormat::Pcm(2, settings_.primarySampleRate,
                                            static_cast<uint16_t>(settings_.primaryBitsPerSample));
    result = primary_->SetFormat(format);
    if (Failed(result)) Log("Could not set primary buffer format.  Error = %s.", SoundResultName(result));
    // The primary buffer is played looping, which keeps the mixer running through silences between
    // sounds.
    result = primary_->Play(true);
    if (Failed(result)) Log("Could not play primary buffer.  Error = %s.", SoundResultName(result));
  }

  // The performances play into the same mix as every sound, at its rate.
  performanceRate_ = device_->OutputFormat().samplesPerSec;
  musicPerformance_ = std::make_unique<Performance>(performanceRate_, settings_.musicReverb, true, settings_.soundFont);
  soundPerformance_ = std::make_unique<Performance>(performanceRate_, false, false, settings_.soundFont);
  // The callback is attached before the device gets the performance as a source, so no message
  // raised while mixing goes without a wake-up. Only the music performance has one, since only
  // music is chained.
  musicPerformance_->SetMessageCallback([this] { OnPerformanceMessage(); });
  device_->AddSource(musicPerformance_.get());
  device_->AddSource(soundPerformance_.get());

  // A factory from the settings stays the caller's and must outlive its use here. Only the default
  // one is owned, through ownedFactory_.
  if (settings_.streamFactory) {
    streamFactory_ = settings_.streamFactory;
  } else {
    ownedFactory_ = std::make_unique<AudioStreamFactory>();
    streamFactory_ = ownedFactory_.get();
  }

  basePath_ = settings_.basePath;
  if (basePath_.empty()) {
    // With an error code the call does not throw. If the current directory cannot be read, the
    // base path simply stays empty.
    std::error_code error;
    basePath_ = std::filesystem::current_path(error).string();
  }

  {
    std::lock_guard sleep(sleepLock_);
    // The flag must be set before the threads start, because their loops test it and would end at
    // once.
    initialized_ = true;
  }
  try {
    // With manual steps nobody calls RunUpdateTick or RunNotifications on a timer or signal, so
    // the owner has to. Loading still happens on its own thread.
    if (!settings_.manualSteps) {
      updateThread_ = std::thread([this] { UpdateThread(); });
      notificationThread_ = std::thread([this] { NotificationThread(); });
    }
    loaderThread_ = std::thread([this] { LoaderThread(); });
  } catch (const std::system_error& error) {
    // initialized_ stays true here, so a following Shutdown goes through its thread-stopping half
    // and joins the threads that did start.
    return LogError("Could not start an audio thread (%s).", error.what());
  }
  Log("Successfully initialized audio system.");
  return true;
}

void AudioManager::ReportCaps() {
  const uint32_t f = caps_.flags;
  using D = Platform::SoundDevice;
  Log("Reporting sound driver caps...");
  Log("\tSound Driver %s certified or is a WDM driver.", IsOrNot(f, D::kCapsCertified));
  Log("\tSound Driver %s support variable sample rate playback.", DoesOrNot(f, D::kCapsContinuousRate));
  Log("\tSound Driver %s being emulated with waveform audio functions.", IsOrNot(f, D::kCapsEmulatedDriver));
  Log("\tSound Driver %s support 16-bit primary buffers.", DoesOrNot(f, D::kCapsPrimary16Bit));
  Log("\tSound Driver %s support 8-bit primary buffers.", DoesOrNot(f, D::kCapsPrimary8Bit));
  Log("\tSound Driver %s support mono primary buffers.", DoesOrNot(f, D::kCapsPrimaryMono));
  Log("\tSound Driver %s support stereo primary buffers.", DoesOrNot(f, D::kCapsPrimaryStereo));
  Log("\tSound Driver %s support 16-bit secondary buffers.", DoesOrNot(f, D::kCapsSecondary16Bit));
  Log("\tSound Driver %s support 8-bit secondary buffers.", DoesOrNot(f, D::kCapsSecondary8Bit));
  Log("\tSound Driver %s support mono secondary buffers.", DoesOrNot(f, D::kCapsSecondaryMono));
  Log("\tSound Driver %s support stereo secondary buffers.", DoesOrNot(f, D::kCapsSecondaryStereo));
  const auto& c = caps_;
  // The caps are unsigned while the format strings use %d, which takes an int.
  auto n = [](uint32_t v) { return static_cast<int>(v); };
  Log("\tMinimum secondary buffer sample rate = %d", n(c.minSecondarySampleRate));
  Log("\tMaximum secondary buffer sample rate = %d", n(c.maxSecondarySampleRate));
  Log("\tNumber of primary buffers = %d", n(c.primaryBuffers));
  Log("\tMaximum hardware buffers = %d", n(c.maxHwMixingAllBuffers));
  Log("\tMaximum hardware static buffers = %d", n(c.maxHwMixingStaticBuffers));
  Log("\tMaximum hardware streaming buffers = %d", n(c.maxHwMixingStreamingBuffers));
  Log("\tFree hardware buffers = %d", n(c.freeHwMixingAllBuffers));
  Log("\tFree hardware static buffers = %d", n(c.freeHwMixingStaticBuffers));
  Log("\tFree hardware streaming buffers = %d", n(c.freeHwMixingStreamingBuffers));
  Log("\tMaximum hardware 3D buffers = %d", n(c.maxHw3DAllBuffers));
  Log("\tMaximum hardware 3D static buffers = %d", n(c.maxHw3DStaticBuffers));
  Log("\tMaximum hardware 3D streaming buffers = %d", n(c.maxHw3DStreamingBuffers));
  Log("\tFree hardware 3D buffers = %d", n(c.freeHw3DAllBuffers));
  Log("\tFree hardware 3D static buffers = %d", n(c.freeHw3DStaticBuffers));
  Log("\tFree hardware 3D streaming buffers = %d", n(c.freeHw3DStreamingBuffers));
  Log("\tTotal hardware memory = %d", n(c.totalHwMemBytes));
  Log("\tFree hardware memory = %d", n(c.freeHwMemBytes));
  Log("\tMax contiguous free memory = %d", n(c.maxContigFreeHwMemBytes));
  Log("\tHardware buffer data transfer rate = %d", n(c.unlockTransferRateHwBuffers));
  Log("\tCPU overhead for software buffers = %d", n(c.playCpuOverheadSwBuffers));
}

// Stops the threads first, then takes everything apart. The second half also runs when Initialize
// failed early or was never called, so the call may be repeated and the destructor can make it
// unconditionally.
bool AudioManager::Shutdown() {
  if (initialized_) {
    {
      // The flag changes under the lock the update thread waits with. Otherwise the change could
      // fall between that thread's test and its sleep, and the wake-up would be lost.
      std::lock_guard sleep(sleepLock_);
      initialized_ = false;
    }
    sleepWake_.notify_all();
    {
      // The notification thread waits under a different lock from the one that guarded the flag,
      // so its own condition is set under notifyLock_ to make sure it wakes. The loader gets the
      // same treatment below.
      std::lock_guard notify(notifyLock_);
      notifyPending_ = true;
    }
    notifyWake_.notify_all();
    {
      std::lock_guard queue(queueLock_);
      loaderSignalled_ = true;
    }
    loaderWake_.notify_all();
    // Only threads that started are waited for.
    if (updateThread_.joinable()) updateThread_.join();
    if (notificationThread_.joinable()) notificationThread_.join();
    if (loaderThread_.joinable()) loaderThread_.join();
  }
  {
    // Same order as in CreateBuffer and the MakeRoom functions. Taking these two the other way
    // round could deadlock with them.
    std::lock_guard loader(loaderLock_);
    std::lock_guard state(stateLock_);
    {
      // The queues hold plain pointers into the pools, so they are emptied before any pooled
      // object is destroyed.
      std::lock_guard queue(queueLock_);
      incomingSounds_.clear();
      workingSounds_.clear();
      incomingSounds3D_.clear();
      workingSounds3D_.clear();
      incomingSegments_.clear();
      workingSegments_.clear();
      loaderSignalled_ = false;
    }
    activeStreams_.clear();
    streamRemovals_.clear();
    // Sounds still held by their users lose their buffers and stay harmless
    // until released; the free ones are destroyed.
    currentMusic_ = queuedMusic_ = nullptr;
    for (AudioScript* script : scriptPool_.InUse()) script->Unload();
    for (Segment* segment : segmentPool_.InUse()) segment->Discard();
    for (DLS* collection : dlsPool_.InUse()) collection->Unload();
    for (Sound3D* sound : sound3DPool_.InUse()) sound->Discard();
    for (Sound* sound : soundPool_.InUse()) sound->Discard();
    // The cache goes after the sounds have been discarded, when they no longer play from its
    // buffers.
    bufferCache_.Clear();
    // Clears whatever the discards left in the lists, so that no pointer to a destroyed object
    // remains when the free ones go.
    loaded_.clear();
    loaded3D_.clear();
    loadedSegments_.clear();
    scriptPool_.DestroyFree();
    segmentPool_.DestroyFree();
    dlsPool_.DestroyFree();
    sound3DPool_.DestroyFree();
    soundPool_.DestroyFree();
    listener_.reset();
  }
  if (device_) {
    // The device pulls audio from the performances, so they are detached before they are
    // destroyed.
    device_->RemoveSource(musicPerformance_.get());
    device_->RemoveSource(soundPerformance_.get());
  }
  musicPerformance_.reset();
  soundPerformance_.reset();
  performanceRate_ = 0;
  {
    std::lock_guard notify(notifyLock_);
    notifyPending_ = false;
  }
  ownedFactory_.reset();
  streamFactory_ = nullptr;
  // Buffers belong to the device that made them, so the primary buffer is released first.
  primary_.reset();
  device_.reset();
  MessageLog::Instance().Clear();
  // Comes last because the steps above still use the settings and fields it clears.
  ResetFields();
  return true;
}

// Puts the plain fields back to their starting values, so that a later Initialize finds full
// volumes, no caps and a tick count of zero.
void AudioManager::ResetFields() {
  settings_ = AudioSettings();
  basePath_.clear();
  caps_ = {};
  forced2D_ = forced3D_ = false;
  hardware2DLimit_ = hardware3DLimit_ = 0;
  tick_ = 0;
  soundVolume_ = 1.0f;
  musicVolume_ = 1.0f;
}

void AudioManager::UpdateThread() {
  std::unique_lock sleep(sleepLock_);
  while (initialized_) {
    // The wait returns true only once the flag has been cleared. A timeout after 50 ms returns
    // false and leads to a tick, so shutdown does not have to sit out the interval.
    if (sleepWake_.wait_for(sleep, std::chrono::milliseconds(50), [this] { return !initialized_.load(); })) break;
    // The lock is dropped during the tick so that Shutdown can clear the flag without waiting for
    // stream work to finish.
    sleep.unlock();
    RunUpdateTick();
    sleep.lock();
  }
}

// stateLock_ is held for the whole tick and ServiceStreams takes it again, so it has to be a
// recursive lock. Many calls in this class nest in the same way.
void AudioManager::RunUpdateTick() {
  std::lock_guard state(stateLock_);
  const uint32_t before = tick_++;
  // Uses the count before the increment, so streams are serviced on ticks 1, 5, 9 and so on. At 50
  // ms a tick that is about every 200 ms, which is the gap a stream's buffered audio has to cover.
  if (before % 4 == 1) ServiceStreams();
  // There is no listener until GetListener has been called once.
  if (listener_) listener_->Commit();
}

void AudioManager::LoaderThread() {
  for (;;) {
    {
      std::unique_lock queue(queueLock_);
      // The signal flag is part of the condition, so a request made while the loader was busy is
      // still seen when it comes back to wait.
      loaderWake_.wait(queue, [this] { return loaderSignalled_ || !initialized_; });
      if (!initialized_) return;
      loaderSignalled_ = false;
      // Requests move to separate working queues and keep their order. Anything added during the
      // pass lands in the incoming queues and raises the signal again for another round.
      workingSounds_.insert(workingSounds_.end(), incomingSounds_.begin(), incomingSounds_.end());
      incomingSounds_.clear();
      workingSounds3D_.insert(workingSounds3D_.end(), incomingSounds3D_.begin(), incomingSounds3D_.end());
      incomingSounds3D_.clear();
      workingSegments_.insert(workingSegments_.end(), incomingSegments_.begin(), incomingSegments_.end());
      incomingSegments_.clear();
    }
    // Held until the working queues are empty, so CreateBuffer and the MakeRoom functions wait on
    // other threads meanwhile. It is taken only after queueLock_ was released, because the loop
    // below nests them the other way.
    std::lock_guard loader(loaderLock_);
    // One of each kind per pass, until all queues are empty.
    for (;;) {
      Sound* sound = nullptr;
      Sound3D* sound3D = nullptr;
      Segment* segment = nullptr;
      {
        // Taken again for each pass because WithdrawLoad may remove entries from the working
        // queues between passes.
        std::lock_guard queue(queueLock_);
        if (workingSounds_.empty() && workingSounds3D_.empty() && workingSegments_.empty()) break;
        // Taking one of each kind stops a long queue from holding up the others. Three sounds and
        // one segment load as a sound with the segment, then a sound, then a sound.
        if (!workingSegments_.empty()) {
          segment = workingSegments_.front();
          workingSegments_.pop_front();
        }
        if (!workingSounds_.empty()) {
          sound = workingSounds_.front();
          workingSounds_.pop_front();
        }
        if (!workingSounds3D_.empty()) {
          sound3D = workingSounds3D_.front();
          workingSounds3D_.pop_front();
        }
      }
      // Loading runs without queueLock_, so callers can go on queueing. A failed load is logged
      // and not tried again unless it is requested anew.
      if (sound && !sound->LoadNow()) Log("WARNING! Unable to load sound!");
      if (sound3D && !sound3D->LoadNow()) Log("WARNING! Unable to load 3D sound!");
      if (segment && !segment->LoadNow()) Log("WARNING! Unable to load segment!");
    }
  }
}

// The figures are read under one lock, so the three counts belong to the same moment.
bool AudioManager::GetStats(AudioStats& stats) {
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  stats = {};
  stats.forced2DSoftware = forced2D_;
  stats.forced3DSoftware = forced3D_;
  stats.loaded2DSounds = static_cast<uint32_t>(loaded_.size());
  stats.loaded3DSounds = static_cast<uint32_t>(loaded3D_.size());
  stats.loadedSegments = static_cast<uint32_t>(loadedSegments_.size());
  return true;
}

// The result is emptied before the check, so a failed call leaves no earlier sound in it. The
// other Create functions follow the same pattern, and pooled objects come back through the
// matching Return function.
bool AudioManager::CreateSound(SoundPtr& sound) {
  sound.reset();
  if (!initialized_) return LogError(kNotInitialized);
  sound.reset(soundPool_.Take());
  return true;
}

void AudioManager::ReturnSound(Sound* sound) { soundPool_.Return(sound); }

bool AudioManager::CreateSound3D(Sound3DPtr& sound) {
  sound.reset();
  if (!initialized_) return LogError(kNotInitialized);
  sound.reset(sound3DPool_.Take());
  return true;
}

void AudioManager::ReturnSound3D(Sound3D* sound) { sound3DPool_.Return(sound); }

bool AudioManager::CreateSegment(SegmentPtr& segment) {
  segment.reset();
  if (!initialized_) return LogError(kNotInitialized);
  segment.reset(segmentPool_.Take());
  return true;
}

void AudioManager::ReturnSegment(Segment* segment) { segmentPool_.Return(segment); }

bool AudioManager::CreateDLS(DLSPtr& collection) {
  collection.reset();
  if (!initialized_) return LogError(kNotInitialized);
  collection.reset(dlsPool_.Take());
  return true;
}

void AudioManager::ReturnDLS(DLS* collection) { dlsPool_.Return(collection); }

bool AudioManager::CreateAudioScript(AudioScriptPtr& script) {
  script.reset();
  if (!initialized_) return LogError(kNotInitialized);
  script.reset(scriptPool_.Take());
  return true;
}

void AudioManager::ReturnAudioScript(AudioScript* script) { scriptPool_.Return(script); }

// The pointer is null while no music is current. It is lent without ownership, and the slot can
// change as soon as the lock is released.
bool AudioManager::GetCurrentMusic(ISegment*& segment) {
  segment = nullptr;
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  segment = currentMusic_;
  return true;
}

bool AudioManager::GetQueuedMusic(ISegment*& segment) {
  segment = nullptr;
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  segment = queuedMusic_;
  return true;
}

// Null before Initialize and after Shutdown. The performance stays owned by the manager.
Performance* AudioManager::PerformanceFor(bool music) {
  return music ? musicPerformance_.get() : soundPerformance_.get();
}

// Takes no lock itself. The caller must already hold stateLock_, which guards the two slots
// everywhere else.
void AudioManager::SetMusicSlotsLocked(Segment* current, Segment* queued) {
  currentMusic_ = current;
  queuedMusic_ = queued;
}

// The slots are tested separately because one segment can be both current and queued. Afterwards
// neither slot points to it.
void AudioManager::ForgetMusic(Segment* segment) {
  std::lock_guard state(stateLock_);
  if (currentMusic_ == segment) currentMusic_ = nullptr;
  if (queuedMusic_ == segment) queuedMusic_ = nullptr;
}

// Only raises a flag and wakes the notification thread, which keeps the performance's callback
// short. Several messages may share one flag, since RunNotifications takes all that are waiting.
void AudioManager::OnPerformanceMessage() {
  {
    std::lock_guard notify(notifyLock_);
    notifyPending_ = true;
  }
  notifyWake_.notify_one();
}

void AudioManager::NotificationThread() {
  for (;;) {
    {
      std::unique_lock notify(notifyLock_);
      notifyWake_.wait(notify, [this] { return notifyPending_ || !initialized_; });
      // Cleared before the messages are handled, so one that arrives during the handling raises
      // the flag again and gets another pass.
      notifyPending_ = false;
    }
    if (!initialized_) return;
    RunNotifications();
  }
}

void AudioManager::RunNotifications() {
  if (!musicPerformance_) return;
  for (const PerformanceMessage& message : musicPerformance_->TakeMessages()) {
    if (message.type == PerformanceMessage::Type::kPerformance &&
        message.option == PerformanceMessage::kMusicAlmostEnded) {
      // The slots are read, emptied and the next segment started under one
      // lock, so that a stop or pause on the main thread comes wholly before
      // or wholly after the chaining.
      std::lock_guard state(stateLock_);
      Segment* current = currentMusic_;
      Segment* queued = queuedMusic_;
      Segment* next = nullptr;
      // A queued segment wins over looping. A looping piece with nothing queued restarts itself, a
      // piece with a successor gives way to it, and a non-looping piece with none leaves next null
      // and the slots untouched.
      if (current && current->IsLooping() && !queued) {
        next = current;
      } else if (current && queued) {
        next = queued;
      }
      if (next) {
        // Both slots are emptied first, so the ending segment no longer counts as current or
        // queued when Play runs.
        currentMusic_ = queuedMusic_ = nullptr;
        next->Play();
      }
    } else if (message.type == PerformanceMessage::Type::kSegment &&
               message.option == PerformanceMessage::kSegmentStart) {
      // The sink is called without stateLock_, on whichever thread runs this function, normally
      // the notification thread.
      if (settings_.notifySink) settings_.notifySink->OnSegmentStart();
    }
  }
}

// The listener is made on first request and then shared by later callers. The pointer is lent and
// ends with Shutdown.
bool AudioManager::GetListener(IListener*& listener) {
  listener = nullptr;
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  if (!listener_) listener_ = std::make_unique<Listener>();
  listener = listener_.get();
  return true;
}

std::shared_ptr<Platform::KsPropertySet> AudioManager::QueryPropertySet(
    const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  std::shared_ptr<Platform::KsPropertySet> set;
  // A failed query clears the result, so callers need only test for null. Without a device the
  // result is null as well.
  if (device_ && Failed(device_->QueryPropertySet(buffer, set))) set.reset();
  return set;
}

size_t AudioManager::SoundPoolSize() const { return soundPool_.Size(); }

// Reads each matching sound's own volume and sets it again unchanged. The point is that SetVolume
// runs once more after the category volume has changed. The other category is left alone.
void AudioManager::ApplyCategoryVolume(bool music) {
  std::lock_guard state(stateLock_);
  for (Sound* sound : loaded_) {
    if (sound->IsMusic() != music) continue;
    float volume = 1.0f;
    sound->GetVolume(volume);
    sound->SetVolume(volume);
  }
  for (Sound3D* sound : loaded3D_) {
    if (sound->IsMusic() != music) continue;
    float volume = 1.0f;
    sound->GetVolume(volume);
    sound->SetVolume(volume);
  }
}

bool AudioManager::SetSoundVolume(float volume) {
  if (!initialized_) return LogError(kNotInitialized);
  {
    std::lock_guard state(stateLock_);
    // Values outside the range are held at its ends, so 1.7 becomes 1.0 and -0.2 becomes 0. The
    // new value has to be stored before ApplyCategoryVolume makes the sounds set theirs again.
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
  }
  ApplyCategoryVolume(false);
  return true;
}

bool AudioManager::GetSoundVolume(float& volume) {
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  volume = soundVolume_;
  return true;
}

bool AudioManager::SetMusicVolume(float volume) {
  if (!initialized_) return LogError(kNotInitialized);
  {
    std::lock_guard state(stateLock_);
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  }
  ApplyCategoryVolume(true);
  // Segments are not in the two sound lists walked above, so the music performance gets the new
  // level as its master volume.
  if (musicPerformance_) musicPerformance_->SetMasterVolume(Sound::FactorToHundredthsDb(musicVolume_));
  return true;
}

bool AudioManager::GetMusicVolume(float& volume) {
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  volume = musicVolume_;
  return true;
}

// The current music is stopped through its slot before the lists are walked. If it is also among
// the loaded segments, Stop reaches it twice.
bool AudioManager::StopAll() {
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  if (currentMusic_) currentMusic_->Stop();
  for (Sound* sound : loaded_) sound->Stop();
  for (Sound3D* sound : loaded3D_) sound->Stop();
  for (Segment* segment : loadedSegments_) segment->Stop();
  return true;
}

bool AudioManager::PauseAll() {
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  if (currentMusic_) currentMusic_->Pause();
  for (Sound* sound : loaded_) sound->Pause();
  for (Sound3D* sound : loaded3D_) sound->Pause();
  for (Segment* segment : loadedSegments_) segment->Pause();
  return true;
}

// Only what reports itself paused is played, so sounds that were stopped or had finished stay
// silent.
bool AudioManager::ResumeAll() {
  if (!initialized_) return LogError(kNotInitialized);
  std::lock_guard state(stateLock_);
  if (currentMusic_ && currentMusic_->IsPaused()) currentMusic_->Play();
  for (Sound* sound : loaded_) {
    if (sound->IsPaused()) sound->Play();
  }
  for (Sound3D* sound : loaded3D_) {
    if (sound->IsPaused()) sound->Play();
  }
  for (Segment* segment : loadedSegments_) {
    if (segment->IsPaused()) segment->Play();
  }
  return true;
}

bool AudioManager::CreateStream(AudioStreamPtr& stream) {
  stream.reset();
  if (!initialized_) return LogError(kNotInitialized);
  if (!streamFactory_) return false;
  return streamFactory_->CreateStream(stream);
}

void AudioManager::AddLoaded(Sound* sound) {
  std::lock_guard state(stateLock_);
  // A sound is listed once however often it is added. CanLoad2D compares the size of the list with
  // a limit, and a duplicate would use up a place.
  if (std::find(loaded_.begin(), loaded_.end(), sound) == loaded_.end()) loaded_.push_back(sound);
}

// A sound that is not listed is ignored, so unloading twice does no harm to the list.
void AudioManager::RemoveLoaded(Sound* sound) {
  std::lock_guard state(stateLock_);
  auto it = std::find(loaded_.begin(), loaded_.end(), sound);
  if (it != loaded_.end()) loaded_.erase(it);
}

bool AudioManager::CanLoad2D() const {
  // CapHardware2D lowers only the hardware limit, and the software limit stays as configured. With
  // a limit of 32, the thirty-second sound may load and the next may not.
  const uint32_t limit = forced2D_ ? settings_.maxSoftware2DSounds : hardware2DLimit_;
  return loaded_.size() < limit;
}

// Decides whether the requester deserves a place and, if so, unloads the lowest-ranked loaded
// sound to free one.
bool AudioManager::MakeRoom2D(Sound* requester) {
  std::lock_guard loader(loaderLock_);
  std::lock_guard state(stateLock_);
  const auto ranked = RankLowestFirst(loaded_, [](Sound* sound) { return sound->Snapshot(); }, &Sound::RanksBelow);
  // With no requester the call only reorders the list and reports room. An empty list also counts
  // as room.
  if (ranked.empty() || !requester) return true;
  // The requester is refused only if it ranks below the lowest loaded sound, so a tie lets it in.
  // If ranks were the numbers 2, 5 and 7, a requester of 1 would be refused and one of 2 would
  // replace the 2.
  if (Sound::RanksBelow(requester->Snapshot(), ranked.front().first)) return false;
  // ranked holds its own copies of the pointers, so it stays intact even if unloading takes the
  // sound out of loaded_.
  ranked.front().second->Unload();
  return true;
}

// Called when the device refuses a buffer. The number loaded at that moment becomes the limit, so
// with 24 loaded CanLoad2D refuses until one is unloaded. The limit holds until the system is
// initialized again.
void AudioManager::CapHardware2D() {
  std::lock_guard state(stateLock_);
  hardware2DLimit_ = static_cast<uint32_t>(loaded_.size());
}

// Does for 3D sounds what CapHardware2D does for the others, with a limit of its own.
void AudioManager::CapHardware3D() {
  std::lock_guard state(stateLock_);
  hardware3DLimit_ = static_cast<uint32_t>(loaded3D_.size());
}

// As with 2D sounds, one entry per sound keeps the count that CanLoad3D reads correct.
void AudioManager::AddLoaded(Sound3D* sound) {
  std::lock_guard state(stateLock_);
  if (std::find(loaded3D_.begin(), loaded3D_.end(), sound) == loaded3D_.end()) loaded3D_.push_back(sound);
}

void AudioManager::RemoveLoaded(Sound3D* sound) {
  std::lock_guard state(stateLock_);
  auto it = std::find(loaded3D_.begin(), loaded3D_.end(), sound);
  if (it != loaded3D_.end()) loaded3D_.erase(it);
}

bool AudioManager::CanLoad3D() const {
  const uint32_t limit = forced3D_ ? settings_.maxSoftware3DSounds : hardware3DLimit_;
  return loaded3D_.size() < limit;
}

// Works like MakeRoom2D, except that the ranking also depends on where the listener is.
bool AudioManager::MakeRoom3D(Sound3D* requester) {
  std::lock_guard loader(loaderLock_);
  std::lock_guard state(stateLock_);
  IListener* listener = nullptr;
  // Creates the listener if there is none yet. It takes stateLock_ a second time, which the
  // recursive lock permits.
  GetListener(listener);
  Vector3 hearing;
  listener->GetPosition(hearing);
  // The listener's position is read once and used for all snapshots, including the requester's, so
  // they are compared from the same point.
  const auto ranked = RankLowestFirst(
      loaded3D_, [&hearing](Sound3D* sound) { return sound->Snapshot(hearing); }, &Sound3D::RanksBelow);
  if (ranked.empty() || !requester) return true;
  if (Sound3D::RanksBelow(requester->Snapshot(hearing), ranked.front().first)) return false;
  ranked.front().second->Unload();
  return true;
}

void AudioManager::AddLoaded(Segment* segment) {
  std::lock_guard state(stateLock_);
  if (std::find(loadedSegments_.begin(), loadedSegments_.end(), segment) == loadedSegments_.end()) {
    loadedSegments_.push_back(segment);
  }
}

void AudioManager::RemoveLoaded(Segment* segment) {
  std::lock_guard state(stateLock_);
  auto it = std::find(loadedSegments_.begin(), loadedSegments_.end(), segment);
  if (it != loadedSegments_.end()) loadedSegments_.erase(it);
}

bool AudioManager::CanLoadSegment() const { return loadedSegments_.size() < settings_.maxSegments; }

// Segments rank by a single time value, lowest first. With times 500, 200 and 900 the candidate is
// 200, so a requester at 100 is refused and one at 300 takes its place.
bool AudioManager::MakeRoomSegments(Segment* requester) {
  std::lock_guard loader(loaderLock_);
  std::lock_guard state(stateLock_);
  std::vector<std::pair<uint32_t, Segment*>> ranked;
  ranked.reserve(loadedSegments_.size());
  for (Segment* segment : loadedSegments_) ranked.emplace_back(segment->RankTime(), segment);
  // Plain numbers order consistently, so a library sort will do here. The stable one keeps
  // segments with equal times in their listed order.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ranked.size(); ++i) loadedSegments_[i] = ranked[i].second;
  if (ranked.empty() || !requester) return true;
  if (requester->RankTime() < ranked.front().first) return false;
  ranked.front().second->Unload();
  return true;
}

// Hands out a cached buffer where reuse applies, and otherwise asks the device for a new one. Both
// locks are taken at the start because the MakeRoom functions need them in this order.
bool AudioManager::CreateBuffer(const Platform::SoundBufferDesc& desc, std::shared_ptr<Platform::SoundBuffer>& buffer,
                                bool reusable) {
  std::lock_guard loader(loaderLock_);
  std::lock_guard state(stateLock_);
  buffer.reset();
  if (!device_) return false;
  // Reuse needs both the global setting and the caller's consent for this particular buffer.
  const bool reuse = settings_.bufferReuse && reusable;
  if (reuse) {
    // A buffer found here is already known to the cache, so the call returns without reaching
    // AddInUse.
    buffer = bufferCache_.TakeFree(desc);
    if (buffer) return true;
  }
  auto result = device_->CreateSoundBuffer(desc, buffer);
  if (Failed(result)) {
    bool room = true;
    // The 3D control flag tells which kind of sound the buffer is for, and so which limit the
    // refusal lowers.
    if (!(desc.flags & Platform::kBufferCtrl3D)) {
      CapHardware2D();
      room = MakeRoom2D(nullptr);
    } else {
      CapHardware3D();
      room = MakeRoom3D(nullptr);
    }
    if (room) result = device_->CreateSoundBuffer(desc, buffer);
    if (!room || Failed(result)) {
      buffer.reset();
      return LogError("Could not create sound buffer.  Error = %s", SoundResultName(result));
    }
  }
  // Only newly created reusable buffers are entered, so that ReturnBuffer can later give them back
  // to the cache for another sound.
  if (reuse) bufferCache_.AddInUse(buffer, desc);
  return true;
}

// Without reuse there is nothing to hand back, and the buffer goes when its last shared pointer
// does.
void AudioManager::ReturnBuffer(const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  std::lock_guard state(stateLock_);
  if (settings_.bufferReuse) bufferCache_.Return(buffer);
}

void AudioManager::AddStream(Sound* sound) {
  std::lock_guard state(stateLock_);
  if (std::find(activeStreams_.begin(), activeStreams_.end(), sound) == activeStreams_.end()) {
    activeStreams_.push_back(sound);
  }
}

// Only notes the wish, and the next ServiceStreams carries it out. A sound may therefore ask for
// removal from inside its own ServiceStream without shifting the list being walked. Sounds that
// are not streaming or are already noted are ignored.
void AudioManager::QueueStreamRemoval(Sound* sound) {
  std::lock_guard state(stateLock_);
  if (std::find(activeStreams_.begin(), activeStreams_.end(), sound) == activeStreams_.end()) return;
  if (std::find(streamRemovals_.begin(), streamRemovals_.end(), sound) != streamRemovals_.end()) return;
  streamRemovals_.push_back(sound);
}

// Cancels a noted removal before it is carried out, so the sound stays in the active list and goes
// on being serviced.
void AudioManager::WithdrawStreamRemoval(Sound* sound) {
  std::lock_guard state(stateLock_);
  streamRemovals_.erase(std::remove(streamRemovals_.begin(), streamRemovals_.end(), sound), streamRemovals_.end());
}

// Acts at once, unlike QueueStreamRemoval, and clears both lists, so that neither keeps a pointer
// to a sound that is about to go.
void AudioManager::ForgetStream(Sound* sound) {
  std::lock_guard state(stateLock_);
  activeStreams_.erase(std::remove(activeStreams_.begin(), activeStreams_.end(), sound), activeStreams_.end());
  streamRemovals_.erase(std::remove(streamRemovals_.begin(), streamRemovals_.end(), sound), streamRemovals_.end());
}

void AudioManager::ServiceStreams() {
  std::lock_guard state(stateLock_);
  // Removals are applied before servicing, so a sound noted since the last round is not serviced
  // again.
  for (Sound* sound : streamRemovals_) {
    auto it = std::find(activeStreams_.begin(), activeStreams_.end(), sound);
    if (it != activeStreams_.end()) activeStreams_.erase(it);
  }
  streamRemovals_.clear();
  // Walks by index because servicing may add a stream, and a growing vector would invalidate
  // iterators.
  for (size_t i = 0; i < activeStreams_.size(); ++i) activeStreams_[i]->ServiceStream();
}

// The request and the signal are set under one lock, so the loader cannot see one without the
// other. Waking it after the lock is released spares it from blocking at once. A sound requested
// twice is queued twice.
void AudioManager::RequestLoad(Sound* sound) {
  {
    std::lock_guard queue(queueLock_);
    incomingSounds_.push_back(sound);
    loaderSignalled_ = true;
  }
  loaderWake_.notify_one();
}

void AudioManager::RequestLoad(Sound3D* sound) {
  {
    std::lock_guard queue(queueLock_);
    incomingSounds3D_.push_back(sound);
    loaderSignalled_ = true;
  }
  loaderWake_.notify_one();
}

// The request may still be incoming or already in the working queue, so both are searched and
// repeated entries all go. One the loader has already taken out is no longer reached.
void AudioManager::WithdrawLoad(Sound3D* sound) {
  std::lock_guard queue(queueLock_);
  std::erase(incomingSounds3D_, sound);
  std::erase(workingSounds3D_, sound);
}

void AudioManager::RequestLoad(Segment* segment) {
  {
    std::lock_guard queue(queueLock_);
    incomingSegments_.push_back(segment);
    loaderSignalled_ = true;
  }
  loaderWake_.notify_one();
}

// Removes the segment from both stages of the queue, as for 3D sounds.
void AudioManager::WithdrawLoad(Segment* segment) {
  std::lock_guard queue(queueLock_);
  std::erase(incomingSegments_, segment);
  std::erase(workingSegments_, segment);
}

void AudioManager::WithdrawLoad(Sound* sound) {
  std::lock_guard queue(queueLock_);
  // Erasing after std::remove drops all entries for the sound and keeps the others in their order.
  incomingSounds_.erase(std::remove(incomingSounds_.begin(), incomingSounds_.end(), sound), incomingSounds_.end());
  workingSounds_.erase(std::remove(workingSounds_.begin(), workingSounds_.end(), sound), workingSounds_.end());
}

}  // namespace Audio
