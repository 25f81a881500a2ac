// "replay.sav": the unlocked games, the seen movies and the bubble-catch high
// score, 25 bytes beside the save games.
#include <gtest/gtest.h>

#include <filesystem>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/story/ReplayProgress.h"
#include "tests/support/LogCapture.h"

namespace {

// Checks how the replay progress travels between memory and "replay.sav" in a temporary folder.
// The progress is a shared object that reads the file when it is first asked for after a reset, so
// a test that prepares the file must do so before its first GetReplayProgress call. A reset
// followed by a new call stands for the next run of the game. Resetting before and after each test
// keeps one test's progress out of the next.
class ReplayProgressTest : public testing::Test {
 protected:
  void SetUp() override { ResetReplayProgress(); }
  void TearDown() override { ResetReplayProgress(); }

  QelTest::TempFolder folder_{true};
};

TEST_F(ReplayProgressTest, AFreshInstallationHasNothingAndWritesNothing) {
  ReplayProgress& progress = GetReplayProgress();
  for (int game = 0; game < ReplayProgress::kGameCount; ++game) EXPECT_FALSE(progress.IsGameUnlocked(game));
  for (int movie = 0; movie < ReplayProgress::kMovieCount; ++movie) EXPECT_FALSE(progress.IsMovieSeen(movie));
  EXPECT_EQ(progress.GetBubbleCatchHighScore(), 0);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "replay.sav"));
}

TEST_F(ReplayProgressTest, EverySetterWritesTheWholeFile) {
  ReplayProgress& progress = GetReplayProgress();
  progress.UnlockGame(ReplayProgress::kTikiPattern);
  const std::string path = folder_ / "replay.sav";
  EXPECT_EQ(QelTest::ReadFileBytes(path).size(), 25u);
  progress.MarkMovieSeen(13);
  progress.SetBubbleCatchHighScore(0x01020304);

  const std::vector<uint8_t> bytes = QelTest::ReadFileBytes(path);
  // The layout is 7 bytes for the games, 14 for the movies and 4 for the score, 25 in all. Movie
  // 13 is therefore byte 7 + 13 = 20, and the score starts at 21 with its lowest byte first.
  std::vector<uint8_t> expected(25, 0);
  expected[2] = 1;       // unlocked[2]
  expected[7 + 13] = 1;  // movieSeen[13]
  expected[21] = 0x04;
  expected[22] = 0x03;
  expected[23] = 0x02;
  expected[24] = 0x01;
  EXPECT_EQ(bytes, expected);
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "replay.sav.tmp"));

  // The next run reads it back.
  ResetReplayProgress();
  EXPECT_TRUE(GetReplayProgress().IsGameUnlocked(ReplayProgress::kTikiPattern));
  EXPECT_TRUE(GetReplayProgress().IsMovieSeen(13));
  EXPECT_EQ(GetReplayProgress().GetBubbleCatchHighScore(), 0x01020304);
}

TEST_F(ReplayProgressTest, AShortFileGivesWhatItHolds) {
  // Nine bytes end with the flag of movie 1, at 7 + 1 = 8. Whatever lies beyond the end, the later
  // movies and the score, stays at zero.
  std::vector<uint8_t> bytes(9, 0);
  bytes[0] = 1;
  bytes[8] = 1;  // movieSeen[1]
  folder_.Write("replay.sav", bytes);
  ReplayProgress& progress = GetReplayProgress();
  EXPECT_TRUE(progress.IsGameUnlocked(0));
  EXPECT_TRUE(progress.IsMovieSeen(1));
  EXPECT_FALSE(progress.IsMovieSeen(2));
  EXPECT_EQ(progress.GetBubbleCatchHighScore(), 0);
}

TEST_F(ReplayProgressTest, IndicesOutsideTheTablesChangeNothing) {
  ReplayProgress& progress = GetReplayProgress();
  for (int index : {-1, 7, 14, 1 << 20}) {
    progress.UnlockGame(index);
    // Shifts the indices to the end of the longer movie table: 7, the first one past the games,
    // becomes 14, the first one past the movies. -1 is used as it is.
    progress.MarkMovieSeen(index < 7 ? index : index + 7);
  }
  // A setter that takes an index writes the file, so the missing file shows that each call was
  // dropped before saving.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "replay.sav"));
  EXPECT_STREQ(ReplayProgress::MovieName(0), "StartGame");
  EXPECT_STREQ(ReplayProgress::MovieName(7), "SaveLusaFromJelly");
  EXPECT_STREQ(ReplayProgress::MovieName(13), "Finale");
  EXPECT_STREQ(ReplayProgress::MovieName(14), "");
}

TEST_F(ReplayProgressTest, AFileThatCannotBeWrittenIsReportedAndTheGameGoesOn) {
  // A folder of the same name stands where the file should go, which makes the write fail.
  folder_.MakeFolder("replay.sav");
  QelTest::LogCapture log;
  ReplayProgress& progress = GetReplayProgress();
  progress.MarkMovieSeen(3);
  // The mark stays in memory for this run even though it could not be saved.
  EXPECT_TRUE(progress.IsMovieSeen(3));
  EXPECT_FALSE(progress.Save());
  EXPECT_TRUE(log.Contains("Unable to save replay data"));
  EXPECT_TRUE(std::filesystem::is_directory(folder_.Path() / "replay.sav"));
  // A failed save leaves no temporary file behind either.
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "replay.sav.tmp"));
}

}  // namespace
