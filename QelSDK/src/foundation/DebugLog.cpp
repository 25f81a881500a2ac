/*
 * Formats a message into one line, then, under a mutex, gives it to the installed sink or filters
 * it by level and writes it to standard error.
 */
#include "QelSDK/src/foundation/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace Qel {
namespace {

enum class Level { kNone, kWarn, kAll };

// The comparison is case-sensitive, and an unknown value counts as "warn".
Level DefaultLevel() {
  const char* value = std::getenv("QEL_LOG");
  if (!value) return Level::kWarn;
  if (std::strcmp(value, "none") == 0) return Level::kNone;
  if (std::strcmp(value, "all") == 0) return Level::kAll;
  return Level::kWarn;
}

// Recursive, so a sink that itself calls DebugLog does not deadlock on its own thread.
std::recursive_mutex& SinkMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

DebugLogSink& Sink() {
  static DebugLogSink sink;
  return sink;
}

}  // namespace

void DebugLog(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  // Measuring consumes a va_list, so it works on a copy and leaves args for the real formatting.
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    // One extra byte for the terminator: 12 characters need 13, and the line keeps 12.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    line.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);

  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  if (Sink()) {
    Sink()(line);
    return;
  }
  // Read once, at the first line that finds no sink; later changes to the variable have no effect.
  static const Level level = DefaultLevel();
  const bool isInfo = line.rfind("INFO: ", 0) == 0;
  if (level == Level::kNone || (level == Level::kWarn && isInfo)) return;
  std::fwrite(line.data(), 1, line.size(), stderr);
  if (line.empty() || line.back() != '\n') std::fputc('\n', stderr);
}

DebugLogSink SetDebugLogSink(DebugLogSink sink) {
  std::lock_guard<std::recursive_mutex> lock(SinkMutex());
  DebugLogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace Qel
