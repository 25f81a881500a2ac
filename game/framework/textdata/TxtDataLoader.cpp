/*
 * Turns a block of text into key and value pairs and hands each to a receiver as soon as its line
 * is split. LoadResource opens a stream for Load, Load reads it whole into memory for Parse, and
 * Parse alternates ReadLine and SplitLine until the data runs out. The loader object holds no
 * state of its own, which is what lets loads nest.
 */
#include "game/framework/textdata/TxtDataLoader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ResourceManager.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "base/ByteReader.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first CR, LF or zero byte (the size when there is none): three vectorised
// scans, each bounded by what the earlier ones found.
size_t FindLineEnd(std::span<const uint8_t> bytes) {
  // An empty span may carry a null pointer, which memchr must not be given.
  if (bytes.empty()) return 0;
  size_t end = bytes.size();
  // Each hit shortens the range for the next scan, so the last hit is the earliest. In "ab", CR,
  // LF the LF is found at 3, then the CR at 2, and 2 is returned.
  for (const int c : {int{'\n'}, int{'\r'}, 0}) {
    if (const void* found = std::memchr(bytes.data(), c, end)) {
      end = static_cast<size_t>(static_cast<const uint8_t*>(found) - bytes.data());
    }
  }
  return end;
}

// Takes the next line off the reader: at most kMaxLineLength characters into
// `line`, the rest of a longer line skipped. False when the data was used up
// before a line end (the bytes taken so far are still the line).
bool ReadLine(Qel::ByteReader& reader, std::string& line, size_t lineNumber) {
  const std::span<const uint8_t> rest = reader.Rest();
  const size_t length = FindLineEnd(rest);
  const size_t kept = std::min(length, TxtDataLoader::kMaxLineLength);
  line.assign(reinterpret_cast<const char*>(rest.data()), kept);
  if (kept < length) {
    Qel::DebugLog("WARN: text data line %zu is longer than %zu characters: the rest is cut off", lineNumber,
                  TxtDataLoader::kMaxLineLength);
  }
  const bool ended = length < rest.size();
  // The full length is skipped, not just the kept part, or the tail of a long line would come back
  // as a line of its own. One line-end character goes with it, so each CR LF raises the line
  // number by two.
  reader.Skip(length + (ended ? 1 : 0));
  return ended;
}

}  // namespace

bool TxtDataLoader::SplitLine(std::string_view line, std::string& key, std::string& value) {
  line = line.substr(0, std::min(line.size(), kMaxLineLength));
  // The comment is cut before the "=" is looked for, so an "=" behind a ";" does not make a pair.
  line = line.substr(0, line.find(';'));
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;

  const std::string_view left = line.substr(0, equals);
  size_t keyStart = 0;
  while (keyStart < left.size() && IsBlank(left[keyStart])) ++keyStart;
  // Words after the first one are dropped from the key: "Goto Room = 12, 5 ; x" gives "goto" and
  // "12, 5".
  size_t keyEnd = keyStart;
  while (keyEnd < left.size() && !IsBlank(left[keyEnd])) ++keyEnd;

  std::string_view right = line.substr(equals + 1);
  while (!right.empty() && IsBlank(right.front())) right.remove_prefix(1);
  while (!right.empty() && (IsBlank(right.back()) || right.back() == '\r' || right.back() == '\n')) {
    right.remove_suffix(1);
  }
  // Returns before the outputs are assigned, so key and value keep their old text when there is no
  // pair.
  if (keyEnd == keyStart || right.empty()) return false;

  // Bytes outside A to Z pass unchanged, accented letters of the code page included.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  key.assign(left.substr(keyStart, keyEnd - keyStart));
  value.assign(right);
  std::transform(key.begin(), key.end(), key.begin(), lower);
  std::transform(value.begin(), value.end(), value.begin(), lower);
  return true;
}

void TxtDataLoader::Parse(std::span<const uint8_t> data, IHasLoadableTxtData& receiver) {
  Qel::ByteReader reader(data);
  std::string line;
  // These strings are reused for every line, so the pointers given to the receiver go stale with
  // the next pair.
  std::string key;
  std::string value;
  line.reserve(kMaxLineLength);
  size_t lineNumber = 0;
  bool more = true;
  while (more) {
    more = ReadLine(reader, line, ++lineNumber);
    if (SplitLine(line, key, value)) receiver.OnTxtLine(key.c_str(), value.c_str());
  }
}

bool TxtDataLoader::Load(const Qel::StreamPtr& stream, IHasLoadableTxtData* receiver) {
  if (!stream || !receiver) return false;
  // The stream is used up before the first OnTxtLine, so a receiver that starts another load does
  // not disturb this one.
  const std::vector<uint8_t> data = Qel::ReadToEnd(*stream);
  Parse(data, *receiver);
  return true;
}

bool TxtDataLoader::LoadResource(const char* name, IHasLoadableTxtData* receiver) {
  if (!name) return false;
  Qel::StreamPtr stream = Qel::GetResourceManager()->Open(Qel::HashName(name), kResourceType);
  // A null stream needs no test here: Load answers it with false.
  return Load(stream, receiver);
}

TxtDataLoader& GetTxtDataLoader() {
  static TxtDataLoader loader;
  return loader;
}
