#pragma once
// A value in a data file that the game cannot play with: a number out of the
// range its key allows, or a line without a word its key needs. Readers of
// data lines throw it with the key; the node reading the file turns it into
// the fatal error that names the room, the file and the key.

#include <stdexcept>
#include <string>
#include <utility>

namespace Qel {

class DataValueError : public std::runtime_error {
 public:
  // `problem` reads after the key: "must lie between 0 and 100 (is 250)".
  DataValueError(std::string key, const std::string& problem) : std::runtime_error(problem), key_(std::move(key)) {}

  const std::string& GetKey() const { return key_; }
  std::string GetProblem() const { return what(); }

 private:
  std::string key_;
};

}  // namespace Qel
