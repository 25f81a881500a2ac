/*
 * Hands an instrument file to both performances and takes it back, under the context's state lock.
 * Load keeps one id from each performance, and Unload uses those ids to remove the collection
 * again. Segments share a collection through EnsureLoaded and EnsureUnloaded, whose user count
 * decides when it goes; plain Load and Unload leave that count alone.
 */
#include "audio/music/DLS.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/music/MusicPlayback.h"
#include "audio/music/Performance.h"

namespace Audio {

namespace {

// The file the stream opened: the name itself, or the name under the base folder.
std::string ResolvedPath(const std::string& path) {
  std::error_code error;
  // The error_code overload reports a bad path as false instead of throwing.
  if (std::filesystem::is_regular_file(path, error)) return path;
  return AudioContext::Instance().BasePath() + "/" + path;
}

}  // namespace

ObjectPool<DLS>& DLS::Pool() {
  static ObjectPool<DLS> pool;
  return pool;
}

bool DLS::Create(DLSPtr& holder) { return AudioContext::Instance().TakePooled(Pool(), holder); }

void DLS::ResetFields() {
  initialized_ = false;
  musicId_ = soundId_ = -1;
  loaded_ = false;
  path_.clear();
  users_ = 0;
}

bool DLS::Init(const std::string& path) {
  path_ = path;
  initialized_ = true;
  return true;
}

bool DLS::Load() {
  AudioContext& context = AudioContext::Instance();
  if (!context.IsInitialized()) return false;
  std::lock_guard state(context.StateLock());
  if (loaded_) return true;
  AudioStreamPtr stream;
  if (!context.CreateStream(stream) || !stream) return false;
  if (ComFailed(stream->Open(path_))) return LogError("Failed to open segment file %s.", path_.c_str());
  // The stream only proves that the file can be opened; the performances are given a path instead.
  stream.reset();
  const std::string file = ResolvedPath(path_);
  std::string why;
  MusicPlayback& music = MusicPlayback::Instance();
  musicId_ = music.PerformanceFor(true)->AddCollection(file, why);
  // The second performance is not asked when the first refused, so why keeps the first reason.
  soundId_ = musicId_ < 0 ? -1 : music.PerformanceFor(false)->AddCollection(file, why);
  if (musicId_ < 0 || soundId_ < 0) {
    // Takes back the half that succeeded. Unload locks the state again on this thread, so the lock
    // has to be recursive.
    Unload();
    if (!why.empty()) Log("Collection %s: %s", path_.c_str(), why.c_str());
    return LogError("Could not load DLS file %s", path_.c_str());
  }
  loaded_ = true;
  return true;
}

bool DLS::Unload() {
  AudioContext& context = AudioContext::Instance();
  if (!context.IsInitialized()) return true;
  std::lock_guard state(context.StateLock());
  MusicPlayback& music = MusicPlayback::Instance();
  if (musicId_ >= 0 && music.PerformanceFor(true)) music.PerformanceFor(true)->RemoveCollection(musicId_);
  if (soundId_ >= 0 && music.PerformanceFor(false)) music.PerformanceFor(false)->RemoveCollection(soundId_);
  musicId_ = soundId_ = -1;
  loaded_ = false;
  return true;
}

bool DLS::IsLoaded() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  return loaded_;
}

bool DLS::EnsureLoaded() {
  // A failed load adds no user.
  if (!IsLoaded() && !Load()) return false;
  ++users_;
  return true;
}

bool DLS::EnsureUnloaded() {
  // Shared by several segments, the collection stays while one still uses it.
  if (users_ > 0) --users_;
  if (users_ == 0 && IsLoaded()) Unload();
  return true;
}

void DLS::Release() {
  if (AudioContext::Instance().IsInitialized()) Unload();
  // Unload is skipped once the context is down, so the ids are reset here in any case.
  ResetFields();
  Pool().Return(this);
}

}  // namespace Audio
