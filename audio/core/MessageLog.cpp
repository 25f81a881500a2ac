/*
 * Formats messages into a fixed buffer and keeps them in one process-wide log. Log and LogError
 * share the same formatting step; Append cuts the line, passes it to the debug log and then stores
 * it under the mutex that the readers also take.
 */
#include "audio/core/MessageLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "QelSDK/src/foundation/DebugLog.h"

namespace Audio {

namespace {

void AppendFormatted(const char* format, va_list args) {
  char text[MessageLog::kMaxLineLength + 1];
  text[0] = '\0';
  // A longer text is cut to 511 characters plus the terminator.
  if (format) std::vsnprintf(text, sizeof text, format, args);
  MessageLog::Instance().Append(text);
}

}  // namespace

MessageLog& MessageLog::Instance() {
  static MessageLog log;
  return log;
}

void MessageLog::Append(const char* text) {
  std::string line(text ? text : "");
  if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
  Qel::DebugLog("INFO: audio: %s\n", line.c_str());
  std::lock_guard lock(mutex_);
  lines_.push_back(std::move(line));
  while (lines_.size() > kMaxLines) lines_.pop_front();
}

// Returns a copy made under the lock, so the caller can walk the lines while other threads append.
std::vector<std::string> MessageLog::Lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

std::string MessageLog::Last() const {
  std::lock_guard lock(mutex_);
  return lines_.empty() ? std::string() : lines_.back();
}

void MessageLog::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

void Log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatted(format, args);
  va_end(args);
}

bool LogError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AppendFormatted(format, args);
  va_end(args);
  return false;
}

}  // namespace Audio
