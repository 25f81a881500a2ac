// A fatal error caused by a damaged file names the file as a player finds it
// (the archive and its member, or the path of a loose file) and what is wrong
// with it, on a line before the game's own message.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "game/framework/shell/FatalError.h"
#include "tests/support/ArchiveBytes.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class DamagedFileMessageTest : public testing::Test {
 protected:
  // A copy of the generated data set to damage.
  std::string CopyData() {
    const std::filesystem::path copy = folder_.Path() / "data";
    std::filesystem::copy(QelTest::GameDriver::PrivateDataFolder(), copy, std::filesystem::copy_options::recursive);
    return copy.string();
  }
  // The diver puzzle shown on the data; the game's failure ("" when it runs).
  std::string ShowDiverPuzzle(const std::string& data) {
    game_.UseData(data);
    game_.SetOption("graphics", "0");
    game_.Start("divercu");
    game_.RunFrames(2);
    return game_.GetFailure();
  }
  std::string DiverArchive(const std::string& data) { return data + "/resources/universal/DiverCU.qel"; }

  QelTest::TempFolder folder_;
  QelTest::GameDriver game_;
};

TEST_F(DamagedFileMessageTest, ADamagedLooseSpriteFileIsNamedWithItsFault) {
  const std::string data = CopyData();
  // Loose files of a folder database come before the archive's members.
  std::vector<uint8_t> damaged = QelTest::ReadFileBytes(data + "/resources/universal/TestMiniGame/numbers.qela");
  ASSERT_GT(damaged.size(), 40u);
  damaged.resize(20);
  std::filesystem::create_directories(data + "/resources/universal/DiverCU");
  const std::string path = data + "/resources/universal/DiverCU/diver_redgear.qela";
  WriteBytes(path, damaged);
  const std::string failure = ShowDiverPuzzle(data);
  EXPECT_NE(failure.find(path + ": the sprite file is damaged: "), std::string::npos) << failure;
  EXPECT_NE(failure.find("\nFailed to load sprite 'diver_redgear'"), std::string::npos) << failure;
}

TEST_F(DamagedFileMessageTest, AnArchiveThatDoesNotOpenIsNamedWhenItsSpritesAreMissing) {
  const std::string data = CopyData();
  std::vector<uint8_t> archive = QelTest::ReadFileBytes(DiverArchive(data));
  QelTest::PutU32(archive, QelTest::EndRecordOffset(archive), 0x12345678u);
  WriteBytes(DiverArchive(data), archive);
  const std::string failure = ShowDiverPuzzle(data);
  EXPECT_NE(failure.find("no database holds the sprite file "), std::string::npos) << failure;
  EXPECT_NE(failure.find(DiverArchive(data) + " does not open: "), std::string::npos) << failure;
  EXPECT_NE(failure.find("\nFailed to load sprite '"), std::string::npos) << failure;
}

TEST_F(DamagedFileMessageTest, AMemberWithABrokenLocalHeaderIsNamedInItsArchive) {
  const std::string data = CopyData();
  std::vector<uint8_t> archive = QelTest::ReadFileBytes(DiverArchive(data));
  Qel::ZipDirectory directory;
  ASSERT_TRUE(directory.Read(*QelTest::MemoryStream(archive)));
  for (const Qel::ZipDirectory::Member& member : directory.GetMembers()) {
    QelTest::PutU32(archive, member.entry.localHeaderOffset, 0);
  }
  WriteBytes(DiverArchive(data), archive);
  const std::string failure = ShowDiverPuzzle(data);
  EXPECT_NE(failure.find(DiverArchive(data) + ", member "), std::string::npos) << failure;
  EXPECT_NE(failure.find(": its local header has a wrong signature\nFailed to load sprite '"), std::string::npos)
      << failure;
}

// A member whose bytes unpack but are no sprite file: the archive and the
// member, then what is wrong with the sprite file.
TEST_F(DamagedFileMessageTest, ADamagedSpriteFileInAnArchiveIsNamedAsItsMember) {
  const std::string data = CopyData();
  std::vector<uint8_t> archive = QelTest::ReadFileBytes(DiverArchive(data));
  Qel::ZipDirectory directory;
  ASSERT_TRUE(directory.Read(*QelTest::MemoryStream(archive)));
  const std::vector<Qel::ZipDirectory::Member>& members = directory.GetMembers();
  const auto found = std::find_if(members.begin(), members.end(),
                                  [](const Qel::ZipDirectory::Member& m) { return m.name == "diver_redgear.qela"; });
  ASSERT_NE(found, members.end());
  // The member becomes a stored one holding the first 20 bytes of a sprite file.
  std::vector<uint8_t> header = QelTest::ReadFileBytes(data + "/resources/universal/TestMiniGame/numbers.qela");
  header.resize(20);
  ASSERT_GE(found->entry.compressedSize, header.size());
  const size_t local = found->entry.localHeaderOffset;
  const size_t central = QelTest::CentralRecordOffset(archive, static_cast<size_t>(found - members.begin()));
  const auto size = static_cast<uint32_t>(header.size());
  QelTest::PutU16(archive, local + 8, 0);
  QelTest::PutU32(archive, local + 18, size);
  QelTest::PutU32(archive, local + 22, size);
  QelTest::PutU16(archive, central + 10, 0);
  QelTest::PutU32(archive, central + 20, size);
  QelTest::PutU32(archive, central + 24, size);
  const size_t at = local + Qel::ZipDirectory::kLocalHeaderSize + QelTest::GetU16(archive, local + 26) +
                    QelTest::GetU16(archive, local + 28);
  std::copy(header.begin(), header.end(), archive.begin() + static_cast<std::ptrdiff_t>(at));
  WriteBytes(DiverArchive(data), archive);
  const std::string failure = ShowDiverPuzzle(data);
  EXPECT_NE(failure.find(DiverArchive(data) + ", member diver_redgear.qela: the sprite file is damaged: "),
            std::string::npos)
      << failure;
  EXPECT_NE(failure.find("\nFailed to load sprite 'diver_redgear'"), std::string::npos) << failure;
}

// A damaged object file names a sprite no database holds: the room (once) and
// the object file come first, then where the room's database lies.
TEST_F(DamagedFileMessageTest, ASpriteNamedByADamagedObjectFileNamesTheObjectFile) {
  const std::string data = CopyData();
  const std::string objects = data + "/resources/eng_usa/DiverCU/DiverCUObjs.txt";
  std::vector<uint8_t> bytes = QelTest::ReadFileBytes(objects);
  const std::string ghost = "\r\n[ambient ghost Nowhere]\r\n";
  bytes.insert(bytes.end(), ghost.begin(), ghost.end());
  WriteBytes(objects, bytes);
  EXPECT_EQ(ShowDiverPuzzle(data),
            "Room DiverCU: DiverCUObjs: no database holds the sprite file Nowhere.qela; its "
            "database DiverCU is the archive '" +
                DiverArchive(data) + "' and the folder '" + data +
                "/resources/eng_usa/DiverCU'\nFailed to load sprite 'Nowhere'\n");
}

// Every room names itself one way in its errors: by its place, never by its
// class ("Room Filter", not "Room RoomFilter").
TEST_F(DamagedFileMessageTest, ARoomWithoutItsObjectsNamesItselfByItsPlace) {
  struct Case {
    const char* node;
    const char* objects;  // below resources/eng_usa
    const char* name;
  };
  const std::string data = CopyData();
  for (const Case& c :
       {Case{"filter", "Filter/RoomFilterObjs.txt", "Filter"},
        Case{"crabgame", "CrabGame/CrabGameObjs.txt", "CrabGame"}, Case{"angler", "Angler/AnglerObjs.txt", "Angler"}}) {
    const std::string objects = data + "/resources/eng_usa/" + c.objects;
    const std::vector<uint8_t> kept = QelTest::ReadFileBytes(objects);
    WriteBytes(objects, {';', '\r', '\n'});
    QelTest::GameDriver game;
    game.UseData(data);
    game.SetOption("graphics", "0");
    game.Start(c.node);
    game.RunFrames(2);
    // The object file read, then the game's own message.
    const std::string failure = game.GetFailure();
    EXPECT_EQ(failure.rfind(std::string("Room ") + c.name + ": the object file ", 0), 0u) << c.node << ": " << failure;
    EXPECT_NE(failure.find(std::filesystem::path(objects).filename().string() + " has no object '"), std::string::npos)
        << c.node << ": " << failure;
    EXPECT_NE(failure.find(std::string("\nRoom ") + c.name + " has no object '"), std::string::npos)
        << c.node << ": " << failure;
    WriteBytes(objects, kept);
  }
}

TEST(FatalErrorText, BytesThatAreNotPrintableShowAsHex) {
  const FatalError error("Room X has no object 'a\x01\xE9'");
  EXPECT_STREQ(error.what(), "Room X has no object 'a\\x01\\xE9'");
}

}  // namespace
