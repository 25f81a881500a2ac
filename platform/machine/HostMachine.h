#pragma once
// What the configuration program measures of the machine: the processor's
// time-stamp counter and the physical memory.

#include <cstdint>

namespace Platform {

// Whether the processor has a time-stamp counter (CPUID function 1, EDX bit 4).
// False on processors that are not x86.
bool HasTimeStampCounter();

// The time-stamp counter, read after CPUID so that earlier instructions have
// finished; 0 where there is none.
uint64_t ReadTimeStampCounter();

// The machine's total physical memory in bytes; 0 when unknown.
uint64_t TotalPhysicalMemoryBytes();

}  // namespace Platform
