#include "platform/crash/CoreDump.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/procfs.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/SafeOutput.h"
#include "platform/crash/MachineContext.h"
#include "platform/crash/ProcessMaps.h"

namespace platform {
namespace {

constexpr size_t kMaxMappings = 4096;
constexpr size_t kMaxSegments = 2 * kMaxMappings;
constexpr size_t kMaxThreads = 512;
constexpr size_t kPage = 4096;
constexpr uint64_t kStackFromPointer = 2ull << 20;  // a thread's stack from its stack pointer up
constexpr uint64_t kStackTop = 64 * 1024;           // the top of a stack mapping: the thread's record
constexpr uint64_t kMaxStacks = 128ull << 20;
constexpr uint64_t kSmallData = 1ull << 20;   // an anonymous mapping with contents at most
constexpr uint64_t kModuleData = 16ull << 20;  // a module's data mapping with contents at most
constexpr uint64_t kMaxData = 64ull << 20;
constexpr size_t kMaxListPages = 1024;  // pages of the dynamic linker's list of modules

struct Segment {
  uintptr_t start, end;
  bool contents;  // false: listed only, the debugger reads the file
  uint32_t flags;
  uint64_t fileOffset;
};

struct ThreadState {
  pid_t tid;
  bool stopped;  // its registers were read and it stands still until the dump is written
  bool hasFloat;
  elf_gregset_t registers;
  elf_fpregset_t floating;
};

// What the faulting thread hands the process that writes the dump.
struct DumpJob {
  int fd;
  const siginfo_t* info;
  const void* context;
  pid_t pid, ppid, pgrp, sid, faulting;
  std::atomic<int> go;
  bool written;
};

MemoryMapping gMappings[kMaxMappings];
size_t gMappingCount = 0;
Segment gSegments[kMaxSegments];
size_t gSegmentCount = 0;
ThreadState gThreads[kMaxThreads];
size_t gThreadCount = 0;
uint8_t gNotes[1024 * 1024];
size_t gNotesSize = 0;
uint8_t gAuxv[8192];
alignas(64) uint8_t gHelperStack[512 * 1024];
DumpJob gJob;
uintptr_t gListPages[kMaxListPages];
size_t gListPageCount = 0;

long Sys(long number, long a = 0, long b = 0, long c = 0, long d = 0) { return ::syscall(number, a, b, c, d); }

void Pause(long nanoseconds) {
  timespec pause{0, nanoseconds};
  ::nanosleep(&pause, nullptr);
}

bool Collect(const MemoryMapping& mapping, void*) {
  if (gMappingCount == kMaxMappings) return false;
  gMappings[gMappingCount++] = mapping;
  return true;
}

bool IsNamed(const MemoryMapping& m, const char* name) { return std::strcmp(m.path, name) == 0; }

// ---- the threads ----------------------------------------------------------------------------

// The ids under /proc/<pid>/task, the faulting thread first.
void ListThreads(const DumpJob& job) {
  gThreadCount = 0;
  gThreads[gThreadCount++] = ThreadState{job.faulting, false, false, {}, {}};
  char path[64];
  SafeFormat(path, sizeof path, "/proc/%d/task", static_cast<int>(job.pid));
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  alignas(8) static uint8_t entries[16 * 1024];
  long got;
  while ((got = Sys(SYS_getdents64, fd, reinterpret_cast<long>(entries), sizeof entries)) > 0) {
    for (long at = 0; at < got;) {
      // linux_dirent64: inode (8), offset (8), record length (2), type (1), name
      uint16_t length;
      std::memcpy(&length, entries + at + 16, 2);
      const char* name = reinterpret_cast<const char*>(entries + at + 19);
      at += length;
      long tid = 0;
      for (const char* p = name; *p >= '0' && *p <= '9'; ++p) tid = tid * 10 + (*p - '0');
      if (tid <= 0 || tid == job.faulting || gThreadCount == kMaxThreads) continue;
      gThreads[gThreadCount++] = ThreadState{static_cast<pid_t>(tid), false, false, {}, {}};
    }
  }
  ::close(fd);
}

// Stops the thread without a signal and reads its registers; two seconds at most.
void StopThread(ThreadState& thread) {
  if (Sys(SYS_ptrace, PTRACE_SEIZE, thread.tid, 0, 0) != 0) return;
  if (Sys(SYS_ptrace, PTRACE_INTERRUPT, thread.tid, 0, 0) != 0) return;
  int status = 0;
  for (int i = 0; i < 200; ++i) {
    const long got = Sys(SYS_wait4, thread.tid, reinterpret_cast<long>(&status), __WALL | WNOHANG, 0);
    if (got == thread.tid) break;
    if (got < 0) return;
    Pause(10 * 1000 * 1000);
  }
  if (!WIFSTOPPED(status)) return;
  iovec general{&thread.registers, sizeof thread.registers};
  thread.stopped = Sys(SYS_ptrace, PTRACE_GETREGSET, thread.tid, NT_PRSTATUS, reinterpret_cast<long>(&general)) == 0;
  iovec floating{&thread.floating, sizeof thread.floating};
  thread.hasFloat = thread.stopped &&
                    Sys(SYS_ptrace, PTRACE_GETREGSET, thread.tid, NT_PRFPREG, reinterpret_cast<long>(&floating)) == 0;
}

void ReleaseThreads() {
  for (size_t i = 1; i < gThreadCount; ++i) Sys(SYS_ptrace, PTRACE_DETACH, gThreads[i].tid, 0, 0);
}

// ---- the memory -----------------------------------------------------------------------------

void AddSegment(uintptr_t start, uintptr_t end, bool contents, uint32_t flags) {
  if (gSegmentCount == kMaxSegments || start >= end) return;
  gSegments[gSegmentCount++] = Segment{start, end, contents, flags, 0};
}

uintptr_t ThreadStackPointer(const DumpJob& job, size_t thread) {
  if (thread == 0) return StackPointer(job.context);
  return gThreads[thread].stopped ? CoreRegistersStackPointer(&gThreads[thread].registers) : 0;
}

bool HoldsAStack(const DumpJob& job, const MemoryMapping& m) {
  for (size_t i = 0; i < gThreadCount; ++i) {
    const uintptr_t sp = ThreadStackPointer(job, i);
    if (sp >= m.start && sp < m.end) return true;
  }
  return false;
}

// The stack parts of the threads whose stack pointer lies in the mapping, and its top.
void AddStackSegments(const DumpJob& job, const MemoryMapping& m, uint32_t flags, uint64_t& stackBytes) {
  struct Range {
    uintptr_t from, to;
  };
  static Range ranges[kMaxThreads + 1];
  size_t count = 0;
  for (size_t i = 0; i < gThreadCount; ++i) {
    const uintptr_t sp = ThreadStackPointer(job, i);
    if (sp < m.start || sp >= m.end) continue;
    uintptr_t from = (sp & ~(kPage - 1)) - kPage;
    if (from < m.start) from = m.start;
    const uintptr_t to = m.end - from > kStackFromPointer ? from + kStackFromPointer : m.end;
    ranges[count++] = Range{from, to};
  }
  ranges[count++] = Range{m.end - m.start > kStackTop ? m.end - kStackTop : m.start, m.end};
  for (size_t i = 1; i < count; ++i) {  // by start
    for (size_t j = i; j > 0 && ranges[j].from < ranges[j - 1].from; --j) {
      const Range swap = ranges[j];
      ranges[j] = ranges[j - 1];
      ranges[j - 1] = swap;
    }
  }
  for (size_t i = 0; i < count;) {
    Range merged = ranges[i++];
    while (i < count && ranges[i].from <= merged.to) {
      if (ranges[i].to > merged.to) merged.to = ranges[i].to;
      ++i;
    }
    if (stackBytes + (merged.to - merged.from) > kMaxStacks) continue;
    stackBytes += merged.to - merged.from;
    AddSegment(merged.from, merged.to, true, flags);
  }
}

// A read-only part of a module followed at once by its writable part: the data that relocation
// wrote before it was made read-only (the dynamic section, the relocated pointers).
bool RelocatedReadOnly(size_t index) {
  if (index + 1 >= gMappingCount) return false;
  const MemoryMapping& m = gMappings[index];
  const MemoryMapping& next = gMappings[index + 1];
  return !m.write && next.start == m.end && next.inode == m.inode && next.write;
}

// ---- the list of modules -------------------------------------------------------------------

void NoteListPages(const void* address, size_t bytes) {
  const uintptr_t first = reinterpret_cast<uintptr_t>(address) & ~(kPage - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(address) + bytes - 1) & ~(kPage - 1);
  for (uintptr_t page = first; page <= last && gListPageCount < kMaxListPages; page += kPage) {
    size_t at = gListPageCount;
    while (at > 0 && gListPages[at - 1] > page) --at;  // kept sorted
    if (at > 0 && gListPages[at - 1] == page) continue;
    std::memmove(gListPages + at + 1, gListPages + at, (gListPageCount - at) * sizeof gListPages[0]);
    gListPages[at] = page;
    ++gListPageCount;
  }
}

// The debugger finds the modules through the dynamic linker's list, whose nodes and names may lie
// in mappings the dump otherwise leaves out (the heap, a large anonymous mapping): their pages are
// always written.
void CollectListPages() {
  gListPageCount = 0;
  NoteListPages(&_r_debug, sizeof _r_debug);
  size_t nodes = 0;
  for (const link_map* map = _r_debug.r_map; map != nullptr && nodes < kMaxListPages; map = map->l_next, ++nodes) {
    NoteListPages(map, sizeof *map);
    if (map->l_name != nullptr) NoteListPages(map->l_name, std::strlen(map->l_name) + 1);
  }
}

// A mapping whose contents are left out but for the list's pages in it; `listGaps` lists the rest
// without contents (a module's file holds it), else the rest is not in the dump.
void AddWithListPages(const MemoryMapping& m, uint32_t flags, bool listGaps) {
  uintptr_t at = m.start;
  for (size_t i = 0; i < gListPageCount; ++i) {
    if (gListPages[i] < m.start || gListPages[i] >= m.end) continue;
    const uintptr_t from = gListPages[i];
    uintptr_t to = from + kPage;
    while (i + 1 < gListPageCount && gListPages[i + 1] == to && to < m.end) to += kPage, ++i;
    if (listGaps) AddSegment(at, from, false, flags);
    AddSegment(from, to, true, flags);
    at = to;
  }
  if (listGaps) AddSegment(at, m.end, false, flags);
}

void BuildSegments(const DumpJob& job) {
  gSegmentCount = 0;
  uint64_t dataBytes = 0, stackBytes = 0;
  const auto takeData = [&dataBytes](uint64_t size, uint64_t limit) {
    if (size > limit || dataBytes + size > kMaxData) return false;
    dataBytes += size;
    return true;
  };
  for (size_t i = 0; i < gMappingCount; ++i) {
    const MemoryMapping& m = gMappings[i];
    if (!m.read && !m.write && !m.execute) continue;
    if (IsNamed(m, "[vvar]") || IsNamed(m, "[vsyscall]")) continue;
    const uint32_t flags = (m.read ? PF_R : 0) | (m.write ? PF_W : 0) | (m.execute ? PF_X : 0);
    const uint64_t size = m.end - m.start;
    const bool file = m.path[0] == '/';
    if (m.read && !m.shared && HoldsAStack(job, m)) {
      AddStackSegments(job, m, flags, stackBytes);
    } else if (IsNamed(m, "[vdso]")) {
      AddSegment(m.start, m.end, m.read, flags);
    } else if (file) {
      // Code and constant data come from the files; what the program wrote comes from memory.
      const bool written = m.read && !m.shared && !m.execute && (m.write || RelocatedReadOnly(i));
      if (written && takeData(size, kModuleData)) {
        AddSegment(m.start, m.end, true, flags);
      } else {
        AddWithListPages(m, flags, true);
      }
    } else if (m.read && !m.shared && takeData(size, kSmallData)) {
      AddSegment(m.start, m.end, true, flags);
    } else if (m.read && !m.shared) {
      AddWithListPages(m, flags, false);
    }
  }
}

// ---- the notes ------------------------------------------------------------------------------

void AddNote(uint32_t type, const void* desc, size_t size) {
  const size_t need = 12 + 8 + ((size + 3) & ~size_t{3});
  if (gNotesSize + need > sizeof gNotes) return;
  uint8_t* p = gNotes + gNotesSize;
  const uint32_t head[3] = {5, static_cast<uint32_t>(size), type};
  std::memcpy(p, head, sizeof head);
  std::memcpy(p + 12, "CORE\0\0\0", 8);
  std::memcpy(p + 20, desc, size);
  std::memset(p + 20 + size, 0, need - 20 - size);
  gNotesSize += need;
}

void AddThreadStatus(const DumpJob& job, const ThreadState& thread, const void* registers) {
  elf_prstatus status;
  std::memset(&status, 0, sizeof status);
  status.pr_info.si_signo = job.info->si_signo;
  status.pr_info.si_code = job.info->si_code;
  status.pr_cursig = static_cast<short>(job.info->si_signo);
  status.pr_pid = thread.tid;
  status.pr_ppid = job.ppid;
  status.pr_pgrp = job.pgrp;
  status.pr_sid = job.sid;
  std::memcpy(&status.pr_reg, registers, sizeof status.pr_reg);
  AddNote(NT_PRSTATUS, &status, sizeof status);
}

void AddProcessNote(const DumpJob& job) {
  elf_prpsinfo process;
  std::memset(&process, 0, sizeof process);
  process.pr_sname = 'R';
  process.pr_pid = job.pid;
  process.pr_ppid = job.ppid;
  process.pr_uid = ::getuid();
  process.pr_gid = ::getgid();
  char path[64];
  SafeFormat(path, sizeof path, "/proc/%d/cmdline", static_cast<int>(job.pid));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    const ssize_t got = ::read(fd, process.pr_psargs, sizeof process.pr_psargs - 1);
    ::close(fd);
    for (ssize_t i = 0; i < got; ++i) {
      if (process.pr_psargs[i] == '\0') process.pr_psargs[i] = ' ';
    }
    const char* name = process.pr_psargs;
    for (const char* p = process.pr_psargs; *p != '\0' && *p != ' '; ++p) {
      if (*p == '/') name = p + 1;
    }
    size_t n = 0;
    for (; name[n] != '\0' && name[n] != ' ' && n + 1 < sizeof process.pr_fname; ++n) process.pr_fname[n] = name[n];
  }
  AddNote(NT_PRPSINFO, &process, sizeof process);
}

void AddAuxvNote(const DumpJob& job) {
  char path[64];
  SafeFormat(path, sizeof path, "/proc/%d/auxv", static_cast<int>(job.pid));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  size_t size = 0;
  ssize_t got;
  while (size < sizeof gAuxv && (got = ::read(fd, gAuxv + size, sizeof gAuxv - size)) > 0) size += static_cast<size_t>(got);
  ::close(fd);
  if (size > 0) AddNote(NT_AUXV, gAuxv, size);
}

// count, page size, count x (start, end, offset in pages), then the names one after the other.
void AddFileNote() {
  static uint8_t desc[256 * 1024];
  uint64_t count = 0;
  for (size_t i = 0; i < gMappingCount; ++i) count += gMappings[i].path[0] == '/' ? 1 : 0;
  size_t used = 16 + count * 24;
  if (used > sizeof desc) return;
  const uint64_t head[2] = {count, kPage};
  std::memcpy(desc, head, sizeof head);
  size_t entry = 16;
  for (size_t i = 0; i < gMappingCount; ++i) {
    const MemoryMapping& m = gMappings[i];
    if (m.path[0] != '/') continue;
    const uint64_t triple[3] = {m.start, m.end, m.offset / kPage};
    std::memcpy(desc + entry, triple, sizeof triple);
    entry += sizeof triple;
    const size_t length = std::strlen(m.path) + 1;
    if (used + length > sizeof desc) return;
    std::memcpy(desc + used, m.path, length);
    used += length;
  }
  AddNote(NT_FILE, desc, used);
}

// In the order the kernel writes them: the faulting thread with the process's notes, then each
// other thread whose registers are known.
void BuildNotes(const DumpJob& job) {
  gNotesSize = 0;
  elf_gregset_t registers;
  std::memset(&registers, 0, sizeof registers);
  FillCoreRegisters(job.context, &registers, sizeof registers);
  AddThreadStatus(job, gThreads[0], &registers);
  AddProcessNote(job);
  AddNote(NT_SIGINFO, job.info, sizeof *job.info);
  AddAuxvNote(job);
  AddFileNote();
  elf_fpregset_t floating;
  if (FillCoreFloatRegisters(job.context, &floating, sizeof floating) != 0) AddNote(NT_PRFPREG, &floating, sizeof floating);
  for (size_t i = 1; i < gThreadCount; ++i) {
    const ThreadState& thread = gThreads[i];
    if (!thread.stopped) continue;
    AddThreadStatus(job, thread, &thread.registers);
    if (thread.hasFloat) AddNote(NT_PRFPREG, &thread.floating, sizeof thread.floating);
  }
}

// ---- the file -------------------------------------------------------------------------------

bool Pad(int fd, uint64_t& position, uint64_t to) {
  static const uint8_t kZeros[kPage] = {};
  while (position < to) {
    const size_t chunk = to - position < kPage ? static_cast<size_t>(to - position) : kPage;
    if (!SafeWriteMemory(fd, kZeros, chunk)) return false;
    position += chunk;
  }
  return true;
}

bool WriteFile(int fd) {
  const size_t headers = sizeof(Elf64_Ehdr) + (gSegmentCount + 1) * sizeof(Elf64_Phdr);
  uint64_t offset = (headers + gNotesSize + kPage - 1) & ~uint64_t{kPage - 1};
  for (size_t i = 0; i < gSegmentCount; ++i) {
    gSegments[i].fileOffset = offset;
    if (gSegments[i].contents) offset += gSegments[i].end - gSegments[i].start;
  }

  Elf64_Ehdr header;
  std::memset(&header, 0, sizeof header);
  std::memcpy(header.e_ident, ELFMAG, SELFMAG);
  header.e_ident[EI_CLASS] = ELFCLASS64;
  header.e_ident[EI_DATA] = ELFDATA2LSB;
  header.e_ident[EI_VERSION] = EV_CURRENT;
  header.e_ident[EI_OSABI] = ELFOSABI_NONE;
  header.e_type = ET_CORE;
  header.e_machine = ElfMachine();
  header.e_version = EV_CURRENT;
  header.e_phoff = sizeof(Elf64_Ehdr);
  header.e_ehsize = sizeof(Elf64_Ehdr);
  header.e_phentsize = sizeof(Elf64_Phdr);
  header.e_phnum = static_cast<Elf64_Half>(gSegmentCount + 1);
  if (!SafeWriteMemory(fd, &header, sizeof header)) return false;

  Elf64_Phdr note;
  std::memset(&note, 0, sizeof note);
  note.p_type = PT_NOTE;
  note.p_offset = headers;
  note.p_filesz = gNotesSize;
  note.p_align = 4;
  if (!SafeWriteMemory(fd, &note, sizeof note)) return false;
  for (size_t i = 0; i < gSegmentCount; ++i) {
    const Segment& s = gSegments[i];
    Elf64_Phdr load;
    std::memset(&load, 0, sizeof load);
    load.p_type = PT_LOAD;
    load.p_flags = s.flags;
    load.p_vaddr = s.start;
    load.p_memsz = s.end - s.start;
    load.p_filesz = s.contents ? s.end - s.start : 0;
    load.p_offset = s.fileOffset;
    load.p_align = kPage;
    if (!SafeWriteMemory(fd, &load, sizeof load)) return false;
  }
  uint64_t position = headers;
  if (!SafeWriteMemory(fd, gNotes, gNotesSize)) return false;
  position += gNotesSize;
  for (size_t i = 0; i < gSegmentCount; ++i) {
    const Segment& s = gSegments[i];
    if (!s.contents) continue;
    if (!Pad(fd, position, s.fileOffset)) return false;
    if (!SafeWriteMemory(fd, reinterpret_cast<const void*>(s.start), s.end - s.start)) return false;
    position += s.end - s.start;
  }
  return true;
}

bool WriteDump(DumpJob& job, bool otherThreads) {
  ListThreads(job);
  if (!otherThreads) gThreadCount = 1;
  for (size_t i = 1; i < gThreadCount; ++i) StopThread(gThreads[i]);
  // Read once the threads stand still: one may have mapped memory (a new thread's stack) since
  // the fault.
  gMappingCount = 0;
  ForEachMapping(&Collect, nullptr);
  CollectListPages();
  BuildSegments(job);
  BuildNotes(job);
  const bool written = WriteFile(job.fd);
  ReleaseThreads();
  return written;
}

// The helper process: it shares the memory, so it writes what the threads hold while they stand
// still. It waits (a second at most) until the faulting thread has allowed it to trace.
int Helper(void* argument) {
  DumpJob& job = *static_cast<DumpJob*>(argument);
  for (int i = 0; i < 1000 && job.go.load() == 0; ++i) Pause(1000 * 1000);
  job.written = WriteDump(job, true);
  return 0;
}

}  // namespace

bool WriteCoreDump(int fd, const siginfo_t* info, const void* context) {
  DumpJob& job = gJob;
  job.fd = fd;
  job.info = info;
  job.context = context;
  job.pid = ::getpid();
  job.ppid = ::getppid();
  job.pgrp = ::getpgrp();
  job.sid = ::getsid(0);
  job.faulting = static_cast<pid_t>(Sys(SYS_gettid));
  job.go.store(0);
  job.written = false;

  // A process of its own (sharing the memory, untraced, no signal at its end) may trace this one's
  // threads; this thread waits for it, thirty seconds at most.
  const long helper = ::clone(&Helper, gHelperStack + sizeof gHelperStack, CLONE_VM | CLONE_UNTRACED, &job);
  if (helper <= 0) return WriteDump(job, false);
  ::prctl(PR_SET_PTRACER, helper, 0, 0, 0);  // where the kernel lets only ancestors trace
  job.go.store(1);
  int status = 0;
  bool ended = false;
  for (int i = 0; i < 3000 && !ended; ++i) {
    const long got = Sys(SYS_wait4, helper, reinterpret_cast<long>(&status), __WALL | WNOHANG, 0);
    ended = got == helper || got < 0;
    if (!ended) Pause(10 * 1000 * 1000);
  }
  if (!ended) {
    ::kill(static_cast<pid_t>(helper), SIGKILL);
    Sys(SYS_wait4, helper, reinterpret_cast<long>(&status), __WALL, 0);
  }
  ::prctl(PR_SET_PTRACER, 0, 0, 0, 0);
  return job.written;
}

}  // namespace platform
