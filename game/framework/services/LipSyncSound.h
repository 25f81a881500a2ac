#pragma once
// A captioned voice line with a mouth-shape track: the character animator
// asks it every frame which mouth to show. The track is the resource of type
// "snc " with the voice resource's name:
//
//   offset 0   u32  magic 0xF0000002
//   offset 4   u32  number of codes
//   offset 8   f32  milliseconds of sound per code
//   offset 12  u8[] one mouth code per time slice
//
// A missing, short or malformed track leaves the line without one; it then
// shows a random mouth shape, changed every tenth of a second.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/framework/services/CCSound.h"

class LipSyncSound : public CCSound {
 public:
  static constexpr uint32_t kTrackMagic = 0xF0000002u;
  static constexpr int kMouthCodes = 31;

  LipSyncSound(const std::string& name, const std::string& resourceName, ICaptions* captions, int captionId,
               SoundPause pause, SoundStorage storage);

  // Reads the track of that resource name; false (and no track) when it is
  // missing or malformed.
  bool LoadTrack(const std::string& resourceName);
  // Takes a track from memory; false (and no track) when it is malformed.
  bool SetTrack(std::span<const uint8_t> bytes);
  // The mouth code (0 to 30) for the sound's play position, or a random one
  // without a track.
  int GetMouthShape();
  // The code for a play position, with a track.
  int MouthShapeAt(int playPositionMs) const;

  bool HasTrack() const { return !codes_.empty(); }
  float GetMsPerCode() const { return msPerCode_; }
  size_t GetCodeCount() const { return codes_.size(); }

 private:
  float msPerCode_ = 1.0f;
  std::vector<uint8_t> codes_;
  int lastRandomTime_ = 0;
  int randomCode_ = 0;
};
