#pragma once
// The library's 2D sound: one sound buffer filled from a WAV or Ogg Vorbis
// loader, either holding the whole sound or streamed through a one-second ring
// that the update thread refills. It loads, plays and unloads by the library's
// load protocol (AsyncLoadable).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <tuple>

#include "audio/core/AsyncLoadable.h"
#include "audio/sounds/ISound.h"
#include "audio/sounds/SoundBuffers.h"
#include "audio/streams/IAudioLoader.h"
#include "platform/sound/SoundBuffer.h"
#include "platform/sound/SoundBufferDesc.h"
#include "platform/sound/WaveFormat.h"

namespace Audio {

class Sound final : public AsyncLoadable<Sound, ISound, LoadQueue::kSound> {
 public:
  // The loaded list holds 2D sounds only, not the inner sounds of 3D sounds.
  // Unloads the lowest-ranked loaded sound unless `requester` ranks lower still.
  static bool MakeRoom(Sound* requester);

  // IPlayable
  bool Pause() override;
  bool Stop() override;
  bool IsPaused() override;
  bool IsLooping() override;
  // ISound
  bool Init(const SoundDesc& desc) override;
  bool SetParams(const SoundParams& params) override;
  bool GetParams(SoundParams& params) override;
  bool SetVolume(float volume) override;
  bool GetVolume(float& volume) override;
  bool SetPan(float pan) override;
  bool GetPan(float& pan) override;
  bool SetFrequency(float factor) override;
  bool GetFrequency(float& factor) override;
  bool SetPosition(int bytes) override;
  bool GetPosition(int& bytes) override;
  bool GetLength(uint32_t& bytes) override;

  // Library side.
  // One refill of the streaming ring (update thread, state lock held).
  void ServiceStream();
  // The sound's buffer, null while unloaded; the engine writes pan, volume and
  // frequency straight into it and reads its cursors.
  std::shared_ptr<Platform::SoundBuffer> GetBuffer();
  // Sets the looping flag of the descriptor (used by the next play).
  void SetLoopingFlag(bool looping);
  bool IsMusic() const { return music_; }
  // The inner sound of a 3D sound: loaded with 3D control, mono only, and
  // making room among the 3D sounds when the device refuses its buffer.
  void MarkAs3D(SoundBuffers::RoomMaker makeRoom);
  // Stamps the last play time with now (a 3D sound's play).
  void StampPlayTime();
  uint32_t LastPlayTime();
  bool IsStreaming() const { return streaming_; }
  // The order in which loaded sounds make room, lowest first: lower priority
  // (compared unsigned), then sounds not playing, then the least recently
  // played. Compared as a tuple, it is a strict weak ordering; callers that sort
  // take the keys once, since playing sounds may end meanwhile.
  using RankKey = std::tuple<uint32_t, bool, uint32_t>;
  RankKey RankingKey();
  static bool RanksBelow(Sound& a, Sound& b);

  // Converts a volume factor to hundredths of a decibel (0 or less: -10000).
  static int32_t FactorToHundredthsDb(float factor);

 private:
  bool LoadContent() override;
  void DropPartialLoad() override;
  bool SettleLoaded() override;
  void UnloadContent() override;
  void DiscardContent() override;
  void ResetFields() override;
  void StampPlayRequest() override { StampPlayTime(); }
  bool PlayLoaded() override;
  bool IsSounding() override;

  bool FillFromStart();
  // Fills `part` from the loader; at the end of the data a looping stream starts
  // over, anything else gets silence. False when the loader failed.
  bool FillPart(std::span<uint8_t> part, bool loopAtEnd);
  void RestartStream();
  void DropBuffer();

  std::shared_ptr<Platform::SoundBuffer> buffer_;
  Platform::SoundBufferDesc desc_;
  Platform::WaveFormat format_;
  Platform::SoundBuffer::Caps caps_;

  std::string path_;
  bool streaming_ = false;
  bool looping_ = false;
  bool music_ = false;
  int priority_ = 0;
  float volume_ = 1.0f;
  float pan_ = 0.0f;
  float frequency_ = 1.0f;
  int position_ = 0;

  bool is3D_ = false;
  SoundBuffers::RoomMaker makeRoom_ = &Sound::MakeRoomAfterRefusal;
  bool paused_ = false;
  uint32_t lastPlayTime_ = 0;
  uint32_t dataLength_ = 0;
  LoaderPtr loader_;

  uint32_t writePosition_ = 0;
  uint32_t playedBytes_ = 0;
  uint32_t lastPlayCursor_ = 0;
  uint32_t queuedBytes_ = 0;  // written into the ring and not yet played
  bool leaveStreamService_ = true;
};

}  // namespace Audio
