/*
 * Holds the unlocked games, seen movies and best score in one lazily created record backed by a
 * file. GetReplayProgress creates and loads it on first use; the setters change memory and then
 * rewrite the whole file through Save. Save and Load must keep the same field order, since the
 * bytes are written without names.
 */
#include "game/framework/story/ReplayProgress.h"

#include <cstddef>
#include <memory>

#include "QelSDK/src/foundation/DebugLog.h"
#include "base/ByteReader.h"
#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"

namespace {

constexpr const char* kMovieNames[ReplayProgress::kMovieCount] = {
    "StartGame",         "MeetGrint",   "EscapeGrint", "ReadMask",          "Initiation", "EscapePlan", "Trench",
    "SaveLusaFromJelly", "ExitCurrent", "ClogFilter",  "BagTuliEnterMirta", "EscapeNet",  "SpitSink",   "Finale",
};

bool InRange(int index, int count) { return index >= 0 && index < count; }

// Null until GetReplayProgress fills it, and again after ResetReplayProgress.
std::unique_ptr<ReplayProgress>& Slot() {
  static std::unique_ptr<ReplayProgress> progress;
  return progress;
}

}  // namespace

const char* ReplayProgress::MovieName(int index) { return InRange(index, kMovieCount) ? kMovieNames[index] : ""; }

void ReplayProgress::UnlockGame(int index) {
  if (!InRange(index, kGameCount)) return;
  unlocked[static_cast<size_t>(index)] = 1;
  Save();
}

void ReplayProgress::MarkMovieSeen(int index) {
  if (!InRange(index, kMovieCount)) return;
  movieSeen[static_cast<size_t>(index)] = 1;
  Save();
}

void ReplayProgress::SetBubbleCatchHighScore(int score) {
  bubbleCatchHighScore = score;
  Save();
}

bool ReplayProgress::IsGameUnlocked(int index) const {
  return InRange(index, kGameCount) && unlocked[static_cast<size_t>(index)] != 0;
}

bool ReplayProgress::IsMovieSeen(int index) const {
  return InRange(index, kMovieCount) && movieSeen[static_cast<size_t>(index)] != 0;
}

bool ReplayProgress::Save() const {
  SaveFileWriter writer;
  for (uint8_t flag : unlocked) writer.WriteByte(flag);
  for (uint8_t flag : movieSeen) writer.WriteByte(flag);
  writer.WriteInt(bubbleCatchHighScore);
  if (writer.Commit(kFileName)) return true;
  Qel::DebugLog("Unable to save replay data\n");
  return false;
}

void ReplayProgress::Load() {
  const auto bytes = SaveFileReader::ReadFile(kFileName, kFileSize);
  // Without file contents the fields stay as they are; the zeros come from the fresh record, not
  // from here.
  if (!bytes) return;
  // What a short file holds is taken; the rest keeps its zeros.
  Qel::ByteReader reader(*bytes);
  for (uint8_t& flag : unlocked) {
    if (reader.Has(1)) flag = reader.U8();
  }
  for (uint8_t& flag : movieSeen) {
    if (reader.Has(1)) flag = reader.U8();
  }
  // The score needs all 4 bytes: with 23 bytes read, the 21 flags are taken, 2 bytes remain and
  // the score keeps its value.
  if (reader.Has(4)) bubbleCatchHighScore = reader.I32();
}

ReplayProgress& GetReplayProgress() {
  auto& progress = Slot();
  if (!progress) {
    progress = std::make_unique<ReplayProgress>();
    progress->Load();
  }
  return *progress;
}

// Destroys the object, so a reference taken from GetReplayProgress before this call must not be
// used afterwards.
void ResetReplayProgress() { Slot().reset(); }
