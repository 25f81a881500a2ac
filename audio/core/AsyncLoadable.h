#pragma once
// The load protocol of the library's playable objects (2D sounds, 3D sounds
// and segments), written once. `Derived` is the object's class, `Interface`
// the interface it implements, `kKind` its queue on the loader thread. Each
// kind has one pool of objects and one list of its loaded objects, and makes
// room among them by its own ranking (Derived::MakeRoom).
//
// Load: false before the library starts; true at once when loaded or queued;
// with asynchronous loading the object is queued for the loader thread, else
// it loads now. Loading now runs under the loader lock, then the state lock:
// the kind loads its content (a failure drops what it made, clears a requested
// play and fails), the object counts as loaded, the kind settles it (a failure
// unloads it again and fails), and a play requested meanwhile starts.
//
// Play: stamps the play time; with a queued load it only records the request,
// when loaded the kind plays it, otherwise it records the request and loads.
// An object is playing while a play is requested, not while its load is
// queued, and otherwise when its kind says it sounds.
//
// Unload: false before the library starts; under both locks the object leaves
// the loader's queue, forgets a requested play and, when loaded, the kind
// unloads its content. Release: unload (or discard, when the library is down),
// reset every field, back to the kind's pool.

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/core/IAudioBase.h"
#include "audio/core/LoadQueue.h"
#include "audio/core/LoadRequest.h"
#include "audio/core/LoadedList.h"
#include "audio/core/ObjectPool.h"

namespace Audio {

template <typename Derived, typename Interface, LoadQueue::Kind kKind>
class AsyncLoadable : public Interface, public LoadRequest {
 public:
  AsyncLoadable() = default;
  AsyncLoadable(const AsyncLoadable&) = delete;
  AsyncLoadable& operator=(const AsyncLoadable&) = delete;

  static ObjectPool<Derived>& Pool() {
    static ObjectPool<Derived> pool;
    return pool;
  }
  static LoadedList<Derived>& Loaded() {
    static LoadedList<Derived> loaded;
    return loaded;
  }
  // An object of the kind's pool for `holder` (false before the library starts).
  static bool Create(AudioPtr<Interface>& holder) { return AudioContext::Instance().TakePooled(Pool(), holder); }
  // What the kind does when the device refuses a buffer: its hardware limit
  // falls to the objects loaded now, and room is made among them.
  static bool MakeRoomAfterRefusal() {
    Loaded().CapHardwareLimit();
    return Derived::MakeRoom(nullptr);
  }

  void Release() final {
    if (!AudioContext::Instance().IsInitialized() || !Unload()) Discard();
    ResetFields();
    initialized_ = playRequested_ = loadQueued_ = loaded_ = false;
    Pool().Return(static_cast<Derived*>(this));
  }
  bool IsInitialized() final { return initialized_; }

  bool Load() final {
    AudioContext& context = AudioContext::Instance();
    if (!context.IsInitialized()) return false;
    const bool queue = context.Settings().asyncLoading;
    {
      std::lock_guard state(context.StateLock());
      if (loaded_ || loadQueued_) return true;
      if (queue) loadQueued_ = true;
    }
    if (!queue) return LoadNow();
    context.Loads().Request(this, kKind);
    return true;
  }

  bool LoadNow() final {
    AudioContext& context = AudioContext::Instance();
    if (!context.IsInitialized()) return false;
    std::lock_guard loader(context.LoaderLock());
    std::lock_guard state(context.StateLock());
    if (loaded_) return true;
    if (!LoadContent()) {
      DropPartialLoad();
      return LoadFailed();
    }
    loadQueued_ = false;
    loaded_ = true;
    if (!SettleLoaded()) {
      Unload();
      return LoadFailed();
    }
    if (playRequested_) Play();
    return true;
  }

  bool Unload() final {
    AudioContext& context = AudioContext::Instance();
    if (!context.IsInitialized()) return false;
    std::lock_guard loader(context.LoaderLock());
    context.Loads().Withdraw(this, kKind);
    std::lock_guard state(context.StateLock());
    loadQueued_ = false;
    playRequested_ = false;
    if (loaded_) {
      UnloadContent();
      loaded_ = false;
    }
    return true;
  }

  bool IsLoaded() final {
    std::lock_guard state(AudioContext::Instance().StateLock());
    return loaded_;
  }

  bool Play() final {
    {
      std::lock_guard state(AudioContext::Instance().StateLock());
      StampPlayRequest();
      if (loadQueued_) {
        playRequested_ = true;
        return true;
      }
      if (loaded_) return PlayLoaded();
      playRequested_ = true;
    }
    // The load plays it when done (the state lock is not held here, because
    // loading takes the loader lock first).
    return Load();
  }

  bool IsPlaying() final {
    std::lock_guard state(AudioContext::Instance().StateLock());
    return IsPlayingLocked();
  }

  // Drops what is loaded without the manager (its shutdown).
  void Discard() {
    DiscardContent();
    loaded_ = loadQueued_ = playRequested_ = false;
  }

  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 protected:
  ~AsyncLoadable() = default;

  bool IsPlayingLocked() {
    if (playRequested_) return true;
    if (loadQueued_) return false;
    return IsSounding();
  }

  bool initialized_ = false;
  bool playRequested_ = false;
  bool loadQueued_ = false;
  bool loaded_ = false;

 private:
  // The kind's steps. Under the loader and state locks: loads the content,
  // false after logging, leaving what it made to DropPartialLoad; the first
  // step of a loaded object, false unloads it again; unloads the content.
  virtual bool LoadContent() = 0;
  virtual void DropPartialLoad() {}
  virtual bool SettleLoaded() { return true; }
  virtual void UnloadContent() = 0;
  // Drops the content without the manager (Discard).
  virtual void DiscardContent() = 0;
  // Every field of the kind back to its reset value (Release).
  virtual void ResetFields() = 0;
  // Under the state lock: notes the time of a play request; plays the loaded
  // object; tells whether the loaded object sounds now.
  virtual void StampPlayRequest() = 0;
  virtual bool PlayLoaded() = 0;
  virtual bool IsSounding() = 0;

  bool LoadFailed() {
    // A failed load leaves no play pending, so the object does not report playing.
    playRequested_ = false;
    loadQueued_ = false;
    return false;
  }

  int poolIndex_ = -1;
};

}  // namespace Audio
