/*
 * Reads a line-based script into maps of segments, variables and routines, then runs the routines
 * as trees of statements. Init sets the path that Load reads; Parse fills the maps and checks the
 * names that statements use, and the segments are created and loaded only after that, so Run and
 * RunOne need no handling for missing names. Until loaded_ is set, CallRoutine and the variable
 * accessors return false. A failed parse or segment load empties the maps through Clear, so Load
 * can start afresh. All nested runs of one CallRoutine share statementsRun_ and cutShort_.
 */
#include "audio/music/AudioScript.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "audio/core/AudioContext.h"
#include "audio/core/MessageLog.h"
#include "audio/music/Segment.h"

namespace Audio {

namespace {

constexpr const char* kScriptError = "DMUS_E_SCRIPT_ERROR_IN_SCRIPT";
constexpr const char* kNotFound = "DMUS_E_NOT_FOUND";

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A name as the script keeps it: lower case, at most kMaxNameLength characters.
std::string Key(const std::string& name) { return Lower(name.substr(0, AudioScript::kMaxNameLength)); }

// Splits a line into words at blanks; "quoted text" is one word; ";" ends the line.
bool Words(const std::string& line, std::vector<std::string>& words, std::string& error) {
  // The line segment Theme "my song.mid" loop ; intro gives the four words segment, Theme, my
  // song.mid and loop.
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ';') break;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '"') {
      const size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unclosed quotation";
        return false;
      }
      // The search for the closing quote passes over blanks and semicolons, so both can be part of
      // a quoted word; two quotes in a row give an empty word that still counts.
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    size_t end = i;
    while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != ';') ++end;
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return true;
}

// True only when the whole word is a number that fits an int: 12 and +12 pass, while 12a, a lone +
// and 3000000000 fail.
bool ParseNumber(const std::string& word, int& value) {
  const char* begin = word.data();
  const char* end = begin + word.size();
  if (begin != end && *begin == '+') ++begin;
  auto [at, error] = std::from_chars(begin, end, value);
  return error == std::errc() && at == end && begin != end;
}

}  // namespace

ObjectPool<AudioScript>& AudioScript::Pool() {
  static ObjectPool<AudioScript> pool;
  return pool;
}

bool AudioScript::Create(AudioScriptPtr& holder) { return AudioContext::Instance().TakePooled(Pool(), holder); }

void AudioScript::Clear() {
  segments_.clear();  // releases the segments
  variables_.clear();
  routines_.clear();
}

bool AudioScript::Init(const AudioScriptDesc& desc) {
  path_ = desc.path;
  music_ = desc.music;
  initialized_ = true;
  return true;
}

// Numbers are tried first, so a word that reads as a number is not taken for a variable. A
// variable must have been declared on an earlier line.
bool AudioScript::ParseOperand(const std::string& word, Operand& operand, std::string& error) {
  operand = {};
  if (ParseNumber(word, operand.number)) return true;
  operand.variable = Key(word);
  if (!variables_.contains(operand.variable)) {
    error = "\"" + word + "\" is neither a number nor a variable";
    return false;
  }
  return true;
}

// Reads the statement that begins at words[first], which must exist. An if reads its guarded
// statement by calling this again four words further on: in if x > 3 if y = 0 play theme the calls
// start at words 0, 4 and 8. Segments and variables must be declared above their use.
bool AudioScript::ParseStatement(const std::vector<std::string>& words, size_t first, Statement& statement,
                                 std::string& error) {
  const size_t count = words.size() - first;
  const std::string command = Lower(words[first]);
  auto expect = [&](size_t n) {
    if (count == n) return true;
    error = "\"" + command + "\" takes " + std::to_string(n - 1) + " word(s)";
    return false;
  };
  auto segment = [&](const std::string& name) {
    if (segments_.contains(Key(name))) return true;
    error = "no segment \"" + name + "\"";
    return false;
  };
  auto variable = [&](const std::string& name) {
    if (variables_.contains(Key(name))) return true;
    error = "no variable \"" + name + "\"";
    return false;
  };
  if (command == "play" || command == "queue" || command == "stop") {
    statement.op = command == "play" ? Op::kPlay : (command == "queue" ? Op::kQueue : Op::kStop);
    if (!expect(2) || !segment(words[first + 1])) return false;
    statement.name = Key(words[first + 1]);
    return true;
  }
  if (command == "stopall") {
    statement.op = Op::kStopAll;
    return expect(1);
  }
  if (command == "set" || command == "add") {
    statement.op = command == "set" ? Op::kSet : Op::kAdd;
    if (!expect(3) || !variable(words[first + 1])) return false;
    statement.name = Key(words[first + 1]);
    return ParseOperand(words[first + 2], statement.operand, error);
  }
  if (command == "call") {
    statement.op = Op::kCall;
    if (!expect(2)) return false;
    statement.name = Key(words[first + 1]);  // may be defined further down
    return true;
  }
  if (command == "if") {
    statement.op = Op::kIf;
    // Five words are the least, as in if x > 3 stopall. The blanks around the comparison matter,
    // since x>3 is a single word.
    if (count < 5) {
      error = "\"if\" takes a variable, a comparison, a value and a statement";
      return false;
    }
    if (!variable(words[first + 1])) return false;
    statement.name = Key(words[first + 1]);
    static const std::pair<const char*, Compare> kCompares[] = {
        {"=", Compare::kEqual},   {"!=", Compare::kNotEqual},    {"<", Compare::kLess},
        {">", Compare::kGreater}, {"<=", Compare::kLessOrEqual}, {">=", Compare::kGreaterOrEqual}};
    bool known = false;
    for (const auto& [text, compare] : kCompares) {
      if (words[first + 2] == text) {
        statement.compare = compare;
        known = true;
      }
    }
    if (!known) {
      error = "unknown comparison \"" + words[first + 2] + "\"";
      return false;
    }
    if (!ParseOperand(words[first + 3], statement.operand, error)) return false;
    // For an if, then holds exactly one element, which Parse and RunOne rely on when they call
    // front(). Each level uses up four words, so the line length limit also bounds this recursion.
    statement.then.resize(1);
    return ParseStatement(words, first + 4, statement.then.front(), error);
  }
  error = "unknown statement \"" + words[first] + "\"";
  return false;
}

// Outside a routine this accepts declarations, inside one it accepts statements until end. On
// failure line holds the number of the line reached, or 0 when the error belongs to no single
// line, and the maps may be partly filled, so the caller has to clear them.
bool AudioScript::Parse(const std::string& text, int& line, std::string& error) {
  std::string routine;  // the routine being read; empty outside one
  size_t start = 0;
  line = 0;
  // The test is <= so that an empty text still makes one pass and succeeds as an empty script. For
  // the three characters a, newline, b, start goes 0, 2, 4 and the loop ends after two lines.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string current = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (!current.empty() && current.back() == '\r') current.pop_back();
    if (current.size() > kMaxLineLength) {
      error = "line longer than " + std::to_string(kMaxLineLength) + " characters";
      return false;
    }
    std::vector<std::string> words;
    if (!Words(current, words, error)) return false;
    if (words.empty()) continue;
    const std::string keyword = Lower(words[0]);
    if (!routine.empty()) {
      if (keyword == "end") {
        if (words.size() != 1) {
          error = "\"end\" takes nothing";
          return false;
        }
        routine.clear();
        continue;
      }
      Statement statement;
      if (!ParseStatement(words, 0, statement, error)) return false;
      routines_[routine].push_back(std::move(statement));
      continue;
    }
    if (keyword == "segment" && (words.size() == 3 || (words.size() == 4 && Lower(words[3]) == "loop"))) {
      SegmentEntry& entry = segments_[Key(words[1])];
      entry.file = words[2];
      entry.looping = words.size() == 4;
    } else if (keyword == "var" && (words.size() == 2 || (words.size() == 4 && words[2] == "="))) {
      int value = 0;
      if (words.size() == 4 && !ParseNumber(words[3], value)) {
        error = "\"" + words[3] + "\" is not a number";
        return false;
      }
      // Without a value the variable starts at 0; a repeated declaration replaces the earlier
      // value.
      variables_[Key(words[1])] = value;
    } else if (keyword == "routine" && words.size() == 2) {
      routine = Key(words[1]);
      if (routines_.contains(routine)) {
        error = "routine \"" + words[1] + "\" defined twice";
        return false;
      }
      // Makes the entry even if no statement follows, so that an empty routine can be called and a
      // second definition is noticed.
      routines_[routine];
    } else {
      error = "expected \"segment name file [loop]\", \"var name [= number]\" or \"routine name\"";
      return false;
    }
  }
  if (!routine.empty()) {
    error = "routine \"" + routine + "\" has no \"end\"";
    return false;
  }
  // Every routine called must exist.
  for (const auto& [name, statements] : routines_) {
    for (const Statement& statement : statements) {
      // An if can guard another if, so the chain is followed down to the statement that is not an
      // if.
      const Statement* inner = &statement;
      while (inner->op == Op::kIf) inner = &inner->then.front();
      if (inner->op == Op::kCall && !routines_.contains(inner->name)) {
        error = "routine \"" + name + "\" calls the unknown routine \"" + inner->name + "\"";
        line = 0;
        return false;
      }
    }
  }
  return true;
}

bool AudioScript::Load() {
  // A second Load changes nothing, so variables keep the values they have; it takes Unload and
  // Load to bring back those in the file.
  if (loaded_) return true;
  AudioStreamPtr stream;
  if (!AudioContext::Instance().CreateStream(stream) || !stream) return false;
  if (ComFailed(stream->Open(path_))) return LogError("Failed to open segment file %s.", path_.c_str());
  AudioStreamStat stat;
  stream->Stat(&stat, IAudioStream::kStatNoName);
  if (stat.size > kMaxFileBytes) {
    Log("Audio script %s: larger than %u bytes", path_.c_str(), static_cast<unsigned>(kMaxFileBytes));
    return LogError("Could not load audio script %s. Error = %s.", path_.c_str(), kScriptError);
  }
  std::string text(static_cast<size_t>(stat.size), '\0');
  uint32_t got = 0;
  if (!text.empty() && ComFailed(stream->Read(text.data(), static_cast<uint32_t>(text.size()), &got))) got = 0;
  // Keeps only the bytes the stream delivered, so that none of the zero fill reaches Parse.
  text.resize(got);
  stream.reset();

  int line = 0;
  std::string error;
  if (!Parse(text, line, error)) {
    Clear();
    if (line > 0) {
      Log("Audio script %s, line %d: %s", path_.c_str(), line, error.c_str());
    } else {
      Log("Audio script %s: %s", path_.c_str(), error.c_str());
    }
    return LogError("Could not load audio script %s. Error = %s.", path_.c_str(), kScriptError);
  }
  // The segments, named relative to the script's folder.
  const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
  for (auto& [name, entry] : segments_) {
    SegmentDesc desc;
    const std::filesystem::path file(entry.file);
    // A script at music/level.txt naming theme.mid loads music/theme.mid; an absolute name, or a
    // script path without a folder, leaves the name as written.
    desc.path = file.is_absolute() || folder.empty() ? entry.file : (folder / file).string();
    desc.looping = entry.looping;
    desc.music = music_;
    if (!Segment::Create(entry.segment) || !entry.segment->Init(desc) || !entry.segment->Load()) {
      // Logged before Clear, because name refers to a key in the map that Clear empties. The
      // return must follow at once, as the loop cannot go on over the emptied map.
      Log("Audio script %s: segment \"%s\" (%s) could not be loaded", path_.c_str(), name.c_str(), desc.path.c_str());
      Clear();
      return LogError("Could not initialize audio script %s.  Error = %s", path_.c_str(), kNotFound);
    }
  }
  loaded_ = true;
  return true;
}

bool AudioScript::Unload() {
  Clear();
  loaded_ = false;
  return true;
}

void AudioScript::Release() {
  Unload();
  initialized_ = false;
  path_.clear();
  music_ = true;
  Pool().Return(this);
}

bool AudioScript::SetVariableNumber(const std::string& name, int value) {
  if (!loaded_) return false;
  auto it = variables_.find(Key(name));
  if (it == variables_.end()) return false;
  it->second = value;
  return true;
}

bool AudioScript::GetVariableNumber(const std::string& name, int& value) {
  if (!loaded_) return false;
  auto it = variables_.find(Key(name));
  if (it == variables_.end()) return false;
  value = it->second;
  return true;
}

bool AudioScript::CallRoutine(const std::string& name) {
  if (!loaded_) return false;
  auto it = routines_.find(Key(name));
  if (it == routines_.end()) return false;
  statementsRun_ = 0;
  cutShort_ = false;
  return Run(it->second, 0);
}

int AudioScript::ValueOf(const Operand& operand) const {
  if (operand.variable.empty()) return operand.number;
  auto it = variables_.find(operand.variable);
  return it == variables_.end() ? 0 : it->second;
}

// Goes on after a failed statement and reports the failure at the end; only a cut-short call stops
// early. CallRoutine starts at depth 0, so with a limit of 16 the sixteenth nested call is
// refused.
bool AudioScript::Run(const std::vector<Statement>& statements, int depth) {
  // A call too deep or too long ends the whole CallRoutine: the callers'
  // further statements would only run into the same limit again, many times over.
  if (depth >= kMaxCallDepth) {
    cutShort_ = true;
    return LogError("Audio script %s: calls nested too deeply", path_.c_str());
  }
  bool ok = true;
  for (const Statement& statement : statements) {
    if (cutShort_) return false;
    // The limit of 65536 is for the whole CallRoutine, nested routines included. A statement
    // guarded by an if is not counted apart from its if.
    if (++statementsRun_ > kMaxStatementsPerCall) {
      cutShort_ = true;
      return LogError("Audio script %s: more than %d statements in one call", path_.c_str(), kMaxStatementsPerCall);
    }
    // RunOne stands first so that && cannot skip it after a failure.
    ok = RunOne(statement, depth) && ok;
  }
  return ok && !cutShort_;
}

// The lookups with at() rely on Parse having accepted only known names, and on nothing being
// removed from the maps while the script stays loaded.
bool AudioScript::RunOne(const Statement& statement, int depth) {
  switch (statement.op) {
    case Op::kPlay:
    case Op::kQueue:
      // A music segment that finds another one playing waits for its almost-end.
      return segments_.at(statement.name).segment->Play();
    case Op::kStop:
      return segments_.at(statement.name).segment->Stop();
    case Op::kStopAll: {
      bool ok = true;
      // Stop comes first in the expression, so each segment is stopped even after one has failed.
      for (auto& [name, entry] : segments_) ok = entry.segment->Stop() && ok;
      return ok;
    }
    case Op::kSet:
      variables_[statement.name] = ValueOf(statement.operand);
      return true;
    case Op::kAdd: {
      // Sums wrap around like the 32-bit numbers they are instead of overflowing.
      int& variable = variables_[statement.name];
      // 2147483647 plus 1 gives -2147483648. With add x x the old value is read twice before the
      // store, which doubles x.
      variable = static_cast<int>(static_cast<uint32_t>(variable) + static_cast<uint32_t>(ValueOf(statement.operand)));
      return true;
    }
    case Op::kCall:
      return Run(routines_.at(statement.name), depth + 1);
    case Op::kIf: {
      const int left = variables_.at(statement.name);
      const int right = ValueOf(statement.operand);
      bool holds = false;
      switch (statement.compare) {
        case Compare::kEqual:
          holds = left == right;
          break;
        case Compare::kNotEqual:
          holds = left != right;
          break;
        case Compare::kLess:
          holds = left < right;
          break;
        case Compare::kGreater:
          holds = left > right;
          break;
        case Compare::kLessOrEqual:
          holds = left <= right;
          break;
        case Compare::kGreaterOrEqual:
          holds = left >= right;
          break;
      }
      return !holds || RunOne(statement.then.front(), depth);
    }
  }
  return false;
}

}  // namespace Audio
