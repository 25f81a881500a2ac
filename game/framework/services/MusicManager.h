#pragma once
// Background music. Nodes queue music cues (sound resource names) and ask for
// them to play: Play changes at once or first fades the current cue out
// (full volume for half a second, silent one second later, on the game clock,
// so fades halt while the game is paused). Queued cues play one after another;
// the last one loops. Queueing the cue that already plays lets it continue at
// full volume. Music plays on channel 63, which stopping the node's sound
// channels leaves alone, streamed from disk when the option "streammusic" says
// so.

#include <deque>
#include <memory>
#include <string>

#include "QelSDK/src/foundation/Periodical.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MusicChange.h"
#include "game/framework/services/MusicQueue.h"

class MusicManager : public Qel::Periodical {
 public:
  static constexpr int kMusicChannel = 63;
  static constexpr int kMusicPriority = 100;

  // Starts ticking at once.
  MusicManager();
  ~MusicManager() override;

  // Appends a cue, to a queue emptied first when asked to.
  void Queue(const std::string& cueName, MusicQueue where);
  void Play(MusicChange change);
  // Stops the current cue and empties the queue.
  void Stop();
  // Stops and deletes the current cue.
  void StopCurrent();
  // Stops ticking, then Stop.
  void Shutdown();
  int Update() override;

  GameSound* GetCurrent() const { return current_.get(); }
  const std::string& GetCurrentCue() const { return currentCue_; }
  bool IsFading() const { return fading_; }
  const std::deque<std::string>& GetQueue() const { return queue_; }

 private:
  void FadeOut();
  void PlayNext();

  std::unique_ptr<GameSound> current_;
  std::string currentCue_;
  bool fading_ = false;
  int fadeStart_ = 0;
  std::deque<std::string> queue_;
};

MusicManager& GetMusicManager();
// Drops the music manager (after its shutdown); the next GetMusicManager makes
// a new one. For runs of the game one after another in one process.
void ResetMusicManager();
