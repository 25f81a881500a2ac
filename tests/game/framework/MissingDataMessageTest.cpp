// A fatal error caused by data that lacks what the game needs (a language no
// database holds, an object an object file names otherwise, a member an
// archive's directory lost, a sprite file with too few sequences) names what
// was read or looked in and what is missing, on a line before the game's own
// message.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "tests/support/ArchiveBytes.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

class MissingDataMessageTest : public testing::Test {
 protected:
  // A copy of the generated data set to take things from.
  std::string CopyData() {
    const std::filesystem::path copy = folder_.Path() / "data";
    std::filesystem::copy(QelTest::GameDriver::PrivateDataFolder(), copy, std::filesystem::copy_options::recursive);
    return copy.string();
  }
  // The node shown on the data; the game's failure ("" when it runs).
  std::string ShowNode(const std::string& data, const std::string& node, const std::string& language = "") {
    QelTest::GameDriver game;
    game.UseData(data);
    game.SetOption("graphics", "0");
    if (!language.empty()) game.SetOption("language", language);
    game.Start(node);
    game.RunFrames(2);
    return game.GetFailure();
  }

  QelTest::TempFolder folder_;
};

// Each fact of the failure, in the order the text must hold them.
void ExpectInOrder(const std::string& failure, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = failure.find(part, at);
    ASSERT_NE(found, std::string::npos) << "'" << part << "' missing in: " << failure;
    at = found + part.size();
  }
}

// A language whose folder holds no database: the rooms find none of their
// object files. What is missing, and where the game looked, come first.
TEST_F(MissingDataMessageTest, ALanguageNoDatabaseHoldsIsNamedWithTheFoldersLookedIn) {
  struct Case {
    const char* node;
    const char* room;
    const char* objects;
    const char* object;
  };
  const std::string data = CopyData();
  for (const Case& c : {Case{"turnfish", "Turnfish", "TurnfishObjs.txt", "exitbut"},
                        Case{"lusa1", "Lusa1", "Lusa1Objs.txt", "belvanNear"}}) {
    const std::string failure = ShowNode(data, c.node, "fra_fra");
    ExpectInOrder(failure, {std::string("Room ") + c.room + ": no database holds the object file " + c.objects,
                            "no database is in the language folder 'fra_fra' (the option language in Tuli.ini): "
                            "looked in '" +
                                data + "/resources/fra_fra', and no disc holds '",
                            std::string("\nRoom ") + c.room + " has no object '" + c.object + "'"});
  }
}

// The object file was read, but names the object otherwise.
TEST_F(MissingDataMessageTest, AnObjectTheObjectFileNamesOtherwiseNamesTheObjectFileRead) {
  const std::string data = CopyData();
  const std::string objects = data + "/resources/eng_usa/ridecurrent/RideCurrentObjs.txt";
  std::string text = QelTest::ReadFileText(objects);
  const size_t at = text.find("[gamebutton exitbut ");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 20, "[gamebutton exitbutton ");
  WriteText(objects, text);
  EXPECT_EQ(ShowNode(data, "ridecurrent"), "Room RideCurrent: the object file " + objects +
                                               " has no object 'exitbut'\nRoom RideCurrent has no object 'exitbut'");
}

// A data file no database holds: the room says so before the key it lacks.
TEST_F(MissingDataMessageTest, ADataFileNoDatabaseHoldsIsNamedBeforeTheKeyItLacks) {
  const std::string data = CopyData();
  std::filesystem::remove(data + "/resources/eng_usa/ridecurrent/RideCurrentData.txt");
  const std::string failure = ShowNode(data, "ridecurrent");
  ExpectInOrder(failure, {"Room RideCurrent: no database holds the data file RideCurrentData.txt; its database "
                          "ridecurrent is the archive '" +
                              data + "/resources/universal/ridecurrent.qel' and the folder '" + data +
                              "/resources/eng_usa/ridecurrent'",
                          "\nRoom RideCurrent: RideCurrentData has no key '"});
}

// The archive opens, but its directory no longer lists a sprite file the room
// makes an object of: the room and the archive whose directory was read.
TEST_F(MissingDataMessageTest, AMemberTheArchivesDirectoryLostNamesTheRoomAndTheArchive) {
  const std::string data = CopyData();
  const std::string archivePath = data + "/resources/universal/Filter.qel";
  std::vector<uint8_t> archive = QelTest::ReadFileBytes(archivePath);
  Qel::ZipDirectory directory;
  ASSERT_TRUE(directory.Read(*QelTest::MemoryStream(archive)));
  const std::vector<Qel::ZipDirectory::Member>& members = directory.GetMembers();
  const auto found = std::find_if(members.begin(), members.end(), [](const Qel::ZipDirectory::Member& m) {
    return m.name == "filter_diamond_pebble.qela";
  });
  ASSERT_NE(found, members.end());
  // The directory's name becomes another: the member is listed no more.
  const size_t central = QelTest::CentralRecordOffset(archive, static_cast<size_t>(found - members.begin()));
  archive[central + Qel::ZipDirectory::kCentralRecordSize] = 'x';
  WriteBytes(archivePath, archive);
  const std::string failure = ShowNode(data, "filter");
  ExpectInOrder(failure, {"Room Filter: no database holds the sprite file filter_diamond_pebble.qela",
                          "its database Filter is the archive '" + archivePath + "'",
                          "\nFailed to load sprite 'filter_diamond_pebble'"});
}

// A sprite file with fewer sequences than the game shows of it.
TEST_F(MissingDataMessageTest, ASpriteWithTooFewSequencesNamesItsSpriteFile) {
  const std::string data = CopyData();
  // Loose files of a folder database come before the archive's members: a
  // one-picture sprite file stands in for the resting jellyfish.
  const std::string loose = data + "/resources/universal/JellyfishGame/jellynpc_purplejelly_med.qela";
  std::filesystem::create_directories(std::filesystem::path(loose).parent_path());
  std::filesystem::copy_file(data + "/resources/universal/TestMiniGame/TestMiniGameBack.qela", loose);
  const std::string failure = ShowNode(data, "jellyfishgame");
  ExpectInOrder(failure,
                {loose + ": the sprite file has 1 sequence", "\nRoom JellyfishGame: the sprite of 'Jellyfish"});
}

}  // namespace
