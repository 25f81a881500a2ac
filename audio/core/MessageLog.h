#pragma once
// The audio library's message log: progress, the device report, warnings and
// errors, newest last, at most 1000 lines of at most 511 characters. Nothing
// shows it; it is there to be read while debugging (and each line also goes to
// the engine's debug log as information).

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Audio {

class MessageLog {
 public:
  static constexpr size_t kMaxLines = 1000;
  static constexpr size_t kMaxLineLength = 511;

  static MessageLog& Instance();

  // Appends one line (cut to kMaxLineLength), dropping the oldest beyond kMaxLines.
  void Append(const char* text);
  std::vector<std::string> Lines() const;
  // The newest line, or an empty text.
  std::string Last() const;
  void Clear();

 private:
  MessageLog() = default;

  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
};

// Formats printf-style and appends the text as one line (a null format gives an empty line).
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, returning false, so that a failing operation can log and fail in one step.
bool LogError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Audio
