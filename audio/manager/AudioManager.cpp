/*
 * Brings the audio library up and down around the shared AudioContext. Initialize stores the
 * settings, fills the pools and opens the device, which the music then plays into; the context is
 * marked initialized before the worker threads start. Shutdown ends the threads first, then
 * releases the objects under the locks, and lets go of the music and the device last. In between,
 * the volume, stop, pause and statistics calls walk the shared lists of loaded objects under the
 * state lock, which the update tick takes too.
 */
#include "audio/manager/AudioManager.h"

#include <chrono>
#include <mutex>
#include <system_error>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/manager/CapsReport.h"
#include "audio/music/AudioScript.h"
#include "audio/music/DLS.h"
#include "audio/music/MusicPlayback.h"
#include "audio/music/Performance.h"
#include "audio/music/Segment.h"
#include "audio/sounds/Sound.h"
#include "audio/sounds/SoundBuffers.h"
#include "audio/sounds/StreamService.h"
#include "audio/spatial/Listener.h"
#include "audio/spatial/Sound3D.h"
#include "audio/streams/AudioStreamFactory.h"
#include "audio/streams/FileStream.h"
#include "audio/streams/Vorbis.h"
#include "audio/streams/Wave.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

namespace {

using Platform::Failed;
using Platform::SoundResultName;

constexpr std::chrono::milliseconds kUpdatePeriod{50};
// Streams are refilled on every fourth update tick.
constexpr uint32_t kTicksPerStreamService = 4;

// Runs `act` under the state lock on the current music segment first, then on
// every loaded sound, 3D sound and segment in list order.
template <typename Act>
bool ForEachPlayable(Act act) {
  // The current segment is visited ahead of the lists, so if it is also in the loaded list, act
  // runs on it twice and has to tolerate that. The state lock is held throughout, and the update
  // tick waits for it.
  AudioContext& context = AudioContext::Instance();
  if (!context.IsInitialized()) return LogError(AudioContext::kNotInitialized);
  std::lock_guard state(context.StateLock());
  if (Segment* current = MusicPlayback::Instance().CurrentLocked()) act(current);
  for (Sound* sound : Sound::Loaded().Objects()) act(sound);
  for (Sound3D* sound : Sound3D::Loaded().Objects()) act(sound);
  for (Segment* segment : Segment::Loaded().Objects()) act(segment);
  return true;
}

}  // namespace

AudioManager& AudioManager::Instance() {
  // Built on first use and destroyed at process exit, where the destructor runs Shutdown.
  static AudioManager manager;
  return manager;
}

IAudioManager* GetAudioManager() { return &AudioManager::Instance(); }

AudioManager::AudioManager() {
  // What the manager's shutdown at process exit still uses must be made before
  // it, so that it is destroyed after it; the loaders' pools and the streams'
  // outlive the objects that hold loaders and streams.
  MessageLog::Instance();
  // Lets the shared load queue wake this manager's loader thread. A wake that comes before the
  // thread first starts is kept by WorkerThread and served on its first pass.
  AudioContext::Instance().Loads().SetWake([this] { loaderThread_.Wake(); });
  // Function-local statics are destroyed in the reverse order of their construction, so the order
  // of these calls counts: the sound pool, made after the stream pools, is gone before them.
  FileStream::Pool();
  Wave::Pool();
  Vorbis::Pool();
  Sound::Pool();
  Sound::Loaded();
  SoundBuffers::Instance();
  StreamService::Instance();
  Sound3D::Pool();
  Sound3D::Loaded();
  Listener::Existing();
  Segment::Pool();
  Segment::Loaded();
  AudioScript::Pool();
  DLS::Pool();
  MusicPlayback::Instance();
}

// Covers a process that ends without an explicit shutdown; after one, the context is no longer
// initialized and the thread steps are skipped.
AudioManager::~AudioManager() { Shutdown(); }

bool AudioManager::Initialize(const AudioSettings& settings) {
  AudioContext& context = AudioContext::Instance();
  Log("Initializing audio system...");
  if (context.IsInitialized()) return LogError("Audio system has already been initialized.");
  // Comes before the other steps because OpenDevice, the music and the thread start read the
  // settings back from the context, not from the argument.
  context.TakeSettings(settings);
  SoundBuffers::Instance().Reserve(128);
  Sound::Pool().Fill(kSoundPoolSize);
  Sound3D::Pool().Fill(kSound3DPoolSize);
  Segment::Pool().Fill(kSegmentPoolSize);
  AudioScript::Pool().Fill(kScriptPoolSize);
  DLS::Pool().Fill(kDLSPoolSize);
  // A failure here leaves the context uninitialized and no thread running, so a later call gets
  // past the check above and can try again.
  if (!OpenDevice()) return false;

  // The performances play into the same mix as every sound, at its rate.
  MusicPlayback::Instance().Start(*context.GetDirectSound(), context.Settings(),
                                  [this] { notificationThread_.Wake(); });

  // A factory from the settings stays the caller's, while the built-in one is held by
  // ownedFactory_ until Shutdown. The context gets a plain pointer either way, so a supplied
  // factory has to outlive its use there.
  if (context.Settings().streamFactory) {
    context.SetStreamFactory(context.Settings().streamFactory);
  } else {
    ownedFactory_ = std::make_unique<AudioStreamFactory>();
    context.SetStreamFactory(ownedFactory_.get());
  }
  context.SetBasePath();
  context.SetInitialized(true);
  try {
    // With manual steps the owner calls RunUpdateTick and RunNotifications itself; the loader
    // thread runs in both modes.
    if (!context.Settings().manualSteps) {
      updateThread_.Start(kUpdatePeriod, [this] { RunUpdateTick(); });
      // An empty period makes the thread sleep until it is woken, here by the callback handed to
      // MusicPlayback above.
      notificationThread_.Start({}, [this] { RunNotifications(); });
    }
    loaderThread_.Start({}, [] { AudioContext::Instance().Loads().LoadRequested(); });
  } catch (const std::system_error& error) {
    return LogError("Could not start an audio thread (%s).", error.what());
  }
  Log("Successfully initialized audio system.");
  return true;
}

bool AudioManager::OpenDevice() {
  AudioContext& context = AudioContext::Instance();
  const AudioSettings& settings = context.Settings();
  std::shared_ptr<Platform::SoundDevice> device;
  auto result = Platform::SoundDevice::Create(settings.output, device);
  context.SetDevice(device);
  if (Failed(result)) return LogError("Could not create DirectSound8 object.  Error = %s.", SoundResultName(result));
  result = device->SetCooperativeLevel(settings.window, Platform::SoundDevice::kCooperativePriority);
  if (Failed(result)) {
    return LogError("Failed to set DirectSound cooperative level.  Error = %s.", SoundResultName(result));
  }
  Platform::SoundDevice::Caps caps;
  result = device->GetCaps(caps);
  context.SetCaps(caps);
  if (Failed(result)) return LogError("Failed to get DirectSound caps.  Error = %s.", SoundResultName(result));
  ReportCaps(caps);

  // 2D compares the device's maximum of mixing buffers, 3D its free ones, and a count equal to the
  // minimum still passes: with a minimum of 16, 15 buffers force software and 16 do not.
  // forceSoftware settles both, whatever the device reports.
  const bool forced2D = settings.forceSoftware || caps.maxHwMixingAllBuffers < settings.minHardware2DVoices;
  const bool forced3D = settings.forceSoftware || caps.freeHw3DAllBuffers < settings.minHardware3DVoices;
  context.SetForcedToSoftware(forced2D, forced3D);
  Log("Force 2D software buffers = %s", forced2D ? "true" : "false");
  Log("Force 3D software buffers = %s", forced3D ? "true" : "false");
  // Each kind's limit follows its own mixing choice, so 2D may run in hardware while 3D is in
  // software. The second argument is true for hardware mixing; segments pass false.
  Sound::Loaded().SetLimit(forced2D ? settings.maxSoftware2DSounds : settings.maxHardware2DSounds, !forced2D);
  Sound3D::Loaded().SetLimit(forced3D ? settings.maxSoftware3DSounds : settings.maxHardware3DSounds, !forced3D);
  Segment::Loaded().SetLimit(settings.maxSegments, false);

  Platform::SoundBufferDesc primaryDesc;
  primaryDesc.flags = Platform::kBufferPrimary | Platform::kBufferCtrl3D;
  std::shared_ptr<Platform::SoundBuffer> primary;
  result = device->CreateSoundBuffer(primaryDesc, primary);
  context.SetPrimaryBuffer(primary);
  // From here on a failure is logged but does not fail the start, so a device that refuses its
  // primary buffer or the format is still used.
  if (Failed(result)) {
    Log("Could not create primary buffer.  Error = %s.", SoundResultName(result));
  } else {
    // Stereo at the configured rate and sample size: 22050 Hz with 16 bits makes 4 bytes a frame,
    // or 88200 bytes a second.
    auto format =
        Platform::WaveFormat::Pcm(2, settings.primarySampleRate, static_cast<uint16_t>(settings.primaryBitsPerSample));
    result = primary->SetFormat(format);
    if (Failed(result)) Log("Could not set primary buffer format.  Error = %s.", SoundResultName(result));
    result = primary->Play(true);
    if (Failed(result)) Log("Could not play primary buffer.  Error = %s.", SoundResultName(result));
  }
  return true;
}

bool AudioManager::Shutdown() {
  AudioContext& context = AudioContext::Instance();
  // Only the thread steps depend on a completed start. The rest also runs after a failed
  // Initialize, so what was set up before the failure is released too.
  if (context.IsInitialized()) {
    context.SetInitialized(false);
    // All three are asked to stop before the first is waited for, so they wind down at the same
    // time.
    updateThread_.RequestStop();
    notificationThread_.RequestStop();
    loaderThread_.RequestStop();
    // The joins come before the locks below are taken: RunUpdateTick needs the state lock, and
    // joining while holding it could wait forever.
    updateThread_.Join();
    notificationThread_.Join();
    loaderThread_.Join();
  }
  {
    // Loader lock first, then state lock. Code that takes both has to keep this order, or two
    // threads can block each other.
    std::lock_guard loader(context.LoaderLock());
    std::lock_guard state(context.StateLock());
    ReleaseObjects();
  }
  // Stop is handed the device, so it comes before ReleaseDevice; the pointer is null when no
  // device was opened.
  MusicPlayback::Instance().Stop(context.GetDirectSound().get());
  ownedFactory_.reset();
  context.ReleaseDevice();
  MessageLog::Instance().Clear();
  context.Reset();
  // Zero limits and a zero tick count return the manager to its starting state; OpenDevice sets
  // new limits at the next start.
  Sound::Loaded().SetLimit(0, false);
  Sound3D::Loaded().SetLimit(0, false);
  Segment::Loaded().SetLimit(0, false);
  tick_ = 0;
  return true;
}

void AudioManager::ReleaseObjects() {
  // Pending loads, active streams and the music slots are dropped first, so that none of them
  // still refers to a sound or segment discarded below.
  AudioContext::Instance().Loads().Clear();
  StreamService::Instance().Clear();
  MusicPlayback::Instance().SetSlotsLocked(nullptr, nullptr);
  // Objects still held by their users lose their buffers and stay harmless
  // until released; the free ones are destroyed.
  for (AudioScript* script : AudioScript::Pool().InUse()) script->Unload();
  for (Segment* segment : Segment::Pool().InUse()) segment->Discard();
  for (DLS* collection : DLS::Pool().InUse()) collection->Unload();
  for (Sound3D* sound : Sound3D::Pool().InUse()) sound->Discard();
  for (Sound* sound : Sound::Pool().InUse()) sound->Discard();
  SoundBuffers::Instance().Clear();
  // The lists are emptied before the free objects are destroyed, so that no list is left pointing
  // at a destroyed object.
  Sound::Loaded().Clear();
  Sound3D::Loaded().Clear();
  Segment::Loaded().Clear();
  AudioScript::Pool().DestroyFree();
  Segment::Pool().DestroyFree();
  DLS::Pool().DestroyFree();
  Sound3D::Pool().DestroyFree();
  Sound::Pool().DestroyFree();
  Listener::Destroy();
}

bool AudioManager::IsInitialized() { return AudioContext::Instance().IsInitialized(); }

std::shared_ptr<Platform::SoundDevice> AudioManager::GetDirectSound() const {
  return AudioContext::Instance().GetDirectSound();
}

void AudioManager::RunUpdateTick() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  // The value from before the increment is tested, so ticks 2, 6 and 10 after a start (values 1, 5
  // and 9) refill the streams, at about 100, 300 and 500 ms. The rhythm survives the counter's
  // wrap, since 2^32 is a multiple of 4.
  const uint32_t before = tick_++;
  if (before % kTicksPerStreamService == 1) ServiceStreams();
  if (Listener* listener = Listener::Existing()) listener->Commit();
}

void AudioManager::ServiceStreams() { StreamService::Instance().Service(); }

void AudioManager::RunNotifications() {
  MusicPlayback::Instance().RunNotifications(AudioContext::Instance().Settings().notifySink);
}

bool AudioManager::GetStats(AudioStats& stats) {
  AudioContext& context = AudioContext::Instance();
  // A refused call returns before the reset below and leaves the caller's stats as they were.
  if (!context.IsInitialized()) return LogError(AudioContext::kNotInitialized);
  std::lock_guard state(context.StateLock());
  stats = {};
  // The flag picks the kind: false asks about 2D sounds, true about 3D sounds.
  stats.forced2DSoftware = context.ForcedToSoftware(false);
  stats.forced3DSoftware = context.ForcedToSoftware(true);
  stats.loaded2DSounds = static_cast<uint32_t>(Sound::Loaded().Objects().size());
  stats.loaded3DSounds = static_cast<uint32_t>(Sound3D::Loaded().Objects().size());
  stats.loadedSegments = static_cast<uint32_t>(Segment::Loaded().Objects().size());
  return true;
}

bool AudioManager::CreateSound(SoundPtr& sound) { return Sound::Create(sound); }

bool AudioManager::CreateSound3D(Sound3DPtr& sound) { return Sound3D::Create(sound); }

bool AudioManager::CreateSegment(SegmentPtr& segment) { return Segment::Create(segment); }

bool AudioManager::CreateDLS(DLSPtr& collection) { return DLS::Create(collection); }

bool AudioManager::CreateAudioScript(AudioScriptPtr& script) { return AudioScript::Create(script); }

size_t AudioManager::SoundPoolSize() const { return Sound::Pool().Size(); }

bool AudioManager::GetListener(IListener*& listener) { return Listener::Get(listener); }

bool AudioManager::GetMusicSlot(bool current, ISegment*& segment) {
  // Cleared before the check, so a refused call also hands back null. A true result with a null
  // segment means that the slot is empty.
  segment = nullptr;
  AudioContext& context = AudioContext::Instance();
  if (!context.IsInitialized()) return LogError(AudioContext::kNotInitialized);
  std::lock_guard state(context.StateLock());
  MusicPlayback& music = MusicPlayback::Instance();
  segment = current ? music.CurrentLocked() : music.QueuedLocked();
  return true;
}

bool AudioManager::GetCurrentMusic(ISegment*& segment) { return GetMusicSlot(true, segment); }

bool AudioManager::GetQueuedMusic(ISegment*& segment) { return GetMusicSlot(false, segment); }

void AudioManager::ApplyCategoryVolume(bool music) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  // Sets each matching sound's own volume to the value it already has: a sound at 0.5 gets
  // SetVolume(0.5) again, now that the category volume in the context has changed. The sound's own
  // setting is thus kept.
  auto apply = [music](auto* sound) {
    if (sound->IsMusic() != music) return;
    float volume = 1.0f;
    sound->GetVolume(volume);
    sound->SetVolume(volume);
  };
  for (Sound* sound : Sound::Loaded().Objects()) apply(sound);
  for (Sound3D* sound : Sound3D::Loaded().Objects()) apply(sound);
}

bool AudioManager::SetCategoryVolume(bool music, float volume) {
  // When the context refuses the value, no sound is touched.
  if (!AudioContext::Instance().SetCategoryVolume(music, volume)) return false;
  ApplyCategoryVolume(music);
  return true;
}

bool AudioManager::SetSoundVolume(float volume) { return SetCategoryVolume(false, volume); }

bool AudioManager::GetSoundVolume(float& volume) { return AudioContext::Instance().GetCategoryVolume(false, volume); }

bool AudioManager::SetMusicVolume(float volume) {
  if (!SetCategoryVolume(true, volume)) return false;
  // Reads the value back from the context instead of reusing the argument, so that the performance
  // follows what was really stored. It gets the volume here because the loop in
  // ApplyCategoryVolume covers sounds and 3D sounds, not segments.
  float stored = 1.0f;
  AudioContext::Instance().GetCategoryVolume(true, stored);
  if (Performance* performance = MusicPlayback::Instance().PerformanceFor(true)) {
    performance->SetMasterVolume(Sound::FactorToHundredthsDb(stored));
  }
  return true;
}

bool AudioManager::GetMusicVolume(float& volume) { return AudioContext::Instance().GetCategoryVolume(true, volume); }

bool AudioManager::StopAll() {
  return ForEachPlayable([](IPlayable* object) { object->Stop(); });
}

bool AudioManager::PauseAll() {
  return ForEachPlayable([](IPlayable* object) { object->Pause(); });
}

bool AudioManager::ResumeAll() {
  return ForEachPlayable([](IPlayable* object) {
    // Objects that were stopped rather than paused stay silent.
    if (object->IsPaused()) object->Play();
  });
}

bool AudioManager::CreateStream(AudioStreamPtr& stream) { return AudioContext::Instance().CreateStream(stream); }

}  // namespace Audio
