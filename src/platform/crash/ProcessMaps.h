#pragma once
// The process's memory mappings as /proc/self/maps lists them, read without allocation or locks
// so that a signal handler can use it: one fixed buffer per line, open/read/close only.
#include <cstddef>
#include <cstdint>

namespace platform {

struct MemoryMapping {
  uintptr_t start = 0, end = 0;
  uint64_t offset = 0;  // in the file
  bool read = false, write = false, execute = false, shared = false;
  uint64_t inode = 0;
  char path[256] = {};  // the file, "[stack]", "[heap]", ... or empty
};

// Calls `visit` for each mapping in address order until it returns false. False when the list
// cannot be read.
bool ForEachMapping(bool (*visit)(const MemoryMapping& mapping, void* context), void* context);

// The mapping that holds the address; false when none does.
bool FindMapping(uintptr_t address, MemoryMapping& found);

// Whether every byte of [address, address + size) lies in mappings with the given rights
// (for the program's pointer checks). A size of 0 checks the one byte at the address.
bool MemoryHasRights(uintptr_t address, size_t size, bool read, bool write, bool execute);

// For an address inside a mapped ELF file: the 1-based number of the section that holds it and
// the offset within that section (found from the file's section headers); false when the file
// is not an ELF file or no section holds the address.
bool FindElfSection(const MemoryMapping& mapping, uintptr_t address, unsigned& section, uint64_t& offset);

// The command name of a process (what /proc/<pid>/comm says), read without allocation; false when
// it cannot be read (the process has ended, or another user's is hidden).
bool ProcessCommandName(int pid, char* out, size_t size);

}  // namespace platform
