/*
 * Plays queued music cues one after another through a single current sound. Queue only records
 * names; Play decides whether the front cue continues the current one, replaces it at once or
 * follows a fade. Update, called periodically, carries out the fade and moves on when a cue ends,
 * with PlayNext as the one place where a sound is made.
 */
#include "game/framework/services/MusicManager.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/IGameApp.h"

namespace {

std::unique_ptr<MusicManager>& Instance() {
  static std::unique_ptr<MusicManager> instance;
  return instance;
}

bool StreamMusic() {
  IGameApp* app = GetApp();
  return app ? app->GetOptions().streamMusic : false;
}

}  // namespace

MusicManager& GetMusicManager() {
  std::unique_ptr<MusicManager>& instance = Instance();
  if (!instance) instance = std::make_unique<MusicManager>();
  return *instance;
}

void ResetMusicManager() {
  std::unique_ptr<MusicManager>& instance = Instance();
  if (!instance) return;
  instance->Shutdown();
  instance.reset();
}

MusicManager::MusicManager() { Start(); }

MusicManager::~MusicManager() { StopCurrent(); }

// Queueing alone changes nothing audible: a cue that already loops keeps looping until Play is
// called.
void MusicManager::Queue(const std::string& cueName, MusicQueue where) {
  if (where == MusicQueue::kClearFirst) queue_.clear();
  queue_.push_back(cueName);
}

void MusicManager::Play(MusicChange change) {
  if (!queue_.empty() && current_ && Qel::EqualsNoCase(queue_.front(), currentCue_)) {
    // The same music simply goes on, and a fade is called off.
    queue_.pop_front();
    fading_ = false;
    current_->SetVolume(1.0f);
    return;
  }
  if (change == MusicChange::kImmediate) {
    PlayNext();
  } else {
    FadeOut();
  }
}

void MusicManager::FadeOut() {
  if (!current_) {
    PlayNext();
    return;
  }
  fadeStart_ = GetGameClock()->GetTime();
  fading_ = true;
}

void MusicManager::PlayNext() {
  StopCurrent();
  // The old cue is already stopped here. While a movie plays the queue is kept, but Update does
  // nothing without a current cue, so the music needs another Play call to start.
  if (GetMoviePlayer().IsPlaying() || queue_.empty()) return;
  // Taken before the cue is removed: only the last one loops, while the others play once so that
  // Update can notice their end.
  const bool isLast = queue_.size() == 1;
  current_ = std::make_unique<GameSound>("bgmusic", queue_.front(), SoundPause::kPausable,
                                         StreamMusic() ? SoundStorage::kStreamed : SoundStorage::kMemory);
  Qel::Sound* sound = current_->GetSound();
  sound->priority = kMusicPriority;
  sound->channel = kMusicChannel;
  current_->SetVolume(1.0f);
  current_->Play(isLast ? SoundLoop::kLoop : SoundLoop::kOnce, SoundStart::kRestart);
  currentCue_ = queue_.front();
  queue_.pop_front();
}

void MusicManager::StopCurrent() {
  if (current_) {
    current_->Stop();
    current_.reset();
  }
  currentCue_.clear();
  fading_ = false;
}

void MusicManager::Stop() {
  StopCurrent();
  queue_.clear();
}

void MusicManager::Shutdown() {
  Periodical::Stop();
  Stop();
}

int MusicManager::Update() {
  if (!current_) return -1;
  if (fading_) {
    // The volume is 1.5 at the start (held to 1), 1.0 after 500 ms, 0.5 after 1000 ms and 0 after
    // 1500 ms, when the next cue starts.
    const float volume = 1.5f - static_cast<float>(GetGameClock()->GetTime() - fadeStart_) / 1000.0f;
    if (volume > 0.0f) {
      current_->SetVolume(volume > 1.0f ? 1.0f : volume);
    } else {
      fading_ = false;
      PlayNext();
    }
    return -1;
  }
  if (current_->IsPlaying()) return -1;
  if (queue_.empty()) {
    // A cue that could not be loaded stays silent instead of being tried
    // again every frame.
    if (!current_->IsLoaded()) {
      StopCurrent();
      return -1;
    }
    // A cue started to play once gets here when Play dropped its repeated name and left the queue
    // empty. It is queued again, before PlayNext clears currentCue_, and now loops as the last
    // one.
    queue_.push_back(currentCue_);
  }
  PlayNext();
  return -1;
}
