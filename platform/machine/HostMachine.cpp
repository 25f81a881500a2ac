/*
 * Asks the processor through CPUID and RDTSC, and the system through sysconf, giving false or 0
 * where there is no answer. ReadTimeStampCounter does not test for the counter itself, so on x86
 * HasTimeStampCounter must come first.
 */
#include "platform/machine/HostMachine.h"

#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <x86intrin.h>
#define PLATFORM_HAS_X86 1
#endif

namespace Platform {

bool HasTimeStampCounter() {
#ifdef PLATFORM_HAS_X86
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // __get_cpuid checks that CPUID exists and that function 1 is supported.
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return false;
  return (edx & (1u << 4)) != 0;
#else
  return false;
#endif
}

uint64_t ReadTimeStampCounter() {
#ifdef PLATFORM_HAS_X86
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  __cpuid(0, eax, ebx, ecx, edx);  // serialises the processor
  return __rdtsc();
#else
  return 0;
#endif
}

uint64_t TotalPhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf reports failure as -1, which the unsigned casts would turn into a huge size.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

}  // namespace Platform
