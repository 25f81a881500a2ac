/*
 * Fixes at compile time the 0 that ToolVerbosity() returns.
 */
#pragma once

inline constexpr int kVerbose = 0;
