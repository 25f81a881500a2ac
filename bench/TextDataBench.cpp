// Reading text data: the key = value loader over a room-data-sized file and over
// over-long lines, beside a plain scan for line ends over the same bytes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/framework/shell/AppOptions.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "game/framework/textdata/ValueTokenizer.h"

namespace {

// The loader's Parse is timed over about a mebibyte of generated text, and a memchr scan of the
// same bytes shows how fast a bare pass over the lines can be. CountingReceiver takes the parsed
// pairs and does little more than count them, so the time is nearly all the loader's. Two smaller
// cases take apart a single value and parse an options file into AppOptions. The input is built
// before timing starts in all but the tokenizer case, whose text is a literal.
class CountingReceiver : public IHasLoadableTxtData {
 public:
  void OnTxtLine(const char* key, const char* value) override {
    benchmark::DoNotOptimize(key);
    benchmark::DoNotOptimize(value);
    ++pairs;
  }
  // Runs on over all passes without a reset, so it is no count for a single file.
  size_t pairs = 0;
};

std::vector<uint8_t> RoomData(size_t bytes) {
  std::string text;
  // The size is tested before each round of three lines, so the text reaches the wanted size and
  // may exceed it by part of a round.
  for (int i = 0; text.size() < bytes; ++i) {
    text += "; placement of object " + std::to_string(i) + "\r\n";
    // Round 120 gives "Exit120 = (40, 360) 4 room24", from 840 % 800, 1560 % 600 and 120 % 48.
    text += "Exit" + std::to_string(i) + " = (" + std::to_string(i * 7 % 800) + ", " + std::to_string(i * 13 % 600) +
            ") 4 room" + std::to_string(i % 48) + "\r\n";
    text += "  speed = 0x1F, 2.5, TRUE   ; tuning\r\n";
  }
  return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> LongLines(size_t bytes) {
  // Each line takes 8 + 5000 + 1 = 5009 bytes, so a request for 1,048,576 bytes ends after 210
  // lines.
  std::string text;
  while (text.size() < bytes) text += "value = " + std::string(5000, 'x') + "\n";
  return std::vector<uint8_t>(text.begin(), text.end());
}

void ParseLoader(benchmark::State& state, const std::vector<uint8_t>& data) {
  CountingReceiver receiver;
  for (auto _ : state) GetTxtDataLoader().Parse(data, receiver);
  benchmark::DoNotOptimize(receiver.pairs);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void ScanLineEnds(benchmark::State& state, const std::vector<uint8_t>& data) {
  for (auto _ : state) {
    size_t lines = 0;
    const uint8_t* p = data.data();
    const uint8_t* end = p + data.size();
    while (p < end) {
      const void* next = std::memchr(p, '\n', static_cast<size_t>(end - p));
      // Bytes after the last line feed end the scan without counting as a line.
      if (!next) break;
      p = static_cast<const uint8_t*>(next) + 1;
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}

void BM_LoaderRoomData(benchmark::State& state) { ParseLoader(state, RoomData(1 << 20)); }
void BM_ScanRoomData(benchmark::State& state) { ScanLineEnds(state, RoomData(1 << 20)); }
void BM_LoaderLongLines(benchmark::State& state) { ParseLoader(state, LongLines(1 << 20)); }
void BM_ScanLongLines(benchmark::State& state) { ScanLineEnds(state, LongLines(1 << 20)); }

void BM_TokenizeValue(benchmark::State& state) {
  for (auto _ : state) {
    // The calls below follow the order of the parts in this text: the point, then 0x1F, 2.5, true
    // and walk.
    ValueTokenizer tokens("(120, 340) 0x1F 2.5 true walk");
    benchmark::DoNotOptimize(tokens.NextPoint());
    benchmark::DoNotOptimize(tokens.NextInt());
    benchmark::DoNotOptimize(tokens.NextFloat());
    benchmark::DoNotOptimize(tokens.NextBool());
    benchmark::DoNotOptimize(tokens.NextString());
  }
}

void BM_OptionsFile(benchmark::State& state) {
  const std::string text =
      "[Config]\r\ngraphics= 2\r\nstreammusic= true\r\ncpu= 2400\r\nmem= 16384\r\nhdpath = resources\r\n"
      "language = eng_usa\r\nwindowed = 1\r\nccon = true\r\n";
  const std::vector<uint8_t> data(text.begin(), text.end());
  for (auto _ : state) {
    // New options for each pass keep values from an earlier parse out; making them is part of the
    // time.
    AppOptions options;
    GetTxtDataLoader().Parse(data, options);
    benchmark::DoNotOptimize(options.graphics);
  }
}

BENCHMARK(BM_LoaderRoomData);
BENCHMARK(BM_ScanRoomData);
BENCHMARK(BM_LoaderLongLines);
BENCHMARK(BM_ScanLongLines);
BENCHMARK(BM_TokenizeValue);
BENCHMARK(BM_OptionsFile);

}  // namespace
