/*
 * Gathers a description of the machine, kernel and C library, and computes calendar time by plain
 * arithmetic. The two halves meet in the UTC offset: DescribeSystem takes it from localtime_r in
 * advance, and SafeLocalTime later adds it to the clock without touching time-zone data.
 */
#include "platform/crash/SystemInfo.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/crash/MachineContext.h"

namespace platform {
namespace {

// Rounds up: 1048576 bytes give 1, one byte more gives 2.
uint64_t Megabytes(uint64_t bytes) { return (bytes + (1ull << 20) - 1) >> 20; }

template <size_t size>
void Copy(char (&out)[size], const char* text) {
  std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

}  // namespace

SystemSummary DescribeSystem() {
  SystemSummary s;
  s.processors = static_cast<int>(::sysconf(_SC_NPROCESSORS_ONLN));
  s.processorType = ElfMachine();
  struct sysinfo memory {};
  // A query that fails leaves its fields at their defaults.
  if (::sysinfo(&memory) == 0) {
    s.physicalMB = Megabytes(static_cast<uint64_t>(memory.totalram) * memory.mem_unit);
    s.pageMB = Megabytes((static_cast<uint64_t>(memory.totalram) + memory.totalswap) * memory.mem_unit);
  }
  rlimit space{};
  // Without a limit on address space, 2^47 bytes are assumed, which is 134217728 MB.
  const uint64_t fullSpace = uint64_t{1} << 47;
  s.virtualMB = Megabytes(::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY
                              ? static_cast<uint64_t>(space.rlim_cur)
                              : fullSpace);
  utsname name {};
  if (::uname(&name) == 0) {
    // A release of "6.8.0-45-generic" gives 6, 8 and 0; numbers that are missing stay 0.
    std::sscanf(name.release, "%d.%d.%d", &s.osMajor, &s.osMinor, &s.osBuild);
    std::snprintf(s.osText, sizeof s.osText, "%s %s", name.sysname, name.version);
  }
  Dl_info library {};
  if (::dladdr(reinterpret_cast<void*>(&std::abort), &library) != 0) Copy(s.libraryPath, library.dli_fname);
  Copy(s.libraryVersion, ::gnu_get_libc_version());
  const time_t now = ::time(nullptr);
  tm local {};
  if (::localtime_r(&now, &local) != nullptr) s.utcOffsetSeconds = local.tm_gmtoff;
  return s;
}

// Days since 1970-01-01 to a date of the proleptic Gregorian calendar.
CivilTime SafeLocalTime(int64_t utcOffsetSeconds) {
  timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const int64_t seconds = static_cast<int64_t>(now.tv_sec) + utcOffsetSeconds;
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  // Division truncates towards zero: -3600 seconds becomes day -1, 23:00.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  // Shifts day 0 to 0000-03-01, so that a leap day ends its year. 1970-01-01 becomes 719468: era
  // 4, day 135080 of it, year 369, day 306, month index 10, hence January 1, 1970.
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  CivilTime t;
  t.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  t.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest % 3600 / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

}  // namespace platform
