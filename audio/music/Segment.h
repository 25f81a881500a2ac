#pragma once
// The library's segment: a MIDI file or sampled sound played on the music
// performance (as the current or the queued music segment) or on the sound
// performance (over whatever plays there).

#include <cstdint>
#include <string>

#include "audio/music/ISegment.h"
#include "audio/music/SegmentContent.h"

namespace Audio {

class Performance;

class Segment final : public ISegment {
 public:
  // Files larger than this are not taken as segments.
  static constexpr uint64_t kMaxFileBytes = 64u << 20;

  Segment() = default;
  ~Segment() override;
  Segment(const Segment&) = delete;
  Segment& operator=(const Segment&) = delete;

  // IAudioBase
  void Release() override;
  bool IsInitialized() override { return initialized_; }
  bool Load() override;
  bool Unload() override;
  bool IsLoaded() override;
  // IPlayable
  bool Play() override;
  bool Pause() override;
  bool Stop() override;
  bool IsPlaying() override;
  bool IsPaused() override;
  bool IsLooping() override;
  // ISegment
  bool Init(const SegmentDesc& desc) override;

  // Library side.
  bool LoadNow();
  bool IsMusic() const { return music_; }
  // The make-room order: a segment with the smaller rank time goes first (the
  // largest value while it plays, else its last play time).
  uint32_t RankTime();
  // Forgets the performance's state without the manager (its shutdown).
  void Discard();
  // The position a pause keeps (MIDI ticks or frames).
  int64_t PausePosition();

  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 private:
  bool IsPlayingLocked();
  bool PlayNow();
  Performance* PerformanceOf();
  // Reads the file through a manager's stream; false after logging.
  bool ReadContent();
  void ResetFields();

  int poolIndex_ = -1;
  SegmentContent content_;
  uint64_t state_ = 0;  // the last play on the performance; 0 when none
  std::string path_;
  bool looping_ = false;
  bool music_ = true;
  IDLS* dls_ = nullptr;
  bool initialized_ = false;
  bool paused_ = false;
  int64_t pausePosition_ = 0;
  uint32_t lastPlayTime_ = 0;
  bool playRequested_ = false;
  bool loadQueued_ = false;
  bool loaded_ = false;
};

}  // namespace Audio
