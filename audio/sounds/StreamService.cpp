/*
 * Keeps the list of streams to refill and walks it once per service pass. Removal is deferred: a
 * queued sound stays active until the next pass begins, and can be withdrawn until then. The lists
 * hold plain pointers and own nothing, so a sound must be forgotten before it is destroyed.
 */
#include "audio/sounds/StreamService.h"

#include <algorithm>
#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/sounds/Sound.h"

namespace Audio {

StreamService& StreamService::Instance() {
  static StreamService service;
  return service;
}

void StreamService::Add(Sound* sound) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  // A removal already queued stays queued; unless it is withdrawn, the next pass drops the sound
  // again.
  if (std::find(active_.begin(), active_.end(), sound) == active_.end()) active_.push_back(sound);
}

void StreamService::QueueRemoval(Sound* sound) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  if (std::find(active_.begin(), active_.end(), sound) == active_.end()) return;
  if (std::find(removals_.begin(), removals_.end(), sound) != removals_.end()) return;
  removals_.push_back(sound);
}

void StreamService::WithdrawRemoval(Sound* sound) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  std::erase(removals_, sound);
}

void StreamService::Forget(Sound* sound) {
  std::lock_guard state(AudioContext::Instance().StateLock());
  std::erase(active_, sound);
  std::erase(removals_, sound);
}

void StreamService::Service() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  for (Sound* sound : removals_) {
    auto it = std::find(active_.begin(), active_.end(), sound);
    if (it != active_.end()) active_.erase(it);
  }
  removals_.clear();
  // Indexing rereads the size at each step, so a sound added during a refill cannot invalidate the
  // loop.
  for (size_t i = 0; i < active_.size(); ++i) active_[i]->ServiceStream();
}

void StreamService::Clear() {
  std::lock_guard state(AudioContext::Instance().StateLock());
  active_.clear();
  removals_.clear();
}

}  // namespace Audio
