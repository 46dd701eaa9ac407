#pragma once
// What a crash report says about the machine, gathered once outside any signal handler, and the
// clock time taken safely inside one.
#include <cstdint>

namespace platform {

struct SystemSummary {
  int processors = 0;
  int processorType = 0;        // the ELF machine number of this architecture
  uint64_t physicalMB = 0;      // memory, rounded up to whole megabytes
  uint64_t pageMB = 0;          // memory and swap
  uint64_t virtualMB = 0;       // the address space a process may use
  int osMajor = 0, osMinor = 0, osBuild = 0;  // the kernel's release numbers
  char osText[192] = {};        // the kernel's name and version text
  char libraryPath[256] = {};   // the C library the program runs on
  char libraryVersion[32] = {};
  int64_t utcOffsetSeconds = 0; // of the local time, when gathered
};

SystemSummary DescribeSystem();

struct CivilTime {
  int year, month, day, hour, minute, second;
};
// The local time from the real-time clock and a UTC offset: no locale, no time-zone files.
CivilTime SafeLocalTime(int64_t utcOffsetSeconds);

}  // namespace platform
