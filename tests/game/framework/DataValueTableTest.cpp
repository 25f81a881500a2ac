// Extreme values in every number of every text data file a node reads (room
// data and tuning, the angler's maps, character placements, conversations):
// the node plays on, or the game ends with an "Error" naming the room, the file
// and the key; never anything the sanitizers report (which ends the process).
//
// The files and their keys come from the generated data set: each node is
// started once on the data as generated and tells which data files it read
// (object files aside; the list is kept beside the data set for the other
// shards). Then each number of the first line of each key becomes 0, -1 and
// the int limits in turn, all its numbers 1e30 and a word, and the line loses
// its last words, one case at a time. A key of the same shape (name and number
// of words) met again in a later file, read by the same reader, gets the
// largest int in all its numbers at once. A case lays the changed file over
// the data set (a folder database under the hard-disk root, which is searched
// before the data set, mounted as the CD root) and shows the node for a few
// frames and a click; the game runs on from case to case until one ends it.
// The cases are dealt out to shards that CTest runs side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "tests/support/GeneratedFile.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kTableShards = 8;

// What replaces each number of a line in turn; 1e30 (read as 1 by the int
// readers) and a word (read as 0) replace all numbers of a line at once.
constexpr const char* kExtremes[] = {"0", "-1", "2147483647", "-2147483648"};
constexpr const char* kAllAtOnce[] = {"1e30", "many"};

struct ValueToken {
  size_t begin;
  size_t end;
  bool number;
};

// The first line of one key, as the text data loader splits it.
struct FirstKeyLine {
  std::string key;
  size_t valueBegin = 0;
  std::vector<ValueToken> tokens;
};

struct ExtremeCase {
  std::string what;
  std::string key;
  std::string text;
};

bool IsBlankByte(char c) { return c == ' ' || c == '\t'; }
bool IsTokenSeparator(char c) { return IsBlankByte(c) || c == ',' || c == '(' || c == ')'; }
bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

bool LooksLikeNumberToken(std::string_view token) {
  size_t i = token[0] == '-' || token[0] == '+' ? 1 : 0;
  if (i < token.size() && token[i] == '.') ++i;
  return i < token.size() && IsDigitByte(token[i]);
}

std::vector<FirstKeyLine> FirstLineOfEachKey(const std::string& text) {
  std::vector<FirstKeyLine> lines;
  std::set<std::string> seen;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find_first_of(std::string_view("\r\n\0", 3), begin);
    if (end == std::string::npos) end = text.size();
    const size_t comment = text.find(';', begin);
    const size_t stop = comment < end ? comment : end;
    const size_t equals = text.find('=', begin);
    if (equals < stop) {
      size_t keyBegin = begin;
      while (keyBegin < equals && IsBlankByte(text[keyBegin])) ++keyBegin;
      size_t keyEnd = keyBegin;
      while (keyEnd < equals && !IsBlankByte(text[keyEnd])) ++keyEnd;
      FirstKeyLine line;
      line.key = Qel::ToLowerAscii(std::string_view(text).substr(keyBegin, keyEnd - keyBegin));
      line.valueBegin = equals + 1;
      for (size_t at = equals + 1; at < stop;) {
        if (IsTokenSeparator(text[at])) {
          ++at;
          continue;
        }
        const size_t tokenBegin = at;
        while (at < stop && !IsTokenSeparator(text[at])) ++at;
        line.tokens.push_back(
            {tokenBegin, at, LooksLikeNumberToken(std::string_view(text).substr(tokenBegin, at - tokenBegin))});
      }
      if (!line.key.empty() && !line.tokens.empty() && seen.insert(line.key).second) lines.push_back(line);
    }
    begin = end + 1;
  }
  return lines;
}

// The cases of one file; `shapes` holds the keys (with their word counts)
// already tried in full.
std::vector<ExtremeCase> ExtremeCasesOf(const std::string& text, std::set<std::string>& shapes) {
  std::vector<ExtremeCase> cases;
  const auto allNumbers = [&text](const FirstKeyLine& line, const char* value) {
    std::string changed = text;
    for (auto token = line.tokens.rbegin(); token != line.tokens.rend(); ++token) {
      if (token->number) changed.replace(token->begin, token->end - token->begin, value);
    }
    return ExtremeCase{"'" + line.key + "' all numbers " + value, line.key, changed};
  };
  for (const FirstKeyLine& line : FirstLineOfEachKey(text)) {
    const bool hasNumber =
        std::any_of(line.tokens.begin(), line.tokens.end(), [](const ValueToken& token) { return token.number; });
    if (!shapes.insert(line.key + "/" + std::to_string(line.tokens.size())).second) {
      if (hasNumber) cases.push_back(allNumbers(line, "2147483647"));
      continue;
    }
    for (size_t t = 0; t < line.tokens.size(); ++t) {
      const ValueToken& token = line.tokens[t];
      if (!token.number) continue;
      for (const char* extreme : kExtremes) {
        std::string changed = text;
        changed.replace(token.begin, token.end - token.begin, extreme);
        cases.push_back({"'" + line.key + "' word " + std::to_string(t + 1) + " = " + extreme, line.key, changed});
      }
    }
    if (hasNumber) {
      for (const char* value : kAllAtOnce) cases.push_back(allNumbers(line, value));
    }
    // Missing words: the line keeps its first word, half of its words, or all
    // but the last.
    const size_t count = line.tokens.size();
    for (const size_t keep : std::set<size_t>{1, count / 2, count - 1}) {
      if (keep < 1 || keep >= count) continue;
      std::string changed = text;
      const size_t cut = line.tokens[keep - 1].end;
      changed.erase(cut, line.tokens.back().end - cut);
      cases.push_back({"'" + line.key + "' with " + std::to_string(keep) + " words", line.key, changed});
    }
  }
  return cases;
}

bool IsObjectFileName(const std::string& name) {
  const std::string lower = Qel::ToLowerAscii(name);
  return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, "objs") == 0;
}

struct DataFileReader {
  std::string node;
  std::string file;  // as the node names it
};

struct TableCase {
  std::string node;
  std::string file;
  ExtremeCase change;
};

class DataValueTableTest : public testing::TestWithParam<int> {
 protected:
  void StartOn(const std::string& node) {
    game_ = std::make_unique<QelTest::GameDriver>();
    game_->UseData(data_);
    game_->SetOption("graphics", "0");
    // The overlay first, the data set behind it.
    game_->SetOption("hdpath", overlay_.Path().string());
    game_->SetOption("cdpath", data_ + "/resources");
    game_->Start(node);
  }

  // The first node (in the node table's order) that reads each data file:
  // one game shows each node in turn.
  std::vector<DataFileReader> FindReaders() {
    std::vector<DataFileReader> readers;
    std::set<std::string> seen;
    const NodeName* names = GetNodeNames();
    for (size_t n = 0; n < kNodeNameCount; ++n) {
      if (game_ && game_->IsRunning()) {
        GetNodeManager().RequestNode(names[n].id);
      } else {
        StartOn(names[n].name);
      }
      game_->RunFrames(1);
      EXPECT_FALSE(game_->Failed()) << names[n].name << ": " << game_->GetFailure();
      const GameNode* shown = GetNodeManager().GetNode();
      if (!shown || GetNodeManager().GetCurrentId() != names[n].id) {
        ADD_FAILURE() << names[n].name << " is not shown";
        continue;
      }
      for (const std::string& file : shown->GetDataFiles()) {
        if (!IsObjectFileName(file) && seen.insert(Qel::ToLowerAscii(file)).second) {
          readers.push_back({names[n].name, file});
        }
      }
    }
    game_.reset();
    return readers;
  }

  // FindReaders, once for the data set: kept beside it for the other shards,
  // which wait while one of them finds them.
  std::vector<DataFileReader> Readers() {
    namespace fs = std::filesystem;
    const fs::path kept = data_ + ".readers";
    const fs::path finding = data_ + ".readers-finding";
    std::error_code error;
    const auto stale = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    if (fs::exists(finding, error) && fs::last_write_time(finding, error) < stale) fs::remove(finding, error);
    const bool mine = !fs::exists(kept, error) && fs::create_directory(finding, error);
    for (int wait = 0; !mine && !fs::exists(kept, error) && fs::exists(finding, error) && wait < 1200; ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    std::vector<DataFileReader> readers;
    if (fs::exists(kept, error)) {
      std::istringstream lines(QelTest::ReadFileText(kept.string()));
      for (std::string node, file; lines >> node >> file;) readers.push_back({node, file});
      if (mine) fs::remove(finding, error);
      return readers;
    }
    readers = FindReaders();
    std::ostringstream text;
    for (const DataFileReader& reader : readers) text << reader.node << " " << reader.file << "\n";
    const fs::path scratch = kept.string() + ".tmp" + std::to_string(GetParam());
    {
      std::ofstream out(scratch, std::ios::binary);
      out << text.str();
    }
    fs::rename(scratch, kept, error);
    if (error) fs::remove(scratch, error);
    if (mine) fs::remove(finding, error);
    return readers;
  }

  std::string data_ = QelTest::GameDriver::PrivateDataFolder();
  // The hard-disk root: the changed file, in a folder database of its own.
  QelTest::TempFolder overlay_;
  std::unique_ptr<QelTest::GameDriver> game_;
};

TEST_P(DataValueTableTest, ExtremeNumbersPlayOrEndWithAnErrorNamingRoomFileAndKey) {
  std::map<std::string, QelTest::GeneratedFile> byName;
  for (QelTest::GeneratedFile& file : QelTest::ListGeneratedFiles(data_, "txt")) {
    byName.emplace(Qel::ToLowerAscii(file.Stem()), std::move(file));
  }
  ASSERT_FALSE(byName.empty());
  overlay_.MakeFolder("universal");

  // Every case of every file, in one order for all shards.
  std::vector<TableCase> cases;
  std::set<std::string> shapes;
  for (const DataFileReader& reader : Readers()) {
    const auto found = byName.find(Qel::ToLowerAscii(reader.file));
    if (found == byName.end()) continue;
    const std::string text(found->second.bytes.begin(), found->second.bytes.end());
    for (ExtremeCase& change : ExtremeCasesOf(text, shapes)) cases.push_back({reader.node, reader.file, change});
  }
  ASSERT_GT(cases.size(), 100u);

  for (size_t i = static_cast<size_t>(GetParam()); i < cases.size(); i += kTableShards) {
    const TableCase& c = cases[i];
    SCOPED_TRACE(c.node + ", " + c.file + ": " + c.change.what);
    const QelTest::GeneratedFile& source = byName.at(Qel::ToLowerAscii(c.file));
    // The node in play leaves first, so that the file's database is mounted
    // anew (and its changed file found) when the node comes again.
    if (game_ && game_->IsRunning()) {
      GetNodeManager().RequestNode(Node::kTest);
      game_->RunFrames(1);
      Qel::DatabaseManager* databases = Qel::GetDatabaseManager();
      if (!game_->IsRunning() || databases->GetUseCount("universal", source.database) > 0 ||
          databases->GetUseCount(source.folder, source.database) > 0) {
        game_.reset();
      }
    }
    std::filesystem::remove_all(overlay_.Path() / "universal");
    overlay_.Write("universal/" + source.database + "/" + source.name, c.change.text);
    if (game_ && game_->IsRunning()) {
      GetNodeManager().RequestNode(NodeStringToID(c.node.c_str()));
    } else {
      StartOn(c.node);
    }
    game_->RunFrames(1);
    game_->Click(400, 300);
    if (game_->Failed()) {
      const std::string& failure = game_->GetFailure();
      EXPECT_NE(failure.find(c.file + " key '" + c.change.key + "'"), std::string::npos) << failure;
      EXPECT_TRUE(failure.rfind("Room ", 0) == 0 || failure.rfind("Node ", 0) == 0) << failure;
      game_.reset();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shard0, DataValueTableTest, testing::Values(0));
INSTANTIATE_TEST_SUITE_P(Shard1, DataValueTableTest, testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Shard2, DataValueTableTest, testing::Values(2));
INSTANTIATE_TEST_SUITE_P(Shard3, DataValueTableTest, testing::Values(3));
INSTANTIATE_TEST_SUITE_P(Shard4, DataValueTableTest, testing::Values(4));
INSTANTIATE_TEST_SUITE_P(Shard5, DataValueTableTest, testing::Values(5));
INSTANTIATE_TEST_SUITE_P(Shard6, DataValueTableTest, testing::Values(6));
INSTANTIATE_TEST_SUITE_P(Shard7, DataValueTableTest, testing::Values(7));

}  // namespace
