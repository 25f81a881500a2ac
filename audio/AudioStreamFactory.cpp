/*
 * Fills the caller's pointer with a new FileStream, false when null.
 */
#include "audio/AudioStreamFactory.h"

#include "audio/FileStream.h"

namespace Audio {

bool AudioStreamFactory::CreateStream(AudioStreamPtr& stream) {
  stream = FileStream::Create();
  return stream != nullptr;
}

}  // namespace Audio
