// The stand-in for libFuzzer's own main in builds without it (GCC, the
// sanitizer build of the tests): runs every file of the seed corpora through
// the target's LLVMFuzzerTestOneInput, then a fixed number of inputs made from
// them by seeded mutations, so that a run is the same every time. Faults show
// as the sanitizers' reports, which end the process.
//
//   fuzz_TextDataFuzzer [--runs N] [--seed S] [--max-len BYTES] CORPUS_FOLDER_OR_FILE...
//
// The mutations are the kinds that find faults in readers of data: flipped
// bits, bytes and little-endian words set to boundary values, numbers in text
// replaced by extreme ones, line ends and separators put in or taken out,
// ranges deleted, repeated or spliced in from another seed, and the end cut off.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

struct Settings {
  long runs = 1000;
  uint32_t seed = 1;
  size_t maxLength = 1 << 20;
  std::vector<std::string> inputs;
};

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Bytes> LoadSeeds(const std::vector<std::string>& inputs) {
  namespace fs = std::filesystem;
  std::vector<fs::path> paths;
  for (const std::string& input : inputs) {
    if (fs::is_directory(input)) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(input)) {
        if (entry.is_regular_file()) paths.push_back(entry.path());
      }
    } else if (fs::is_regular_file(input)) {
      paths.emplace_back(input);
    } else {
      std::fprintf(stderr, "fuzz driver: no seed at %s\n", input.c_str());
      std::exit(2);
    }
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Bytes> seeds;
  for (const fs::path& path : paths) seeds.push_back(ReadFile(path));
  if (seeds.empty()) seeds.emplace_back();
  return seeds;
}

class Mutator {
 public:
  Mutator(uint32_t seed, const std::vector<Bytes>& seeds, size_t maxLength)
      : random_(seed), seeds_(seeds), maxLength_(maxLength) {}

  Bytes Next() {
    Bytes data = seeds_[Below(seeds_.size())];
    const size_t steps = 1 + Below(4);
    for (size_t i = 0; i < steps; ++i) Mutate(data);
    if (data.size() > maxLength_) data.resize(maxLength_);
    return data;
  }

 private:
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(random_() % n); }

  void Mutate(Bytes& data) {
    static constexpr uint8_t kBoundaryBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, '\r', '\n', ';', '=', '[', ']', ' '};
    static constexpr uint32_t kBoundaryWords[] = {0u,      1u,          0x7FFFu,     0x8000u,
                                                  0xFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu};
    static constexpr const char* kNumbers[] = {
        "0",    "-1",    "2147483647", "-2147483648", "2147483648", "99999999999999999999",
        "1e30", "-1e30", "0x80000000", "abc"};
    switch (Below(9)) {
      case 0:  // a bit
        if (!data.empty()) data[Below(data.size())] ^= static_cast<uint8_t>(1u << Below(8));
        break;
      case 1:  // a byte
        if (!data.empty()) data[Below(data.size())] = kBoundaryBytes[Below(std::size(kBoundaryBytes))];
        break;
      case 2: {  // a little-endian word of 2 or 4 bytes
        const size_t width = Below(2) == 0 ? 2 : 4;
        if (data.size() < width) break;
        const size_t at = Below(data.size() - width + 1);
        const uint32_t value = kBoundaryWords[Below(std::size(kBoundaryWords))];
        for (size_t i = 0; i < width; ++i) data[at + i] = static_cast<uint8_t>(value >> (8 * i));
        break;
      }
      case 3: {  // a number in text
        std::vector<size_t> starts;
        for (size_t i = 0; i < data.size(); ++i) {
          if (data[i] >= '0' && data[i] <= '9' && (i == 0 || data[i - 1] < '0' || data[i - 1] > '9')) {
            starts.push_back(i);
          }
        }
        if (starts.empty()) break;
        const size_t at = starts[Below(starts.size())];
        size_t end = at;
        while (end < data.size() && data[end] >= '0' && data[end] <= '9') ++end;
        const std::string_view number = kNumbers[Below(std::size(kNumbers))];
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at), data.begin() + static_cast<std::ptrdiff_t>(end));
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), number.begin(), number.end());
        break;
      }
      case 4: {  // a byte put in
        const size_t at = Below(data.size() + 1);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), kBoundaryBytes[Below(std::size(kBoundaryBytes))]);
        break;
      }
      case 5: {  // a range taken out
        if (data.empty()) break;
        const size_t at = Below(data.size());
        const size_t length = 1 + Below(std::min<size_t>(data.size() - at, 64));
        data.erase(data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
        break;
      }
      case 6: {  // a range repeated
        if (data.empty()) break;
        const size_t at = Below(data.size());
        const size_t length = 1 + Below(std::min<size_t>(data.size() - at, 256));
        const Bytes copy(data.begin() + static_cast<std::ptrdiff_t>(at),
                         data.begin() + static_cast<std::ptrdiff_t>(at + length));
        const size_t to = Below(data.size() + 1);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(to), copy.begin(), copy.end());
        break;
      }
      case 7: {  // a piece of another seed
        const Bytes& other = seeds_[Below(seeds_.size())];
        if (other.empty()) break;
        const size_t from = Below(other.size());
        const size_t length = 1 + Below(std::min<size_t>(other.size() - from, 256));
        const size_t to = Below(data.size() + 1);
        data.insert(data.begin() + static_cast<std::ptrdiff_t>(to), other.begin() + static_cast<std::ptrdiff_t>(from),
                    other.begin() + static_cast<std::ptrdiff_t>(from + length));
        break;
      }
      default:  // the end cut off
        if (!data.empty()) data.resize(Below(data.size()));
        break;
    }
  }

  std::mt19937 random_;
  const std::vector<Bytes>& seeds_;
  size_t maxLength_;
};

Settings ParseArguments(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--runs" && hasValue) {
      settings.runs = std::strtol(argv[++i], nullptr, 10);
    } else if (argument == "--seed" && hasValue) {
      settings.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (argument == "--max-len" && hasValue) {
      settings.maxLength = static_cast<size_t>(std::strtoul(argv[++i], nullptr, 10));
    } else if (!argument.empty() && argument[0] == '-') {
      std::fprintf(stderr, "usage: %s [--runs N] [--seed S] [--max-len BYTES] CORPUS_FOLDER_OR_FILE...\n", argv[0]);
      std::exit(64);
    } else {
      settings.inputs.emplace_back(argument);
    }
  }
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  const Settings settings = ParseArguments(argc, argv);
  const std::vector<Bytes> seeds = LoadSeeds(settings.inputs);
  for (const Bytes& seed : seeds) LLVMFuzzerTestOneInput(seed.data(), seed.size());
  Mutator mutator(settings.seed, seeds, settings.maxLength);
  for (long run = 0; run < settings.runs; ++run) {
    const Bytes input = mutator.Next();
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
  std::printf("fuzz driver: %zu seeds and %ld mutations run\n", seeds.size(), settings.runs);
  return 0;
}
