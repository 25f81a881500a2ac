#pragma once
// Helpers for tests of ".qel" archives: sample contents, archives in memory and
// byte surgery on the end record and central directory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/streams/Stream.h"

namespace QelTest {

// Deterministic bytes that deflate well but not trivially (words from a small
// vocabulary); `seed` varies them.
std::vector<uint8_t> SampleBytes(size_t size, uint32_t seed = 1);
// Deterministic bytes that do not deflate.
std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed = 1);

// A stream over a copy of the bytes.
Qel::StreamPtr MemoryStream(const std::vector<uint8_t>& bytes);
// The archive opened from memory; null when it is refused.
std::shared_ptr<Qel::ResourceZipfile> OpenArchive(const std::vector<uint8_t>& bytes);

// Reads a stream to its end in reads of `chunk` bytes; stops at the first failed read.
std::vector<uint8_t> ReadInChunks(Qel::Stream& stream, uint32_t chunk);

// Little-endian field access at an absolute offset.
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at);
uint16_t GetU16(const std::vector<uint8_t>& bytes, size_t at);
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);

// Offsets inside an archive written by Qel::ZipWriter.
size_t EndRecordOffset(const std::vector<uint8_t>& bytes);
size_t CentralDirectoryOffset(const std::vector<uint8_t>& bytes);
// The offset of central record `index` (records hold no extra fields or comments).
size_t CentralRecordOffset(const std::vector<uint8_t>& bytes, size_t index);
// Inserts bytes at an absolute offset inside the central directory and grows the
// directory size in the end record to match.
void InsertIntoDirectory(std::vector<uint8_t>& bytes, size_t at, const std::vector<uint8_t>& insert);

}  // namespace QelTest
