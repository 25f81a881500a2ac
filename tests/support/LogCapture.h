#pragma once
// Collects the lines of the engine's debug log while it lives.

#include <string>
#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"

namespace QelTest {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  // Whether some line contains `text`.
  bool Contains(const std::string& text) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::string> lines_;
  Qel::DebugLogSink previous_;
};

}  // namespace QelTest
