#pragma once
// A core file of the running process written from inside its own fault handler, in the ELF core
// format that gdb and the other Linux debuggers open ("gdb program dump"):
//
//   ELF header (ET_CORE, this machine)
//   program headers: one PT_NOTE, then PT_LOADs for the memory below
//   notes "CORE": for the faulting thread NT_PRSTATUS (signal, ids, registers), then NT_PRPSINFO
//                (the program's name), NT_SIGINFO, NT_AUXV (from /proc/self/auxv), NT_FILE (the
//                mapped files: the modules, so the debugger finds the program and its libraries)
//                and NT_PRFPREG (its floating-point registers); then NT_PRSTATUS and NT_PRFPREG
//                for every other thread
//   memory, as a minidump holds it: each thread's stack (from just below its stack pointer, at
//                most 2 MB, and the top of its stack mapping, where the thread's own record
//                lies), the modules' writable data and relocated read-only data, the vdso, and
//                the small anonymous data mappings (1 MB at most each), within 64 MB in all. Code
//                is listed without contents (the debugger reads it from the files); the heap and
//                other large data are left out, so a dump is tens of megabytes. Pages that
//                cannot be read are written as zeros.
//
// The other threads' registers come through ptrace: a helper process sharing the memory stops
// each thread, reads its registers and writes the dump while they stand still, then lets them
// go. Where ptrace is refused (a hardened kernel, a process under a debugger) the dump holds
// the faulting thread's registers only.
//
// No allocation: the work buffers are the module's own, so only one dump may be written at a time.
#include <csignal>

namespace platform {

// Writes the dump to an open file; false when it could not be written whole.
bool WriteCoreDump(int fd, const siginfo_t* info, const void* context);

}  // namespace platform
