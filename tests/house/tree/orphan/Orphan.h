/*
 * Supplies the constant 3 that Top() adds into its sum.
 */
#pragma once

inline constexpr int kOrphan = 3;
