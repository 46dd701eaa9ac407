/*
 * Asks the kernel for the affinity mask and the processor for its feature bits.
 */
#include "platform/Cpu.h"

#include <sched.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace platform {

int CountProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  // Without a mask at least the processor running this code is counted.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  int count = 0;
  for (int cpu = 0; cpu < 32; ++cpu) {
    if (CPU_ISSET(cpu, &set)) ++count;
  }
  return count;
}

bool ProcessorHas3DNow() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  // The first leaf answers with the highest extended leaf in eax; the feature leaf may be asked
  // for only if it is within that range.
  if (__get_cpuid(0x80000000u, &eax, &ebx, &ecx, &edx) == 0 || eax < 0x80000001u) return false;
  if (__get_cpuid(0x80000001u, &eax, &ebx, &ecx, &edx) == 0) return false;
  return (edx & (1u << 31)) != 0;
#else
  return false;
#endif
}

}  // namespace platform
