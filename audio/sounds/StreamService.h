#pragma once
// The streaming sounds the update thread refills: the active list and the
// sounds queued to leave it. A sound is listed at most once, and a playing
// stream is never queued for removal. Every operation takes the state lock.

#include <vector>

namespace Audio {

class Sound;

class StreamService {
 public:
  static StreamService& Instance();

  void Add(Sound* sound);
  // Queues the sound to leave the active list at the next service (only when
  // it is listed and not queued yet).
  void QueueRemoval(Sound* sound);
  void WithdrawRemoval(Sound* sound);
  // Takes the sound out of both lists at once.
  void Forget(Sound* sound);
  // One refill pass: the queued removals first, then each active sound.
  void Service();
  void Clear();

 private:
  StreamService() = default;

  std::vector<Sound*> active_;
  std::vector<Sound*> removals_;
};

}  // namespace Audio
