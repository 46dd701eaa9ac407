#pragma once
// The registers of a faulting thread, as the kernel hands them to a signal handler, for this
// machine's architecture (x86-64 or AArch64). Safe inside a signal handler.
#include <cstddef>
#include <cstdint>

namespace platform {

class SafeWriter;

uintptr_t InstructionPointer(const void* context);
uintptr_t StackPointer(const void* context);

// The register lines of a crash report, each ending "\r\n":
//   x86-64:  "RAX:%016lX" ... "R15:...", "CS:RIP:%04X:%016lX", "SS:RSP:%04X:%016lX  RBP:%016lX",
//            "FS:%04X  GS:%04X", "Flags:%08X"
//   AArch64: "X0:%016lX" ... "X30:...", "SP:%016lX", "PC:%016lX", "PSTATE:%08X"
void WriteRegisterLines(SafeWriter& out, const void* context);

// The kernel's register record of a core file's NT_PRSTATUS note (elf_gregset_t) filled from the
// context; returns its size, 0 when `size` is too small.
size_t FillCoreRegisters(const void* context, void* registers, size_t size);

// The floating-point record of a core file's NT_PRFPREG note (elf_fpregset_t) filled from the
// context; returns its size, 0 when the context holds none (or `size` is too small).
size_t FillCoreFloatRegisters(const void* context, void* registers, size_t size);
// The stack pointer in a core file's register record (elf_gregset_t, as ptrace hands it out).
uintptr_t CoreRegistersStackPointer(const void* registers);

// For an access violation: 1 when the access was a write, 0 a read, -1 not known.
int FaultWasWrite(const void* context);

// The ELF machine number of this architecture.
uint16_t ElfMachine();

}  // namespace platform
