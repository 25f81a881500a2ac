#pragma once
// The diagnostic sink of the whole system. Lines begin with "INFO: ", "WARN: " or
// "ERROR: ". By default warnings and errors go to standard error and information
// is dropped; the environment variable QEL_LOG ("none", "warn", "all") or an
// installed sink (tests) decides otherwise.

#include <functional>
#include <string>

namespace Qel {

void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

using DebugLogSink = std::function<void(const std::string& line)>;
// Installs a sink that receives every line (INFO included); an empty function
// restores the default. Returns the sink installed before.
DebugLogSink SetDebugLogSink(DebugLogSink sink);

}  // namespace Qel
