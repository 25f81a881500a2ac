/*
 * Fills a DataSet with the content of the whole game by running each table in turn, then adds the
 * files for the top of the run folder. Nothing is written to disk here; the caller does that with
 * DataSet::Write.
 */
#include "tools/datagen/DataTables.h"

#include <string>

#include "tools/datagen/ConfigDialogTexts.h"

namespace {

// Puts the little-endian byte order mark first and widens each char with a zero high byte, so "T"
// becomes 54 00. This holds for ASCII text only; a UTF-8 sequence would come out as several
// separate characters.
std::vector<uint8_t> Utf16File(const std::string& text) {
  std::vector<uint8_t> bytes = {0xFF, 0xFE};
  for (char c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(0);
  }
  return bytes;
}

}  // namespace

// The order fixes that of GetSprites, and when two tables add the same key to a database, the
// later one is refused.
void AddAllTables(DataSet& data) {
  AddGlobalTable(data);
  AddTestNodeTable(data);
  AddRoomServicesTable(data);
  AddTestRoomTable(data);
  AddTitleScreenTable(data);
  AddSignInTable(data);
  AddReplayScreenTable(data);
  AddTestMiniGameTable(data);
  AddHudTable(data);
  AddLusa1Table(data);
  AddLusa2Table(data);
  AddMoonfishTable(data);
  AddTutorialTable(data);
  AddObjectivesTable(data);
  AddToothclubTable(data);
  AddBuddyTable(data);
  AddSubSharedArtTable(data);
  AddSubChase1Table(data);
  AddSubChase2Table(data);
  AddSubChase3Table(data);
  AddSubChaseHallTable(data);
  AddSubChaseTorpedoTable(data);
  AddSub1Table(data);
  AddSub2Table(data);
  AddSub3Table(data);
  AddSubHall1Table(data);
  AddSubHall2Table(data);
  AddSubHall3Table(data);
  AddSubTorpedoTable(data);
  AddAbyssPeekTable(data);
  AddAbyssTable(data);
  AddAnglerTable(data);
  AddVolcanoTable(data);
  AddEnterFilterTable(data);
  AddFilterTable(data);
  AddChestCUTable(data);
  AddJellyfishTable(data);
  AddJellyfishGameTable(data);
  AddTurtlesTable(data);
  AddRideCurrentTable(data);
  AddPreCrabsTable(data);
  AddCrabGameTable(data);
  AddPufkaTable(data);
  AddGlorpoTable(data);
  AddBubblesTable(data);
  AddBubbleCatchTable(data);
  AddScuvellTable(data);
  AddDiverCUTable(data);
  AddZaeTable(data);
  AddOstraTable(data);
  AddScoopTable(data);
  AddTikiSequenceTable(data);
  AddTurnfishTable(data);
  AddFinale1Table(data);
  AddCreditsTable(data);

  const std::string ini =
      "[Config]\r\n"
      "graphics= 2\r\n"
      "streammusic= 0\r\n"
      "windowed = 1\r\n"
      "ccon = 1\r\n"
      "hdpath = resources\r\n"
      "language = eng_usa\r\n";
  // Added under the shared constant because Write compares against it when an existing options
  // file is to be kept.
  data.AddRootFile(DataSet::kOptionsFile, std::vector<uint8_t>(ini.begin(), ini.end()));
  data.AddRootFile("TuliStr.txt", Utf16File("; window title\r\nTuli Quest\r\n"));
  data.AddRootFile("TuliConfig.ini", ConfigDialogTextFile());
}
