#pragma once
// Helpers of the text-data tests: a receiver that records what it hears and a
// memory stream over a text.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "game/framework/textdata/IHasLoadableTxtData.h"

namespace TxtDataTest {

using Pair = std::pair<std::string, std::string>;

class RecordingReceiver : public IHasLoadableTxtData {
 public:
  void OnTxtLine(const char* key, const char* value) override { pairs.emplace_back(key, value); }
  std::vector<Pair> pairs;
};

inline Qel::StreamPtr StreamOf(std::string_view text) {
  auto bytes = std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  return std::make_shared<Qel::MemStream>(Qel::MemoryBlock::FromBytes(bytes));
}

inline Qel::StreamPtr StreamOf(const std::vector<uint8_t>& bytes) {
  return std::make_shared<Qel::MemStream>(Qel::MemoryBlock::FromBytes(bytes));
}

}  // namespace TxtDataTest
