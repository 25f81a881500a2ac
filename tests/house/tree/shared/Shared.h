/*
 * Holds the constant 1 that Top() adds to its result.
 */
#pragma once

inline constexpr int kShared = 1;
