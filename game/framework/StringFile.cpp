/*
 * Gets the window title out of a text file: the stream is read to its end in chunks, decoded and
 * split into lines, and the first usable line becomes the title.
 */
#include "StringFile.h"

#include <algorithm>
#include <vector>

#include "CodePage.h"

namespace {

constexpr uint32_t kReadChunk = 64 * 1024;

}  // namespace

std::string WindowTitleFromBytes(std::span<const uint8_t> bytes) {
  const Qel::DecodedText decoded = Qel::DecodeUnicodeTextFile(bytes);
  for (const std::u16string_view line : Qel::SplitTextFileLines(decoded)) {
    // Empty lines, comments and section headers are passed over.
    if (line.empty() || line.front() == u';' || line.front() == u'[') continue;
    std::string title = Qel::Utf16ToCp1252(line);
    if (title.size() > kMaxWindowTitleLength) title.resize(kMaxWindowTitleLength);
    return title;
  }
  return {};
}

std::string LoadWindowTitle(const Qel::StreamPtr& stream) {
  if (!stream) return {};
  std::vector<uint8_t> bytes;
  for (;;) {
    const size_t used = bytes.size();
    bytes.resize(used + kReadChunk);
    // The count goes in as the room available and comes back as the bytes read; less than a full
    // chunk ends the loop.
    uint32_t count = kReadChunk;
    stream->Read(bytes.data() + used, count);
    bytes.resize(used + std::min(count, kReadChunk));
    if (count < kReadChunk) break;
  }
  // The error is taken off the stream, and whatever was read is still parsed.
  stream->TakeError();
  return WindowTitleFromBytes(bytes);
}
