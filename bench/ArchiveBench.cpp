// Reading ".qel" archive members: whole deflated members against one zlib call
// over the same bytes, many small reads through member streams, whole-resource
// loads and directory reads.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tools/qel/ZipWriter.h"

namespace {

using namespace Qel;

constexpr size_t kMemberSize = 4 * 1024 * 1024;
constexpr uint32_t kType = FourCC("qela");

// The one archive that the benchmarks share, written to a temporary folder and then opened: two
// large members with equal contents, one deflated and one stored, and 2000 tiny ones. The folder
// is declared first, so it is destroyed after the archive that was opened from it.
struct Fixture {
  QelTest::TempFolder folder;
  std::vector<uint8_t> data = QelTest::SampleBytes(kMemberSize, 42);
  std::vector<uint8_t> deflated;  // the raw deflate bytes of the deflated member
  ResourceZipfile archive;

  Fixture() {
    ZipWriter writer;
    writer.Add("art/Deflated.qela", data, ZipWriter::Method::kDeflated);
    writer.Add("art/Stored.qela", data, ZipWriter::Method::kStored);
    for (int i = 0; i < 2000; ++i) writer.Add("many/Small" + std::to_string(i) + ".txt", "small member");
    // Index 0 relies on the deflated member being added first; these bytes let zlib run on the
    // same input as the archive reader.
    deflated = writer.GetMembers()[0].data;
    const std::string path = folder / "Bench.qel";
    writer.WriteTo(path);
    archive.Open(CreateFileSpec(path), 5);
  }
};

// Built on the first call and kept until the program ends. Benchmarks call this before their timed
// loop, so compressing and writing the archive is not measured.
Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void ReadWhole(Stream& stream, std::vector<uint8_t>& out) {
  // Read takes the count by reference, so comparing it afterwards reveals a short read.
  uint32_t count = static_cast<uint32_t>(out.size());
  stream.Read(out.data(), count);
  if (count != out.size()) throw std::runtime_error("short read");
}

// The baseline: a single inflate call with the whole input and an output buffer of the full size,
// so no time goes into refilling buffers. The output must be large enough for everything, or the
// result is not Z_STREAM_END and this throws.
void InflateOnce(const std::vector<uint8_t>& in, std::vector<uint8_t>& out) {
  z_stream z{};
  // Negative window bits select raw deflate data, which has no zlib header or checksum.
  inflateInit2(&z, -MAX_WBITS);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&z, Z_FINISH);
  // Comes before the check so that the throw does not leak the inflate state.
  inflateEnd(&z);
  if (result != Z_STREAM_END) throw std::runtime_error("inflate failed");
}

void BM_ReadDeflatedMember(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<uint8_t> out(kMemberSize);
  for (auto _ : state) {
    // Opening the member is inside the loop, so its lookup and stream setup count towards the
    // time.
    StreamPtr stream = f.archive.Open(HashName("Deflated"), kType);
    ReadWhole(*stream, out);
    benchmark::DoNotOptimize(out.data());
  }
  // Throughput counts the inflated bytes, as in the zlib benchmark, so the two rates compare
  // directly.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kMemberSize));
}
BENCHMARK(BM_ReadDeflatedMember)->Unit(benchmark::kMillisecond);

void BM_ZlibInflateOneCall(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<uint8_t> out(kMemberSize);
  for (auto _ : state) {
    InflateOnce(f.deflated, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kMemberSize));
}
BENCHMARK(BM_ZlibInflateOneCall)->Unit(benchmark::kMillisecond);

// Both in turn, so that the ratio compares like with like on a busy machine.
void BM_ReaderAgainstZlib(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<uint8_t> out(kMemberSize);
  double readerSeconds = 0;
  double zlibSeconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    StreamPtr stream = f.archive.Open(HashName("Deflated"), kType);
    ReadWhole(*stream, out);
    auto middle = std::chrono::steady_clock::now();
    InflateOnce(f.deflated, out);
    auto end = std::chrono::steady_clock::now();
    readerSeconds += std::chrono::duration<double>(middle - start).count();
    zlibSeconds += std::chrono::duration<double>(end - middle).count();
  }
  // Megabytes here are 10^6 bytes, so one iteration counts 4.194304 of them.
  const double megabytes = double(state.iterations()) * kMemberSize / 1e6;
  state.counters["reader_MBps"] = megabytes / readerSeconds;
  state.counters["zlib_MBps"] = megabytes / zlibSeconds;
  // Equals the reader's rate divided by zlib's: if zlib takes 8 ms and the reader 10 ms, the share
  // is 0.8.
  state.counters["reader_share_of_zlib"] = zlibSeconds / readerSeconds;
}
BENCHMARK(BM_ReaderAgainstZlib)->Unit(benchmark::kMillisecond);

// Reads a whole member in fields of the size given as argument: 4 bytes make 1,048,576 reads per
// iteration, 64 bytes make 65,536. The size should divide kMemberSize evenly, or the last read
// would run past the end.
void SmallReads(benchmark::State& state, const char* member) {
  Fixture& f = Shared();
  const auto field = static_cast<uint32_t>(state.range(0));
  std::vector<uint8_t> buffer(field);
  for (auto _ : state) {
    StreamPtr stream = f.archive.Open(HashName(member), kType);
    for (size_t done = 0; done < kMemberSize; done += field) {
      // Set afresh for each read, because Read may change it.
      uint32_t count = field;
      stream->Read(buffer.data(), count);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kMemberSize));
}

void BM_SmallReadsDeflated(benchmark::State& state) { SmallReads(state, "Deflated"); }
BENCHMARK(BM_SmallReadsDeflated)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_SmallReadsStored(benchmark::State& state) { SmallReads(state, "Stored"); }
BENCHMARK(BM_SmallReadsStored)->Arg(4)->Arg(64)->Unit(benchmark::kMillisecond);

// Unlike BM_ReadDeflatedMember, which fills one reused buffer, this gets a new memory block in
// each iteration, so obtaining and releasing the block is timed too.
void BM_LoadDeflatedMember(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) {
    MemoryBlockPtr block = f.archive.Load(HashName("Deflated"), kType);
    benchmark::DoNotOptimize(block->GetData());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kMemberSize));
}
BENCHMARK(BM_LoadDeflatedMember)->Unit(benchmark::kMillisecond);

void BM_OpenSmallMember(benchmark::State& state) {
  Fixture& f = Shared();
  int i = 0;
  for (auto _ : state) {
    // Cycles through the 2000 names the fixture wrote, so successive loads ask for different
    // members. Building and hashing the name is part of the measured time.
    const std::string name = "Small" + std::to_string(i++ % 2000);
    MemoryBlockPtr block = f.archive.Load(HashName(name), FourCC("txt "));
    benchmark::DoNotOptimize(block->GetData());
  }
}
BENCHMARK(BM_OpenSmallMember);

// Shared() has to run first, since it writes the file. Each iteration then opens that file with a
// new archive object and destroys it again; the 2002 members are the 2000 small ones and the two
// large ones.
void BM_OpenArchiveOf2002Members(benchmark::State& state) {
  Fixture& f = Shared();
  const std::string path = f.folder / "Bench.qel";
  for (auto _ : state) {
    ResourceZipfile archive;
    archive.Open(CreateFileSpec(path), 5);
    benchmark::DoNotOptimize(archive.GetKeyCount());
  }
}
BENCHMARK(BM_OpenArchiveOf2002Members)->Unit(benchmark::kMicrosecond);

}  // namespace
