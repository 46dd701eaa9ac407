/*
 * Parses the kernel's text list of this process's mappings and answers questions about addresses
 * from it. ForEachMapping reads the list in pieces, rebuilds each line and hands the parsed
 * mapping to a visitor; FindMapping and MemoryHasRights are visitors that carry their state
 * through the context pointer. The list is read anew on each call, so an answer describes the
 * moment of the call. FindElfSection goes on from a found mapping to the section headers of its
 * file.
 */
#include "platform/crash/ProcessMaps.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// Moves p to the first character that is not a lower-case hex digit, which the caller then checks.
// With no digits at all it returns 0 and p stays put.
uint64_t Hex(const char*& p) {
  uint64_t value = 0;
  for (;; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      value = value * 16 + static_cast<uint64_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value = value * 16 + static_cast<uint64_t>(c - 'a' + 10);
    } else {
      return value;
    }
  }
}

uint64_t Decimal(const char*& p) {
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10 + static_cast<uint64_t>(*p - '0');
  return value;
}

void SkipBlanks(const char*& p) {
  while (*p == ' ' || *p == '\t') ++p;
}

// "start-end perms offset dev inode path"
bool ParseLine(const char* line, MemoryMapping& m) {
  const char* p = line;
  m.start = Hex(p);
  if (*p++ != '-') return false;
  m.end = Hex(p);
  SkipBlanks(p);
  // The four permission characters are read by index next, so a shorter rest is refused.
  if (std::strlen(p) < 4) return false;
  m.read = p[0] == 'r';
  m.write = p[1] == 'w';
  m.execute = p[2] == 'x';
  m.shared = p[3] == 's';
  p += 4;
  SkipBlanks(p);
  m.offset = Hex(p);
  SkipBlanks(p);
  while (*p != '\0' && *p != ' ') ++p;  // device
  SkipBlanks(p);
  m.inode = Decimal(p);
  SkipBlanks(p);
  size_t n = 0;
  // The rest of the line is the path, blanks included; one that does not fit is cut and still
  // terminated.
  for (; p[n] != '\0' && p[n] != '\n' && n + 1 < sizeof m.path; ++n) m.path[n] = p[n];
  m.path[n] = '\0';
  return true;
}

}  // namespace

bool ProcessCommandName(int pid, char* out, size_t size) {
  if (size == 0) return false;
  out[0] = '\0';
  char path[48] = "/proc/";
  size_t at = 6;
  char digits[16];
  size_t count = 0;
  // Digits come out lowest first and are copied back in reverse. The count test makes a pid of 0
  // give "0" instead of nothing.
  for (unsigned value = static_cast<unsigned>(pid); count == 0 || value != 0; value /= 10) digits[count++] = static_cast<char>('0' + value % 10);
  while (count > 0) path[at++] = digits[--count];
  // Six bytes: the five characters and the terminating zero.
  std::memcpy(path + at, "/comm", 6);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t got = ::read(fd, out, size - 1);
  ::close(fd);
  if (got <= 0) return false;
  size_t length = static_cast<size_t>(got);
  while (length > 0 && (out[length - 1] == '\n' || out[length - 1] == '\0')) --length;
  out[length] = '\0';
  return length > 0;
}

// Returns true even if the visitor stopped early; false means that the list could not be opened.
// The file stays open while the visitor runs.
bool ForEachMapping(bool (*visit)(const MemoryMapping& mapping, void* context), void* context) {
  const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[1024];
  char line[512];
  size_t lineLength = 0;
  ssize_t got;
  bool going = true;
  while (going && (got = ::read(fd, buffer, sizeof buffer)) > 0) {
    for (ssize_t i = 0; i < got && going; ++i) {
      if (buffer[i] != '\n') {
        // A read may end in mid-line, so the line is gathered across reads. Characters beyond 511
        // are dropped, which costs the end of a long path but not the numbers before it.
        if (lineLength + 1 < sizeof line) line[lineLength++] = buffer[i];
        continue;
      }
      line[lineLength] = '\0';
      lineLength = 0;
      MemoryMapping mapping;
      if (ParseLine(line, mapping)) going = visit(mapping, context);
    }
  }
  ::close(fd);
  return true;
}

bool FindMapping(uintptr_t address, MemoryMapping& found) {
  struct Search {
    uintptr_t address;
    MemoryMapping* found;
    bool hit;
  } search{address, &found, false};
  ForEachMapping(
      [](const MemoryMapping& m, void* context) {
        auto* s = static_cast<Search*>(context);
        // The list ascends: go on while the address lies beyond this mapping, and stop once it
        // lies below one.
        if (s->address < m.start || s->address >= m.end) return s->address >= m.end;
        *s->found = m;
        s->hit = true;
        return false;
      },
      &search);
  return search.hit;
}

// Walks along the range mapping by mapping. For 0x1FF0 and size 0x20, a mapping 0x1000-0x2000
// moves next to 0x2000, and an adjoining one up to 0x3000 passes the end 0x2010 and succeeds.
bool MemoryHasRights(uintptr_t address, size_t size, bool read, bool write, bool execute) {
  struct Walk {
    uintptr_t next, end;
    bool read, write, execute, ok;
  } walk{address, address + (size == 0 ? 1 : size), read, write, execute, false};
  // The sum wrapped past the top of the address space.
  if (walk.end < address) return false;
  ForEachMapping(
      [](const MemoryMapping& m, void* context) {
        auto* w = static_cast<Walk*>(context);
        if (m.end <= w->next) return true;
        if (m.start > w->next) return false;  // a gap
        if ((w->read && !m.read) || (w->write && !m.write) || (w->execute && !m.execute)) return false;
        w->next = m.end;
        if (w->next >= w->end) {
          w->ok = true;
          return false;
        }
        return true;
      },
      &walk);
  return walk.ok;
}

bool FindElfSection(const MemoryMapping& mapping, uintptr_t address, unsigned& section, uint64_t& offset) {
  if (mapping.path[0] != '/' || address < mapping.start || address >= mapping.end) return false;
  const int fd = ::open(mapping.path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // With start 0x400000, offset 0x1000 and address 0x400123 this is 0x1123; a section at file
  // offset 0x1040 then gives offset 0xE3.
  const uint64_t fileOffset = mapping.offset + (address - mapping.start);
  Elf64_Ehdr header;
  bool found = false;
  if (::pread(fd, &header, sizeof header, 0) == sizeof header && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
      header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_shentsize == sizeof(Elf64_Shdr)) {
    // Section 0 is the reserved null entry.
    for (unsigned i = 1; i < header.e_shnum && !found; ++i) {
      Elf64_Shdr s;
      if (::pread(fd, &s, sizeof s, static_cast<off_t>(header.e_shoff + i * sizeof s)) != sizeof s) break;
      // A NOBITS section has no bytes in the file, so its file range could falsely match; sections
      // without SHF_ALLOC are not loaded.
      if (s.sh_type == SHT_NOBITS || (s.sh_flags & SHF_ALLOC) == 0) continue;
      if (fileOffset >= s.sh_offset && fileOffset < s.sh_offset + s.sh_size) {
        section = i;
        offset = fileOffset - s.sh_offset;
        found = true;
      }
    }
  }
  ::close(fd);
  return found;
}

}  // namespace platform
