#pragma once
// The library's segment: a MIDI file or sampled sound played on the music
// performance (as the current or the queued music segment) or on the sound
// performance (over whatever plays there). It loads, plays and unloads by the
// library's load protocol (AsyncLoadable).

#include <cstdint>
#include <string>

#include "audio/core/AsyncLoadable.h"
#include "audio/music/ISegment.h"
#include "audio/music/SegmentContent.h"

namespace Audio {

class Performance;

class Segment final : public AsyncLoadable<Segment, ISegment, LoadQueue::kSegment> {
 public:
  // Files larger than this are not taken as segments.
  static constexpr uint64_t kMaxFileBytes = 64u << 20;

  // Unloads the least recently played loaded segment unless `requester` ranks lower still.
  static bool MakeRoom(Segment* requester);

  // IPlayable
  bool Pause() override;
  bool Stop() override;
  bool IsPaused() override;
  bool IsLooping() override;
  // ISegment
  bool Init(const SegmentDesc& desc) override;

  // Library side.
  bool IsMusic() const { return music_; }
  // The make-room order: a segment with the smaller rank time goes first (the
  // largest value while it plays, else its last play time).
  uint32_t RankTime();
  // The position a pause keeps (MIDI ticks or frames).
  int64_t PausePosition();

 private:
  bool LoadContent() override;
  void DropPartialLoad() override;
  void UnloadContent() override;
  void DiscardContent() override;
  void ResetFields() override;
  void StampPlayRequest() override;
  bool PlayLoaded() override;
  bool IsSounding() override;

  bool PlayNow();
  Performance* PerformanceOf();
  // Reads the file through a manager's stream; false after logging.
  bool ReadContent();

  SegmentContent content_;
  uint64_t state_ = 0;  // the last play on the performance; 0 when none
  std::string path_;
  bool looping_ = false;
  bool music_ = true;
  IDLS* dls_ = nullptr;
  bool paused_ = false;
  int64_t pausePosition_ = 0;
  uint32_t lastPlayTime_ = 0;
};

}  // namespace Audio
