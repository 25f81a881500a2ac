/*
 * Installs a debug log sink that stores each line it receives, and reinstates the previous sink on
 * destruction.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace QelTest {

// lines_ is declared before previous_, so it exists once the sink is installed.
LogCapture::LogCapture()
    : previous_(Qel::SetDebugLogSink([this](const std::string& line) { lines_.push_back(line); })) {}

LogCapture::~LogCapture() { Qel::SetDebugLogSink(std::move(previous_)); }

bool LogCapture::Contains(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace QelTest
