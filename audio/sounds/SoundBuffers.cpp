/*
 * Hands out sound buffers, from the cache when one fits and from the device otherwise. Creation
 * holds the loader lock and then the state lock; a return takes only the state lock.
 */
#include "audio/sounds/SoundBuffers.h"

#include <mutex>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "platform/sound/SoundResult.h"

namespace Audio {

SoundBuffers& SoundBuffers::Instance() {
  static SoundBuffers buffers;
  return buffers;
}

bool SoundBuffers::Create(const Platform::SoundBufferDesc& desc, std::shared_ptr<Platform::SoundBuffer>& buffer,
                          bool reusable, RoomMaker makeRoom) {
  AudioContext& context = AudioContext::Instance();
  std::lock_guard loader(context.LoaderLock());
  std::lock_guard state(context.StateLock());
  buffer.reset();
  const auto device = context.GetDirectSound();
  if (!device) return false;
  const bool reuse = context.Settings().bufferReuse && reusable;
  if (reuse) {
    buffer = cache_.TakeFree(desc);
    if (buffer) return true;
  }
  auto result = device->CreateSoundBuffer(desc, buffer);
  if (Platform::Failed(result)) {
    // The room maker runs with both locks held. It is called once, so a second refusal is final.
    const bool room = makeRoom();
    if (room) result = device->CreateSoundBuffer(desc, buffer);
    // Without room, `result` still holds the first refusal, so the log names that one; otherwise
    // it names the second attempt's.
    if (!room || Platform::Failed(result)) {
      buffer.reset();
      return LogError("Could not create sound buffer.  Error = %s", Platform::SoundResultName(result));
    }
  }
  // Only a newly made buffer is registered here; one taken from the cache has already returned
  // above.
  if (reuse) cache_.AddInUse(buffer, desc);
  return true;
}

void SoundBuffers::Return(const std::shared_ptr<Platform::SoundBuffer>& buffer) {
  AudioContext& context = AudioContext::Instance();
  std::lock_guard state(context.StateLock());
  if (context.Settings().bufferReuse) cache_.Return(buffer);
}

}  // namespace Audio
