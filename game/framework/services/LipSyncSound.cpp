/*
 * Turns the play position of a voice line into a mouth code. The constructor loads the track,
 * SetTrack checks it and fills codes_ and msPerCode_, and GetMouthShape reads them. An empty
 * codes_ means there is no track, and random shapes paced by the game clock take over.
 */
#include "game/framework/services/LipSyncSound.h"

#include <cmath>

#include "QelSDK/src/foundation/Random.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/streams/IMemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "base/ByteReader.h"
#include "game/framework/shell/GameClock.h"

LipSyncSound::LipSyncSound(const std::string& name, const std::string& resourceName, ICaptions* captions, int captionId,
                           SoundPause pause, SoundStorage storage)
    : CCSound(name, resourceName, captions, captionId, pause, storage) {
  LoadTrack(resourceName);
}

bool LipSyncSound::LoadTrack(const std::string& resourceName) {
  codes_.clear();
  msPerCode_ = 1.0f;
  Qel::MemoryBlockPtr block = Qel::GetResourceManager()->Load(Qel::HashName(resourceName), Qel::FourCC("snc "));
  if (!block || !block->GetData()) return false;
  return SetTrack(std::span<const uint8_t>(static_cast<const uint8_t*>(block->GetData()), block->GetSize()));
}

bool LipSyncSound::SetTrack(std::span<const uint8_t> bytes) {
  // Reset first, so a rejected track leaves nothing of an earlier one behind.
  codes_.clear();
  msPerCode_ = 1.0f;
  Qel::ByteReader reader(bytes);
  const uint32_t magic = reader.U32();
  // A 20-byte block has 8 bytes after its header, so a count above 8 is rejected.
  const uint32_t count = reader.U32();
  const float msPerCode = reader.F32();
  // The codes must all be there, and time must move forward through them.
  if (!reader.Ok() || magic != kTrackMagic || count == 0 || count > reader.Remaining()) return false;
  // NaN would pass the second test, and MouthShapeAt divides by this value.
  if (!std::isfinite(msPerCode) || msPerCode <= 0.0f) return false;
  std::span<const uint8_t> codes = reader.Span(count);
  codes_.assign(codes.begin(), codes.end());
  msPerCode_ = msPerCode;
  return true;
}

int LipSyncSound::MouthShapeAt(int playPositionMs) const {
  if (codes_.empty()) return 0;
  // Adding a half rounds to the nearest code: at 40 ms per code, 50 ms gives 1.75 and index 1,
  // while 60 ms gives 2.0 and index 2.
  const double slice = static_cast<double>(playPositionMs) / msPerCode_ + 0.5;
  // Positions past the end hold the last code.
  size_t index = codes_.size() - 1;
  if (slice >= 0.0 && slice < static_cast<double>(codes_.size())) index = static_cast<size_t>(slice);
  if (slice < 0.0) index = 0;
  const int code = codes_[index];
  // SetTrack does not check the codes themselves, so those of 31 or more become 0 here.
  return code >= kMouthCodes ? 0 : code;
}

int LipSyncSound::GetMouthShape() {
  if (!codes_.empty()) return MouthShapeAt(GetSound()->GetPlayPositionMs());
  const int now = GetGameClock()->GetTime();
  // The unsigned difference stays right when the clock value wraps around.
  if (static_cast<uint32_t>(now) - static_cast<uint32_t>(lastRandomTime_) > 100u) {
    lastRandomTime_ = now;
    randomCode_ = Qel::GetRandom().Next() % 8;
  }
  return randomCode_;
}
