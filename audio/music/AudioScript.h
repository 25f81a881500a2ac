#pragma once
// The library's audio script, in a small text format of its own (described in
// the README): segments it owns, number variables, and routines of statements
// that play, queue and stop those segments, change variables, test them and
// call other routines.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/core/ObjectPool.h"
#include "audio/music/IAudioScript.h"
#include "audio/music/ISegment.h"

namespace Audio {

class AudioScript final : public IAudioScript {
 public:
  static constexpr size_t kMaxNameLength = 259;
  static constexpr size_t kMaxLineLength = 1023;
  static constexpr uint64_t kMaxFileBytes = 1u << 20;
  static constexpr int kMaxCallDepth = 16;
  // Statements one CallRoutine runs at most: routines that call each other
  // many times over end there instead of running on for ever.
  static constexpr int kMaxStatementsPerCall = 1 << 16;

  static ObjectPool<AudioScript>& Pool();
  // A script of the pool for `holder` (false before the library starts).
  static bool Create(AudioScriptPtr& holder);

  // IAudioBase
  void Release() override;
  bool IsInitialized() override { return initialized_; }
  bool Load() override;
  bool Unload() override;
  bool IsLoaded() override { return loaded_; }
  // IAudioScript
  bool Init(const AudioScriptDesc& desc) override;
  bool SetVariableNumber(const std::string& name, int value) override;
  bool GetVariableNumber(const std::string& name, int& value) override;
  bool CallRoutine(const std::string& name) override;

  int PoolIndex() const { return poolIndex_; }
  void SetPoolIndex(int index) { poolIndex_ = index; }

 private:
  enum class Op { kPlay, kQueue, kStop, kStopAll, kSet, kAdd, kCall, kIf };
  enum class Compare { kEqual, kNotEqual, kLess, kGreater, kLessOrEqual, kGreaterOrEqual };
  // A number, or the value of a variable.
  struct Operand {
    std::string variable;  // empty: the number
    int number = 0;
  };
  struct Statement {
    Op op = Op::kPlay;
    std::string name;  // segment, variable or routine
    Operand operand;   // set, add, if
    Compare compare = Compare::kEqual;
    std::vector<Statement> then;  // if: the one statement it guards
  };
  struct SegmentEntry {
    std::string file;
    bool looping = false;
    SegmentPtr segment;
  };

  // Reads the script; false with the line number and what is wrong.
  bool Parse(const std::string& text, int& line, std::string& error);
  bool ParseStatement(const std::vector<std::string>& words, size_t first, Statement& statement, std::string& error);
  bool ParseOperand(const std::string& word, Operand& operand, std::string& error);
  bool Run(const std::vector<Statement>& statements, int depth);
  bool RunOne(const Statement& statement, int depth);
  int ValueOf(const Operand& operand) const;
  void Clear();

  int poolIndex_ = -1;
  bool initialized_ = false;
  bool loaded_ = false;
  std::string path_;
  bool music_ = true;
  std::map<std::string, SegmentEntry> segments_;
  std::map<std::string, int> variables_;
  std::map<std::string, std::vector<Statement>> routines_;
  // The running CallRoutine: statements run so far, and whether it was cut
  // short (calls nested too deeply, too many statements).
  int statementsRun_ = 0;
  bool cutShort_ = false;
};

}  // namespace Audio
