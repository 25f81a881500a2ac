#pragma once
// Plays a scenario script against the real game through QelTest::GameDriver.
// One command per line; blank lines and lines starting with "#" are skipped.
// The commands and what they do are listed by `gamedriver --help`, printed
// from the command table in ScriptRunner.cpp (PrintCommands). Nodes are given
// by id or by name ("zae"), inventory items by number or by name
// ("pebbleSquare"); record and progress values may name a node.
//
// A failing command is reported with its line number; the script goes on
// unless the game itself failed. A skipped scenario stops where it is
// skipped and counts as passed (IsSkipped tells).

#include <iosfwd>
#include <string>
#include <vector>

namespace QelTest {
class GameDriver;
}

class ScriptRunner {
 public:
  explicit ScriptRunner(std::ostream& log) : log_(log) {}

  // The script commands, one usage line each with what it does.
  static void PrintCommands(std::ostream& out);

  // True when every command passed.
  bool Run(const std::string& scriptText, const std::string& outputFolder);
  int GetFailures() const { return failures_; }
  int GetCommands() const { return commands_; }
  bool IsSkipped() const { return !skipped_.empty(); }
  const std::string& GetSkipReason() const { return skipped_; }

 private:
  bool Execute(QelTest::GameDriver& game, const std::vector<std::string>& words, const std::string& outputFolder,
               bool& stop);
  void Fail(int line, const std::string& text);

  std::ostream& log_;
  int failures_ = 0;
  int commands_ = 0;
  int line_ = 0;
  std::string skipped_;
};
