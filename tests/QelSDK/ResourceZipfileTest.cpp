/*
 * Checks which zip archives ResourceZipfile accepts, how it finds their members and how it fails
 * on damaged ones. Most tests build an archive in memory with ZipWriter, patch single fields at
 * offsets counted from its central records, its end record or the first local header, and then
 * open the result. Damage to the directory makes the archive itself fail to open, while damage to
 * one member shows only when that member is opened. Members are looked up by hashed base name and
 * type code, with folders left out of the key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipEntry.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/LogCapture.h"
#include "tools/qel/ZipWriter.h"

namespace {

using namespace Qel;
using namespace QelTest;

// The patches rely on this order: central record 0 is Fish with the writer's default method,
// record 1 is RoomData, stored. EXPECT is used because a fatal assertion cannot return from a
// function that has a result.
std::vector<uint8_t> TwoMembers() {
  ZipWriter writer;
  EXPECT_TRUE(writer.Add("art/Fish.qela", SampleBytes(3000, 1)));
  EXPECT_TRUE(writer.Add("RoomData.txt", SampleBytes(500, 2), ZipWriter::Method::kStored));
  return writer.Finish();
}

TEST(ResourceZipfile, MakeTypeCode) {
  EXPECT_EQ(kNoTypeCode, ResourceZipfile::MakeTypeCode(nullptr));
  EXPECT_EQ(kNoTypeCode, ResourceZipfile::MakeTypeCode(""));
  // The leading dot is optional, short extensions are filled up with spaces to four characters,
  // and longer ones are cut after four.
  EXPECT_EQ(FourCC("txt "), ResourceZipfile::MakeTypeCode(".txt"));
  EXPECT_EQ(FourCC("txt "), ResourceZipfile::MakeTypeCode("txt"));
  EXPECT_EQ(ResourceZipfile::MakeTypeCode("ogg"), ResourceZipfile::MakeTypeCode("OGG"));
  EXPECT_EQ(FourCC("qela"), ResourceZipfile::MakeTypeCode("qelax"));
}

TEST(ResourceZipfile, FindsMembersByBaseNameAndExtension) {
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("art/deep/Fish.qela", "fish"));
  ASSERT_TRUE(writer.Add("notes", "no extension"));
  ASSERT_TRUE(writer.Add("a.b.c", "dots"));
  ASSERT_TRUE(writer.Add("dirx", ""));
  std::vector<uint8_t> bytes = writer.Finish();
  // Turn the last member into a folder entry "dir/".
  const size_t record = CentralRecordOffset(bytes, 3);
  // The name follows the 46 fixed bytes of a central record, and + 3 is the 'x' of "dirx".
  bytes[record + 46 + 3] = '/';
  auto archive = OpenArchive(bytes);
  ASSERT_TRUE(archive);
  // The folder entry gets no key.
  EXPECT_EQ(3u, archive->GetKeyCount());

  struct Case {
    const char* name;
    uint32_t type;
    const char* contents;
  };
  // The last dot divides base name and extension, so "a.b.c" is found as "a.b" with type "c   "
  // and not under its full name.
  const Case cases[] = {
      {"fish", FourCC("qela"), "fish"},
      {"notes", kNoTypeCode, "no extension"},
      {"A.B", FourCC("c   "), "dots"},
  };
  for (const Case& c : cases) {
    StreamPtr stream = archive->Open(HashName(c.name), c.type);
    ASSERT_TRUE(stream) << c.name;
    std::vector<uint8_t> data = ReadInChunks(*stream, 64);
    EXPECT_EQ(std::string(c.contents), std::string(data.begin(), data.end())) << c.name;
  }
  EXPECT_FALSE(archive->Open(HashName("Fish"), FourCC("txt ")));
  EXPECT_FALSE(archive->Open(HashName("a.b.c"), kNoTypeCode));
}

TEST(ResourceZipfile, OpensFromFileAndKeepsSpec) {
  TempFolder folder;
  // The empty file is written just to get a path; the archive replaces it below.
  const std::string path = folder.Write("Global.qel", std::string_view());
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("art/Fish.qela", SampleBytes(3000)));
  ASSERT_TRUE(writer.WriteTo(path));
  ResourceZipfile archive;
  ASSERT_TRUE(archive.Open(CreateFileSpec(path), 0));
  ASSERT_TRUE(archive.GetSpec());
  EXPECT_EQ(path, archive.GetSpec()->GetPath());
  MemoryBlockPtr block = archive.Load(HashName("Fish"), FourCC("qela"));
  ASSERT_TRUE(block);
  EXPECT_EQ(SampleBytes(3000), std::vector<uint8_t>(BytesOf(block).begin(), BytesOf(block).end()));
  EXPECT_FALSE(archive.Load(HashName("Shark"), FourCC("qela")));
  // An archive does not let its size be changed.
  EXPECT_FALSE(archive.SetSize(0));
  EXPECT_TRUE(archive.Close());
  EXPECT_FALSE(archive.GetSpec());
  EXPECT_FALSE(archive.Open(HashName("Fish"), FourCC("qela")));

  // Unlike a ResourceTree on a missing folder, a missing archive file is a failure.
  EXPECT_FALSE(archive.Open(CreateFileSpec(folder / "missing.qel"), 5));
}

TEST(ResourceZipfile, RefusesArchivesOutsideTheFormat) {
  const std::vector<uint8_t> good = TwoMembers();
  // The unpatched archive must open, or the refusals below would prove nothing.
  ASSERT_TRUE(OpenArchive(good));
  const size_t end = EndRecordOffset(good);
  const size_t first = CentralRecordOffset(good, 0);
  const size_t second = CentralRecordOffset(good, 1);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    std::vector<uint8_t> b = good;  // an archive comment: the end record is no longer last
    // The length field at + 20 matches the five bytes added, so it is the comment itself that is
    // refused and not a wrong length.
    PutU16(b, end + 20, 5);
    b.insert(b.end(), {'h', 'e', 'l', 'l', 'o'});
    cases.push_back({"comment", b});
  }
  {
    std::vector<uint8_t> b = good;  // an extra field on a record that is not the last
    PutU16(b, first + 30, 4);
    // Offset 28 holds the name length, so 46 plus that length is the place right behind the name,
    // where an extra field belongs.
    InsertIntoDirectory(b, first + 46 + GetU16(b, first + 28), {0xCA, 0xFE, 0x00, 0x00});
    cases.push_back({"extra field", b});
  }
  {
    std::vector<uint8_t> b = good;  // an entry comment on a record that is not the last
    PutU16(b, first + 32, 2);
    // This record has no extra field, so its comment starts directly behind the name.
    InsertIntoDirectory(b, first + 46 + GetU16(b, first + 28), {'h', 'i'});
    cases.push_back({"entry comment", b});
  }
  {
    std::vector<uint8_t> b = good;
    b[end] ^= 0x01;
    cases.push_back({"end signature", b});
  }
  {
    std::vector<uint8_t> b = good;
    b[second] ^= 0x01;
    cases.push_back({"central signature", b});
  }
  {
    std::vector<uint8_t> b = good;  // a name of 1024 bytes, consistent sizes otherwise
    // The old length has to be read before it is overwritten. "art/Fish.qela" has 13 bytes, so
    // 1011 are inserted to reach 1024.
    const uint16_t length = GetU16(b, first + 28);
    PutU16(b, first + 28, 1024);
    InsertIntoDirectory(b, first + 46 + length, std::vector<uint8_t>(1024 - length, 'x'));
    cases.push_back({"over-long name", b});
  }
  {
    std::vector<uint8_t> b = good;
    // An offset equal to the file size is the first one outside it.
    PutU32(b, end + 16, static_cast<uint32_t>(b.size()));
    cases.push_back({"directory offset outside the file", b});
  }
  {
    std::vector<uint8_t> b = good;
    PutU32(b, end + 16, static_cast<uint32_t>(end - 10));
    cases.push_back({"directory starting inside the end record", b});
  }
  {
    std::vector<uint8_t> b = good;
    // Offset 10 of the end record holds the total count; with two real records, reading a third
    // would run into the end record.
    PutU16(b, end + 10, 3);
    cases.push_back({"more records than the directory holds", b});
  }
  {
    std::vector<uint8_t> b = good;  // the last name runs past the directory
    const size_t last = CentralRecordOffset(b, 1);
    // The end record has 22 bytes, so a name 30 bytes longer runs past it and past the end of the
    // file.
    PutU16(b, last + 28, static_cast<uint16_t>(GetU16(b, last + 28) + 30));
    cases.push_back({"name outside the directory", b});
  }
  cases.push_back({"empty file", {}});
  // The last 21 bytes are one fewer than an end record needs.
  cases.push_back({"shorter than an end record", std::vector<uint8_t>(good.end() - 21, good.end())});

  for (const Case& c : cases) {
    auto archive = std::make_shared<ResourceZipfile>();
    EXPECT_FALSE(archive->OpenStream(MemoryStream(c.bytes), nullptr)) << c.what;
    // A refused archive must give a reason and keep no keys from records read before the fault.
    EXPECT_FALSE(archive->GetProblem().empty()) << c.what;
    EXPECT_EQ(0u, archive->GetKeyCount()) << c.what;
  }
}

TEST(ResourceZipfile, AcceptsTheEdgesOfTheFormat) {
  {
    // An extra field on the last record does no harm.
    std::vector<uint8_t> b = TwoMembers();
    const size_t last = CentralRecordOffset(b, 1);
    // The same field is refused on an earlier record; here no further record follows whose start
    // it could shift.
    PutU16(b, last + 30, 4);
    InsertIntoDirectory(b, last + 46 + GetU16(b, last + 28), {0xCA, 0xFE, 0x00, 0x00});
    auto archive = OpenArchive(b);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->Open(HashName("RoomData"), FourCC("txt ")));
  }
  {
    // A name of 1023 bytes.
    ZipWriter writer;
    // 1019 letters and ".txt" make 1023 bytes, the longest name accepted. One more letter and the
    // writer already refuses.
    ASSERT_TRUE(writer.Add(std::string(1019, 'n') + ".txt", "long"));
    EXPECT_FALSE(writer.Add(std::string(1020, 'm') + ".txt", "longer"));
    auto archive = OpenArchive(writer.Finish());
    ASSERT_TRUE(archive);
    EXPECT_TRUE(archive->Open(HashName(std::string(1019, 'n')), FourCC("txt ")));
  }
  {
    // The records are read by their count: a stated directory size that reaches
    // into the end record or past the end of the file does no harm.
    const std::vector<uint8_t> good = TwoMembers();
    const size_t end = EndRecordOffset(good);
    // Adding 22 makes the directory reach exactly to the end of the file, 23 goes one byte beyond,
    // and the last value goes far beyond.
    for (uint32_t size : {GetU32(good, end + 12) + 22, GetU32(good, end + 12) + 23, 0xFFFFFFF0u}) {
      std::vector<uint8_t> b = good;
      PutU32(b, end + 12, size);
      auto archive = OpenArchive(b);
      ASSERT_TRUE(archive) << size;
      EXPECT_EQ(2u, archive->GetKeyCount());
      StreamPtr stream = archive->Open(HashName("RoomData"), FourCC("txt "));
      ASSERT_TRUE(stream) << size;
      EXPECT_EQ(SampleBytes(500, 2), ReadInChunks(*stream, 100));
    }
    // Without records, nothing of the directory is read.
    std::vector<uint8_t> empty = ZipWriter().Finish();
    // With records present, an offset outside the file is refused; with a count of 0 it is
    // accepted.
    PutU32(empty, EndRecordOffset(empty) + 16, 0xFFFFFF00u);
    PutU32(empty, EndRecordOffset(empty) + 12, 0xFFFFu);
    auto archive = OpenArchive(empty);
    ASSERT_TRUE(archive);
    EXPECT_EQ(0u, archive->GetKeyCount());
  }
  {
    // No members at all.
    auto archive = OpenArchive(ZipWriter().Finish());
    ASSERT_TRUE(archive);
    EXPECT_EQ(0u, archive->GetKeyCount());
  }
  {
    // An extra field in the local header is skipped over.
    std::vector<uint8_t> b = TwoMembers();
    const uint16_t nameLength = GetU16(b, 26);
    // The first local header starts at offset 0, with the name length at 26 and the extra length
    // at 28. Moving 5 bytes from one to the other keeps their sum, so the data start stays put
    // only if both lengths are added. Lookup is unaffected because names come from the central
    // directory.
    PutU16(b, 26, static_cast<uint16_t>(nameLength - 5));
    PutU16(b, 28, 5);
    auto archive = OpenArchive(b);
    ASSERT_TRUE(archive);
    StreamPtr stream = archive->Open(HashName("Fish"), FourCC("qela"));
    ASSERT_TRUE(stream);
    EXPECT_EQ(SampleBytes(3000, 1), ReadInChunks(*stream, 1000));
  }
}

TEST(ResourceZipfile, FirstOfEqualKeysWinsAndTheCollisionIsLogged) {
  ZipWriter writer;
  // The two names differ in folder and case only and so share one key, which the writer has to be
  // told to let through.
  writer.SetAllowDuplicateKeys(true);
  ASSERT_TRUE(writer.Add("a/Fish.txt", "first"));
  ASSERT_TRUE(writer.Add("b/FISH.txt", "second"));
  LogCapture log;
  auto archive = OpenArchive(writer.Finish());
  ASSERT_TRUE(archive);
  EXPECT_EQ(1u, archive->GetKeyCount());
  StreamPtr stream = archive->Open(HashName("fish"), FourCC("txt "));
  ASSERT_TRUE(stream);
  std::vector<uint8_t> data = ReadInChunks(*stream, 100);
  EXPECT_EQ("first", std::string(data.begin(), data.end()));
  // The collision is reported with the base name alone, without folder or extension, and in the
  // spelling of the member that lost.
  const std::vector<std::string> expected = {"WARN: Hash collision in ResourceZipfile.\n",
                                             "      File FISH collides.\n"};
  EXPECT_EQ(expected, log.Lines());
}

TEST(ResourceZipfile, MembersFailToOpenWhenTheirEntriesAreDamaged) {
  const std::vector<uint8_t> good = TwoMembers();
  const size_t first = CentralRecordOffset(good, 0);
  // Each row writes value at offset at, as four bytes if wide is set and as two otherwise; error
  // is what a ZipEntry reports when attached to the damaged member.
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    bool wide;
    int error;
  };
  // From first on, 10 is the method, 20 and 24 are the compressed and uncompressed sizes and 42 is
  // the local header offset. Plain 0 and 26 are the signature and name length in Fish's local
  // header, which opens the file. A name length of 0xFFFF pushes the data start beyond this small
  // archive.
  const Case cases[] = {
      {"unsupported method", first + 10, 12, false, kStreamOpenError},
      {"local header signature", 0, 0x04034B51u, true, kStreamReadError},
      {"local header outside the file", first + 42, static_cast<uint32_t>(good.size() - 10), true, kStreamSeekError},
      {"data outside the file", 26, 0xFFFF, false, kStreamSeekError},
      {"compressed size outside the file", first + 20, 0x7FFFFFF0u, true, kStreamSeekError},
      {"more than deflate can hold", first + 24, 0x7FFFFFF0u, true, kStreamReadError},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    if (c.wide) {
      PutU32(b, c.at, c.value);
    } else {
      PutU16(b, c.at, static_cast<uint16_t>(c.value));
    }
    auto archive = OpenArchive(b);
    // The archive still opens, because these fields are not checked until the member is used.
    ASSERT_TRUE(archive) << c.what;
    EXPECT_FALSE(archive->Open(HashName("Fish"), FourCC("qela"))) << c.what;
    EXPECT_FALSE(archive->Load(HashName("Fish"), FourCC("qela"))) << c.what;
    // Damage to one member leaves the other usable.
    EXPECT_TRUE(archive->Open(HashName("RoomData"), FourCC("txt "))) << c.what;

    // Open() on the archive gives just a null stream, so the entry is rebuilt from the damaged
    // bytes and attached directly to get at the error code.
    ZipDirectoryEntry entry;
    entry.localHeaderOffset = GetU32(b, first + 42);
    entry.compressedSize = GetU32(b, first + 20);
    entry.uncompressedSize = GetU32(b, first + 24);
    entry.method = GetU16(b, first + 10);
    ZipEntry stream;
    EXPECT_FALSE(stream.Attach(entry, MemoryStream(b))) << c.what;
    EXPECT_EQ(c.error, stream.TakeError()) << c.what;
  }
  ZipDirectoryEntry entry;
  ZipEntry stream;
  // Without a stream to read from, attaching fails with an open error before the entry matters.
  EXPECT_FALSE(stream.Attach(entry, nullptr));
  EXPECT_EQ(kStreamOpenError, stream.TakeError());
}

}  // namespace
