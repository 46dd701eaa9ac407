#pragma once
// A core file of the running process written from inside its own fault handler, in the ELF core
// format that gdb and the other Linux debuggers open ("gdb program dump"):
//
//   ELF header (ET_CORE, this machine)
//   program headers: one PT_NOTE, then one PT_LOAD per readable or executable mapping
//   notes "CORE": NT_PRSTATUS (the faulting thread: signal, ids, registers), NT_PRPSINFO (the
//                program's name), NT_SIGINFO, NT_AUXV (from /proc/self/auxv), NT_FILE (the
//                mapped files, so the debugger finds the program and its libraries)
//   the contents of the readable data mappings of at most 64 MB, the faulting thread's stack and
//   the vdso, each from a page boundary; code is listed without contents (the debugger reads it
//   from the files). Unreadable pages are written as zeros.
//
// Only the faulting thread's registers are known to a handler, so the dump shows that thread.
// No allocation: the work buffers are the module's own, so only one dump may be written at a time.
#include <csignal>

namespace platform {

// Writes the dump to an open file; false when it could not be written whole.
bool WriteCoreDump(int fd, const siginfo_t* info, const void* context);

}  // namespace platform
