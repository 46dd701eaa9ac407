/*
 * Writes the memory and state of the running process to a descriptor as an ELF core, strictly
 * front to back without seeking. The mappings are first gathered into a fixed table and turned
 * into segments, and the notes are built in a fixed buffer; only then are all sizes known, so that
 * file offsets can be assigned before the first byte goes out. The headers, the notes and the
 * contents must then be written in exactly the order and sizes that were computed.
 */
#include "platform/CoreDump.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/procfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

#include "platform/MachineContext.h"
#include "platform/ProcessMaps.h"
#include "platform/SafeOutput.h"

namespace platform {
namespace {

constexpr size_t kMaxMappings = 4096;
constexpr uint64_t kMaxContentPerMapping = 64ull << 20;
constexpr uint64_t kMaxContent = 1ull << 30;
constexpr size_t kPage = 4096;

struct Segment {
  uintptr_t start, end;   // the mapping
  uintptr_t dataStart;    // contents written from here to end; == end: none
  uint32_t flags;
  uint64_t fileOffset;
};

MemoryMapping gMappings[kMaxMappings];
Segment gSegments[kMaxMappings];
size_t gMappingCount = 0;
uint8_t gNotes[512 * 1024];
size_t gNotesSize = 0;
uint8_t gAuxv[8192];

bool Collect(const MemoryMapping& mapping, void*) {
  // The table cannot grow, so mappings past the 4096th are left out of the dump.
  if (gMappingCount == kMaxMappings) return false;
  gMappings[gMappingCount++] = mapping;
  return true;
}

bool IsNamed(const MemoryMapping& m, const char* name) { return std::strcmp(m.path, name) == 0; }

// Fills gSegments from gMappings and returns how many entries are used. The stack pointer picks
// out the faulting thread's stack, which is kept even when it is executable or huge.
size_t BuildSegments(uintptr_t stackPointer) {
  size_t count = 0;
  uint64_t content = 0;
  for (size_t i = 0; i < gMappingCount; ++i) {
    const MemoryMapping& m = gMappings[i];
    if (!m.read && !m.write && !m.execute) continue;
    if (IsNamed(m, "[vvar]") || IsNamed(m, "[vsyscall]")) continue;
    Segment& s = gSegments[count++];
    s.start = m.start;
    s.end = m.end;
    s.flags = (m.read ? PF_R : 0) | (m.write ? PF_W : 0) | (m.execute ? PF_X : 0);
    // Starts as "no contents" and is lowered only if the mapping passes the tests below.
    s.dataStart = m.end;
    const bool stack = stackPointer >= m.start && stackPointer < m.end;
    // Code is read from the files; data, also the read-only data that relocation wrote (the
    // dynamic section through which a debugger finds the loaded libraries), is kept.
    const bool wanted = m.read && (!m.execute || stack || IsNamed(m, "[vdso]"));
    uintptr_t from = m.start;
    // Of a stack mapping above 64 MB only the part in use is kept, plus 16 pages below it: a stack
    // pointer of 0x7ffd12345678 is cut to its page 0x7ffd12345000 and the contents begin at
    // 0x7ffd12335000. The next line keeps that from falling below the mapping.
    if (stack && m.end - m.start > kMaxContentPerMapping) from = (stackPointer & ~(kPage - 1)) - 16 * kPage;
    if (from < m.start) from = m.start;
    const uint64_t size = m.end - from;
    // A mapping that breaks either limit still gets its header, only without contents. The total
    // is spent in table order, and a smaller mapping further on may still fit after a larger one
    // was refused.
    if (wanted && size <= kMaxContentPerMapping && content + size <= kMaxContent) {
      s.dataStart = from;
      content += size;
    }
  }
  return count;
}

void AddNote(uint32_t type, const void* desc, size_t size) {
  // The 12-byte head, the name padded to 8, and the data rounded up to 4. For 6 bytes of data that
  // is 12 + 8 + 8 = 28, of which the last 2 are zero padding.
  const size_t need = 12 + 8 + ((size + 3) & ~size_t{3});
  // A note that does not fit is dropped whole, so the buffer holds complete notes only and the
  // dump goes on.
  if (gNotesSize + need > sizeof gNotes) return;
  uint8_t* p = gNotes + gNotesSize;
  // The name length counts "CORE" with its terminator but not the padding, and the data size is
  // likewise the unpadded one; readers do the rounding themselves.
  const uint32_t head[3] = {5, static_cast<uint32_t>(size), type};
  std::memcpy(p, head, sizeof head);
  std::memcpy(p + 12, "CORE\0\0\0", 8);
  std::memcpy(p + 20, desc, size);
  std::memset(p + 20 + size, 0, need - 20 - size);
  gNotesSize += need;
}

// Reads info without a test, so it must not be null.
void AddStatusNotes(const siginfo_t* info, const void* context) {
  elf_prstatus status;
  std::memset(&status, 0, sizeof status);
  status.pr_info.si_signo = info->si_signo;
  status.pr_info.si_code = info->si_code;
  status.pr_cursig = static_cast<short>(info->si_signo);
  status.pr_pid = static_cast<pid_t>(::syscall(SYS_gettid));
  status.pr_ppid = ::getppid();
  status.pr_pgrp = ::getpgrp();
  status.pr_sid = ::getsid(0);
  FillCoreRegisters(context, &status.pr_reg, sizeof status.pr_reg);
  AddNote(NT_PRSTATUS, &status, sizeof status);

  elf_prpsinfo process;
  std::memset(&process, 0, sizeof process);
  process.pr_sname = 'R';
  process.pr_pid = ::getpid();
  process.pr_ppid = ::getppid();
  process.pr_uid = ::getuid();
  process.pr_gid = ::getgid();
  const int fd = ::open("/proc/self/cmdline", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    // One byte is left unread, so the zeroed buffer stays terminated even when the command line is
    // longer.
    const ssize_t got = ::read(fd, process.pr_psargs, sizeof process.pr_psargs - 1);
    ::close(fd);
    for (ssize_t i = 0; i < got; ++i) {
      // The arguments are separated by zero bytes in /proc; spaces make them one readable string.
      if (process.pr_psargs[i] == '\0') process.pr_psargs[i] = ' ';
    }
    const char* name = process.pr_psargs;
    // Finds the base name of the first word: "/usr/bin/app -v" leaves name at "app -v", and the
    // copy below stops at the space.
    for (const char* p = process.pr_psargs; *p != '\0' && *p != ' '; ++p) {
      if (*p == '/') name = p + 1;
    }
    size_t n = 0;
    for (; name[n] != '\0' && name[n] != ' ' && n + 1 < sizeof process.pr_fname; ++n) process.pr_fname[n] = name[n];
  }
  AddNote(NT_PRPSINFO, &process, sizeof process);
  AddNote(NT_SIGINFO, info, sizeof *info);
}

void AddAuxvNote() {
  const int fd = ::open("/proc/self/auxv", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  // A single read may return less than there is, so reading goes on until the end, an error or a
  // full buffer.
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
  // The names start right behind the table, so the mappings are counted first. With 3 mapped files
  // the table ends, and the names begin, at 16 + 3 * 24 = 88.
  size_t used = 16 + count * 24;
  if (used > sizeof desc) return;
  const uint64_t head[2] = {count, kPage};
  std::memcpy(desc, head, sizeof head);
  size_t entry = 16;
  for (size_t i = 0; i < gMappingCount; ++i) {
    const MemoryMapping& m = gMappings[i];
    // Must select the same mappings as the count above, or table and names would no longer match.
    if (m.path[0] != '/') continue;
    const uint64_t triple[3] = {m.start, m.end, m.offset / kPage};
    std::memcpy(desc + entry, triple, sizeof triple);
    entry += sizeof triple;
    const size_t length = std::strlen(m.path) + 1;
    // Leaves out the whole note, since a shortened list would contradict the count already stored.
    if (used + length > sizeof desc) return;
    std::memcpy(desc + used, m.path, length);
    used += length;
  }
  AddNote(NT_FILE, desc, used);
}

// Writes zeros, a page at most at a time, until position reaches to; it does nothing when position
// is already there.
bool Pad(int fd, uint64_t& position, uint64_t to) {
  static const uint8_t kZeros[kPage] = {};
  while (position < to) {
    const size_t chunk = to - position < kPage ? static_cast<size_t>(to - position) : kPage;
    if (!SafeWriteMemory(fd, kZeros, chunk)) return false;
    position += chunk;
  }
  return true;
}

}  // namespace

bool WriteCoreDump(int fd, const siginfo_t* info, const void* context) {
  // Both counters restart, so a later dump does not carry over the entries of an earlier one.
  gMappingCount = 0;
  gNotesSize = 0;
  ForEachMapping(&Collect, nullptr);
  const size_t segments = BuildSegments(StackPointer(context));
  AddStatusNotes(info, context);
  AddAuxvNote();
  AddFileNote();

  const size_t headers = sizeof(Elf64_Ehdr) + (segments + 1) * sizeof(Elf64_Phdr);
  // Rounds up to the next page boundary. Two segments give headers of 64 + 3 * 56 = 232 bytes;
  // with 5000 bytes of notes, 5232 becomes 8192.
  uint64_t offset = (headers + gNotesSize + kPage - 1) & ~uint64_t{kPage - 1};
  for (size_t i = 0; i < segments; ++i) {
    gSegments[i].fileOffset = offset;
    // A segment without contents adds nothing, so it shares its offset with the next one.
    offset += gSegments[i].end - gSegments[i].dataStart;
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
  // One more than the segments, for the note header. At most 4097, which fits the 16-bit field.
  header.e_phnum = static_cast<Elf64_Half>(segments + 1);
  if (!SafeWriteMemory(fd, &header, sizeof header)) return false;

  Elf64_Phdr note;
  std::memset(&note, 0, sizeof note);
  note.p_type = PT_NOTE;
  note.p_offset = headers;
  note.p_filesz = gNotesSize;
  note.p_align = 4;
  if (!SafeWriteMemory(fd, &note, sizeof note)) return false;
  for (size_t i = 0; i < segments; ++i) {
    const Segment& s = gSegments[i];
    Elf64_Phdr load;
    std::memset(&load, 0, sizeof load);
    load.p_type = PT_LOAD;
    load.p_flags = s.flags;
    // A mapping without contents keeps its whole range; one whose contents begin above its start
    // (the top of a huge stack) begins where they do.
    const bool hasData = s.dataStart != s.end;
    load.p_vaddr = hasData ? s.dataStart : s.start;
    load.p_memsz = s.end - load.p_vaddr;
    load.p_filesz = hasData ? s.end - s.dataStart : 0;
    load.p_offset = s.fileOffset;
    load.p_align = kPage;
    if (!SafeWriteMemory(fd, &load, sizeof load)) return false;
  }
  // Follows the file offset by hand from here on. It must grow by exactly what is written, because
  // Pad derives the gap before each segment from it.
  uint64_t position = headers;
  if (!SafeWriteMemory(fd, gNotes, gNotesSize)) return false;
  position += gNotesSize;
  for (size_t i = 0; i < segments; ++i) {
    const Segment& s = gSegments[i];
    if (s.dataStart == s.end) continue;
    if (!Pad(fd, position, s.fileOffset)) return false;
    if (!SafeWriteMemory(fd, reinterpret_cast<const void*>(s.dataStart), s.end - s.dataStart)) return false;
    position += s.end - s.dataStart;
  }
  return true;
}

}  // namespace platform
