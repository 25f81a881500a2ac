// libFuzzer target: any bytes as a ".qel" archive. Every member the directory
// names is loaded, read in chunk sizes taken from the input, sought and cloned.
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DQEL_BUILD_FUZZERS=ON -DQEL_SANITIZE=ON
//   cmake --build build-fuzz --target fuzz_ArchiveFuzzer
//   build-fuzz/bin/fuzz_ArchiveFuzzer -max_total_time=60 CORPUS_FOLDER

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/fuzz/SilentDebugLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SilenceDebugLog();
  std::span<const uint8_t> bytes(data, size);
  auto stream = std::make_shared<Qel::MemStream>(Qel::MemoryBlock::FromBytes(bytes));
  Qel::ZipDirectory directory;
  if (!directory.Read(*stream)) return 0;
  Qel::ResourceZipfile archive;
  if (!archive.OpenStream(stream, nullptr)) return 0;

  const uint32_t chunk = size > 0 ? 1u + data[size / 2] * 37u : 1u;
  std::vector<uint8_t> buffer(chunk);
  for (const Qel::ZipDirectory::Member& member : directory.GetMembers()) {
    std::string_view baseName;
    std::string_view extension;
    if (!Qel::ZipDirectory::SplitName(member.name, baseName, extension)) continue;
    const uint32_t hash = Qel::HashName(baseName);
    const uint32_t type = Qel::PackTypeCode(extension);
    archive.Load(hash, type);
    Qel::StreamPtr memberStream = archive.Open(hash, type);
    if (!memberStream) continue;
    for (int pass = 0; pass < 2; ++pass) {
      for (int reads = 0; reads < 1 << 16; ++reads) {
        uint32_t count = chunk;
        if (!memberStream->Read(buffer.data(), count) || count == 0) break;
      }
      memberStream->Seek(static_cast<int>(chunk), Qel::kSeekEnd);
      memberStream->Seek(static_cast<int>(chunk / 3), Qel::kSeekBegin);
    }
    if (auto clone = memberStream->Clone()) {
      uint32_t count = chunk;
      clone->Read(buffer.data(), count);
    }
  }
  return 0;
}
