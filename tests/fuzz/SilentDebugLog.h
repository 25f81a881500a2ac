#pragma once
// The fuzz targets' diagnostics go nowhere: a damaged input makes the engine
// log at every turn, and the log would slow the runs down.

#include <string>

#include "QelSDK/src/foundation/DebugLog.h"

// Sends the debug log nowhere, once per process.
inline void SilenceDebugLog() {
  static const bool silenced = [] {
    Qel::SetDebugLogSink([](const std::string&) {});
    return true;
  }();
  (void)silenced;
}
