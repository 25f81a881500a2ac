/*
 * Runs the qel tool in-process through RunQelTool and checks the exit status, standard output and
 * standard error of its hash, pack, list and cat commands. Archives come from two sources: pack
 * turns a folder into one, and ZipWriter builds others where member names or damaged bytes must be
 * exact. What pack writes is read back by list, by ZipDirectory and by ResourceZipfile, so writer
 * and readers check one another. The QelToolCat tests share a resource tree laid out afresh before
 * each test, and the last of them starts the built program instead.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/tools/QelToolRun.h"
#include "tools/qel/QelTool.h"
#include "tools/qel/ZipWriter.h"

namespace {

using namespace Qel;
using namespace QelTest;

// The expected sum shows the hash rule: letters count as upper case and the weight grows by a
// factor of 38 per character. "abc" gives 65 + 38 x 66 + 1444 x 67 = 99321, the same as "ABC". An
// empty name is a valid argument and hashes to 0.
TEST(QelTool, Hash) {
  EXPECT_EQ("99321\n", RunQelTool({"hash", "abc"}).out);
  EXPECT_EQ("99321\n", RunQelTool({"hash", "ABC"}).out);
  EXPECT_EQ("0\n", RunQelTool({"hash", ""}).out);
  // Bytes above 0x7F count as negative values; the result is printed unsigned.
  EXPECT_EQ(std::to_string(HashName("\xE9t\xE9")) + "\n", RunQelTool({"hash", "\xE9t\xE9"}).out);
  // The sum is -61, which wraps to 2^32 - 61 when printed as an unsigned 32-bit number.
  EXPECT_EQ("4294967235\n", RunQelTool({"hash", "\xE9\xFF"}).out);  // -23 + 38 x -1
}

// A wrong command line must print nothing on standard output, so that a caller who pipes the
// result does not take the usage text for data. Asking for help is no error: its text goes to
// standard output with status 0.
TEST(QelTool, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"hash"},
      {"hash", "a", "b"},
      {"pack", "folder"},
      {"list"},
      {"list", "a.qel", "b.qel"},
      {"cat"},
      {"cat", "Item.txt"},
      {"cat", "--db"},
      {"cat", "--db", "Global"},
      {"cat", "--db", "Global", "a.txt", "b.txt"},
      {"cat", "--frob", "--db", "Global", "a.txt"},
  };
  for (const auto& args : cases) {
    QelToolRun r = RunQelTool(args);
    // The empty command line is one of the cases, so args[0] may be read for the message only
    // after the check.
    EXPECT_EQ(QelTool::kExitUsage, r.status) << (args.empty() ? "" : args[0]);
    EXPECT_NE(std::string::npos, r.err.find("usage: qel")) << (args.empty() ? "" : args[0]);
    EXPECT_EQ("", r.out);
  }
  QelToolRun help = RunQelTool({"--help"});
  EXPECT_EQ(0, help.status);
  EXPECT_NE(std::string::npos, help.out.find("qel cat"));
}

// Packs a folder, then reads the archive in three ways: the text of list, the raw directory, and
// opening members by key.
TEST(QelTool, PackThenList) {
  TempFolder folder;
  // The noise does not shrink under deflate and is expected stored (method 0, packed equal to
  // size); the sample text does shrink and is expected deflated (method 8). The empty file is
  // stored too.
  const std::vector<uint8_t> noise = NoiseBytes(700, 3);
  const std::vector<uint8_t> text = SampleBytes(5000, 4);
  folder.Write("Global/art/Fish.qela", noise);
  folder.Write("Global/RoomData.txt", text);
  folder.Write("Global/Empty.snc", "");
  // Names that begin with a dot or an underscore stay out of the archive, and such a folder takes
  // its contents with it. That leaves 3 members of the 6 files written.
  folder.Write("Global/.hidden.txt", "hidden");
  folder.Write("Global/_hide/Draft.txt", "draft");
  folder.Write("Global/.svn/Entries.txt", "dot folder");
  const std::string archive = folder / "Global.qel";
  QelToolRun packed = RunQelTool({"pack", folder / "Global", archive});
  ASSERT_EQ(0, packed.status) << packed.err;

  QelToolRun listed = RunQelTool({"list", archive});
  ASSERT_EQ(0, listed.status) << listed.err;
  ZipDirectory directory;
  StreamPtr stream = OpenFile(CreateFileSpec(archive), 5);
  // The null check must come first, since the stream is dereferenced to read the directory.
  ASSERT_TRUE(stream && directory.Read(*stream));
  ASSERT_EQ(3u, directory.GetMembers().size());
  // Members in the order the folder lists them: by name without regard to case.
  const uint32_t textPacked = directory.GetMembers()[2].entry.compressedSize;
  EXPECT_LT(textPacked, 5000u);
  // The hash covers the bare file name, without folder or extension: "art/Fish.qela" is listed
  // with the hash of "Fish". The packed size of the text depends on the compressor, so it is taken
  // from the directory rather than fixed here.
  const std::string expected =
      "[\n"
      "  {\"name\": \"art/Fish.qela\", \"type\": \"qela\", \"hash\": " +
      std::to_string(HashName("Fish")) +
      ", \"method\": 0, \"size\": 700, \"packed\": 700},\n"
      "  {\"name\": \"Empty.snc\", \"type\": \"snc\", \"hash\": " +
      std::to_string(HashName("Empty")) +
      ", \"method\": 0, \"size\": 0, \"packed\": 0},\n"
      "  {\"name\": \"RoomData.txt\", \"type\": \"txt\", \"hash\": " +
      std::to_string(HashName("RoomData")) +
      ", \"method\": 8, \"size\": 5000, \"packed\": " + std::to_string(textPacked) +
      "}\n"
      "]\n";
  EXPECT_EQ(expected, listed.out);

  // The reader finds every member, with the contents and CRCs written.
  ResourceZipfile zip;
  ASSERT_TRUE(zip.Open(CreateFileSpec(archive), 5));
  const std::vector<uint8_t>* contents[] = {&noise, nullptr, &text};
  const char* names[] = {"Fish", "Empty", "RoomData"};
  // A type has four characters, so three-letter extensions are padded with a space.
  const uint32_t types[] = {FourCC("qela"), FourCC("snc "), FourCC("txt ")};
  // The three arrays are parallel and follow the member order of the archive, because the same
  // index also picks the directory entry whose CRC is compared.
  for (size_t i = 0; i < 3; ++i) {
    StreamPtr member = zip.Open(HashName(names[i]), types[i]);
    ASSERT_TRUE(member) << names[i];
    // With 4096-byte chunks the 5000-byte text takes more than one read, so a member is also
    // checked across a chunk boundary.
    std::vector<uint8_t> data = ReadInChunks(*member, 4096);
    if (contents[i]) {
      EXPECT_TRUE(*contents[i] == data) << names[i];
    }
    // For the empty member zlib returns the starting value 0, even if the vector has no buffer, so
    // its recorded CRC must be 0.
    EXPECT_EQ(directory.GetMembers()[i].crc, crc32(0, data.data(), static_cast<uInt>(data.size()))) << names[i];
  }

  // A folder without files still packs into an archive that opens, and list prints an empty array
  // for it.
  QelToolRun empty = RunQelTool({"pack", folder.MakeFolder("Nothing"), folder / "Nothing.qel"});
  ASSERT_EQ(0, empty.status);
  EXPECT_EQ("[]\n", RunQelTool({"list", folder / "Nothing.qel"}).out);
}

TEST(QelTool, ListEscapesNamesForJson) {
  TempFolder folder;
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("say \"hi\"\\x.txt", "a"));
  ASSERT_TRUE(writer.Add("caf\xC3\xA9.txt", "b"));
  ASSERT_TRUE(writer.Add("caf\xE9\x01.txt", "c"));
  ASSERT_TRUE(writer.WriteTo(folder / "names.qel"));
  QelToolRun r = RunQelTool({"list", folder / "names.qel"});
  ASSERT_EQ(0, r.status);
  EXPECT_NE(std::string::npos, r.out.find("\"say \\\"hi\\\"\\\\x.txt\""));
  EXPECT_NE(std::string::npos, r.out.find("\"caf\xC3\xA9.txt\""));
  EXPECT_NE(std::string::npos, r.out.find("\"caf\\u00e9\\u0001.txt\""));
}

// A member is found by the hash of its bare name and its type, both regardless of case, so
// a/Fish.txt and b/fish.TXT would share one key and one of them could not be reached. The error
// names both files, and no archive is left behind. A source folder that cannot be read has a
// different status.
TEST(QelTool, PackRefusesEqualKeysAndUnreadableFolders) {
  TempFolder folder;
  folder.Write("Db/a/Fish.txt", "one");
  folder.Write("Db/b/fish.TXT", "two");
  QelToolRun r = RunQelTool({"pack", folder / "Db", folder / "Db.qel"});
  EXPECT_EQ(QelTool::kExitDamaged, r.status);
  EXPECT_NE(std::string::npos, r.err.find("a/Fish.txt"));
  EXPECT_NE(std::string::npos, r.err.find("b/fish.TXT"));
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Db.qel"));

  QelToolRun missing = RunQelTool({"pack", folder / "Missing", folder / "Missing.qel"});
  EXPECT_EQ(QelTool::kExitFailed, missing.status);
  EXPECT_FALSE(missing.err.empty());
}

// For list, a missing archive counts as damaged just like a file that is no archive, whereas pack
// reports a missing folder as kExitFailed.
TEST(QelTool, ListRefusesWhatDoesNotOpen) {
  TempFolder folder;
  folder.Write("text.qel", "no archive here, only words that run on and on");
  for (const std::string& path : {folder / "text.qel", folder / "missing.qel"}) {
    QelToolRun r = RunQelTool({"list", path});
    EXPECT_EQ(QelTool::kExitDamaged, r.status) << path;
    EXPECT_NE(std::string::npos, r.err.find("does not open")) << path;
    EXPECT_EQ("", r.out);
  }
}

// A resource tree in which Item.txt exists three times with different text, so the output tells
// which copy the search found: Global in the language folder, Room in the language folder, and the
// universal archive. Lang.txt and Cd.txt exist in one place each, which shows whether that place
// was searched at all.
class QelToolCat : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("resources/eng_usa/Global/Item.txt", "language folder");
    folder_.Write("resources/eng_usa/Global/Lang.txt", "language only");
    folder_.Write("resources/eng_usa/Room/Item.txt", "room");
    ZipWriter universal;
    ASSERT_TRUE(universal.Add("text/Item.txt", "universal archive"));
    ASSERT_TRUE(universal.Add("art/Big.qela", SampleBytes(100000, 8)));
    // Deflate is requested outright, so the damage below meets a compressed member whatever the
    // writer would have chosen.
    ASSERT_TRUE(universal.Add("art/Broken.qela", SampleBytes(30000, 9), ZipWriter::Method::kDeflated));
    ASSERT_TRUE(universal.Add("art/Header.qela", "x"));
    std::vector<uint8_t> bytes = universal.Finish();
    // Broken.qela claims more than its data holds; Header.qela loses its local header.
    PutU32(bytes, CentralRecordOffset(bytes, 2) + 24, 30500);
    // The field at +42 of a central record is the offset of the member's local header; flipping
    // the first byte there spoils the header's signature while the directory itself still reads
    // well. The field at +24, changed above, is the uncompressed size: 30500 claimed against 30000
    // held.
    bytes.at(GetU32(bytes, CentralRecordOffset(bytes, 3) + 42)) ^= 0xFF;
    folder_.Write("resources/universal/Global.qel", bytes);
    folder_.Write("cdroot/eng_usa/Global/Cd.txt", "from the cd");
  }

  // Most runs below pass no --hd, so they depend on the default search reaching the resources
  // folder in here.
  TempFolder folder_{true};
};

// The cases fix the search order: the universal archive comes before the language folder, a
// database named later is searched before an earlier one, and a folder in the requested name is
// ignored. The extension is part of the key, so Item.qela is not found although Item.txt is. The
// CD tree takes part when --cd names it.
TEST_F(QelToolCat, SearchesAsTheGameDoes) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  const std::vector<Case> cases = {
      {{"cat", "--db", "Global", "Item.txt"}, 0, "universal archive"},
      {{"cat", "--db", "Global", "LANG.TXT"}, 0, "language only"},
      {{"cat", "--db", "Global", "--db", "Room", "Item.txt"}, 0, "room"},
      {{"cat", "--db", "Room", "--db", "Global", "Item.txt"}, 0, "universal archive"},
      {{"cat", "--db", "Global", "some/folder/Item.txt"}, 0, "universal archive"},
      {{"cat", "--hd", folder_ / "resources", "--lang", "fra", "--db", "Global", "Lang.txt"}, 1, ""},
      {{"cat", "--hd", "nowhere", "--db", "Global", "Item.txt"}, 1, ""},
      {{"cat", "--db", "Global", "Cd.txt"}, 1, ""},
      {{"cat", "--cd", folder_ / "cdroot", "--db", "Global", "Cd.txt"}, 0, "from the cd"},
      {{"cat", "--db", "Global", "Item.qela"}, 1, ""},
      {{"cat", "--db", "Nothing", "Item.txt"}, 1, ""},
  };
  for (const Case& c : cases) {
    QelToolRun r = RunQelTool(c.args);
    EXPECT_EQ(c.status, r.status) << c.args.back() << ": " << r.err;
    EXPECT_EQ(c.out, r.out) << c.args.back();
    // An error message must appear exactly when the status is not 0.
    EXPECT_EQ(c.status != 0, !r.err.empty()) << c.args.back();
  }
  QelToolRun big = RunQelTool({"cat", "--db", "Global", "big.qela"});
  EXPECT_EQ(0, big.status);
  EXPECT_TRUE(SampleBytes(100000, 8) == std::vector<uint8_t>(big.out.begin(), big.out.end()));
}

// Damage has its own status, apart from the 1 of a member that is not found.
TEST_F(QelToolCat, DamagedDataIsAnErrorOfItsOwn) {
  QelToolRun broken = RunQelTool({"cat", "--db", "Global", "Broken.qela"});
  EXPECT_EQ(QelTool::kExitDamaged, broken.status);
  EXPECT_NE(std::string::npos, broken.err.find("damaged"));
  // The data ends before the claimed size, so whatever was already written must be shorter than
  // 30500 bytes.
  EXPECT_LT(broken.out.size(), 30500u);

  QelToolRun header = RunQelTool({"cat", "--db", "Global", "Header.qela"});
  EXPECT_EQ(QelTool::kExitDamaged, header.status);
  EXPECT_NE(std::string::npos, header.err.find("damaged"));
  // Without a valid local header the data cannot be located, so nothing is written.
  EXPECT_EQ("", header.out);
}

// Checks what the in-process runs cannot: that the process passes binary data to its standard
// output unchanged and turns the tool's status into its exit code.
TEST_F(QelToolCat, TheProgramWritesBytesToStandardOutput) {
  const std::string program = std::string(QEL_BIN_DIR) + "/qel";
  ASSERT_TRUE(std::filesystem::exists(program));
  const std::string out = folder_ / "out.bin";
  const int status = std::system((program + " cat --db Global Big.qela > '" + out + "'").c_str());
  // std::system returns a wait status, so the exit code may be taken from it only after a normal
  // exit is confirmed.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(0, WEXITSTATUS(status));
  EXPECT_TRUE(SampleBytes(100000, 8) == ReadFileBytes(out));
  const int usage = std::system((program + " 2>/dev/null").c_str());
  ASSERT_TRUE(WIFEXITED(usage));
  EXPECT_EQ(64, WEXITSTATUS(usage));
}

}  // namespace
