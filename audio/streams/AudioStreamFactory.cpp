/*
 * Hands out pooled file streams, each holding one reference for the caller.
 */
#include "audio/streams/AudioStreamFactory.h"

#include "audio/streams/FileStream.h"

namespace Audio {

bool AudioStreamFactory::CreateStream(AudioStreamPtr& stream) {
  stream = FileStream::Create();
  return stream != nullptr;
}

}  // namespace Audio
