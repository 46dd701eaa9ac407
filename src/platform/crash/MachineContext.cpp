/*
 * Reads the registers the kernel saved for an interrupted thread from a signal handler's
 * ucontext_t, as single values, as report text and as the records a core file holds. One of two
 * sets of definitions is built, for x86-64 or AArch64, and both reach the saved registers through
 * the same context pointer. The Fill functions build a record in a local struct and copy it out as
 * bytes, and CoreRegistersStackPointer reads such a record back.
 */
#include "platform/crash/MachineContext.h"

#include <sys/procfs.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <ucontext.h>
#include <unistd.h>
#if defined(__x86_64__)
#include <asm/prctl.h>
#endif

#include <elf.h>

#include <cstring>

#include "platform/SafeOutput.h"

namespace platform {
namespace {

// The context must be the ucontext_t a signal handler got as its third argument. It is not checked
// for null, and the reference lasts no longer than that handler's frame.
const mcontext_t& Machine(const void* context) { return static_cast<const ucontext_t*>(context)->uc_mcontext; }

}  // namespace

#if defined(__x86_64__)

uintptr_t InstructionPointer(const void* context) { return static_cast<uintptr_t>(Machine(context).gregs[REG_RIP]); }
uintptr_t StackPointer(const void* context) { return static_cast<uintptr_t>(Machine(context).gregs[REG_RSP]); }
uint16_t ElfMachine() { return EM_X86_64; }
// Bit 1 of the page fault's error code is set for a write.
int FaultWasWrite(const void* context) { return (Machine(context).gregs[REG_ERR] & 2) != 0 ? 1 : 0; }

void WriteRegisterLines(SafeWriter& out, const void* context) {
  const greg_t* g = Machine(context).gregs;
  struct Named {
    const char* name;
    int index;
  };
  // The REG_ indices do not run in the order of the report, so each name carries its own index
  // into gregs.
  static const Named kGeneral[] = {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX},
                                   {"RSI", REG_RSI}, {"RDI", REG_RDI}, {"R8", REG_R8},   {"R9", REG_R9},
                                   {"R10", REG_R10}, {"R11", REG_R11}, {"R12", REG_R12}, {"R13", REG_R13},
                                   {"R14", REG_R14}, {"R15", REG_R15}};
  for (const Named& r : kGeneral) out.Printf("%s:%016lX\r\n", r.name, static_cast<unsigned long>(g[r.index]));
  // CSGSFS packs cs, gs, fs and (on newer kernels) ss, 16 bits each.
  const auto segments = static_cast<unsigned long>(g[REG_CSGSFS]);
  // For a packed value of 0x002B000000000033, cs is 0x33, gs and fs are 0 and ss is 0x2B.
  const unsigned cs = segments & 0xffff, gs = (segments >> 16) & 0xffff, fs = (segments >> 32) & 0xffff,
                 ss = (segments >> 48) & 0xffff;
  out.Printf("CS:RIP:%04X:%016lX\r\n", cs, static_cast<unsigned long>(g[REG_RIP]));
  out.Printf("SS:RSP:%04X:%016lX  RBP:%016lX\r\n", ss, static_cast<unsigned long>(g[REG_RSP]),
             static_cast<unsigned long>(g[REG_RBP]));
  out.Printf("FS:%04X  GS:%04X\r\n", fs, gs);
  out.Printf("Flags:%08X\r\n", static_cast<unsigned>(g[REG_EFL]));
}

size_t FillCoreRegisters(const void* context, void* registers, size_t size) {
  // Checked before anything is written, so a buffer that is too small stays untouched.
  if (size < sizeof(user_regs_struct)) return 0;
  const greg_t* g = Machine(context).gregs;
  user_regs_struct r;
  // Fields not filled below, such as ds, es and gs_base, go out as zero instead of leftover stack
  // bytes.
  std::memset(&r, 0, sizeof r);
  r.r15 = g[REG_R15], r.r14 = g[REG_R14], r.r13 = g[REG_R13], r.r12 = g[REG_R12];
  r.rbp = g[REG_RBP], r.rbx = g[REG_RBX], r.r11 = g[REG_R11], r.r10 = g[REG_R10];
  r.r9 = g[REG_R9], r.r8 = g[REG_R8], r.rax = g[REG_RAX], r.rcx = g[REG_RCX];
  r.rdx = g[REG_RDX], r.rsi = g[REG_RSI], r.rdi = g[REG_RDI];
  // A value of -1 tells a debugger that the thread was not inside a system call, so it does not
  // try to restart one when it changes the registers.
  r.orig_rax = static_cast<unsigned long long>(-1);
  r.rip = g[REG_RIP], r.eflags = g[REG_EFL], r.rsp = g[REG_RSP];
  const auto segments = static_cast<unsigned long>(g[REG_CSGSFS]);
  r.cs = segments & 0xffff, r.gs = (segments >> 16) & 0xffff, r.fs = (segments >> 32) & 0xffff;
  r.ss = (segments >> 48) & 0xffff;
  if (r.ss == 0) r.ss = 0x2b;  // the user data segment, for kernels that do not report it
  unsigned long base = 0;
  // The context does not carry the FS base, which thread-local storage hangs on. The kernel
  // answers for the calling thread, so this must run on the thread the context belongs to; if the
  // call fails the field stays 0.
  if (::syscall(SYS_arch_prctl, ARCH_GET_FS, &base) == 0) r.fs_base = base;
  std::memcpy(registers, &r, sizeof r);
  return sizeof r;
}

// The kernel hands the FXSAVE image the record's layout is.
size_t FillCoreFloatRegisters(const void* context, void* registers, size_t size) {
  const auto* state = static_cast<const ucontext_t*>(context)->uc_mcontext.fpregs;
  // The pointer is null when the signal frame holds no floating-point state.
  if (state == nullptr || size < sizeof(user_fpregs_struct)) return 0;
  static_assert(sizeof(*state) == sizeof(user_fpregs_struct));
  std::memcpy(registers, state, sizeof(user_fpregs_struct));
  return sizeof(user_fpregs_struct);
}

// Copied out first because the record is plain bytes that need not be aligned for the struct. No
// size is passed, so the caller must supply a whole user_regs_struct.
uintptr_t CoreRegistersStackPointer(const void* registers) {
  user_regs_struct r;
  std::memcpy(&r, registers, sizeof r);
  return static_cast<uintptr_t>(r.rsp);
}

#elif defined(__aarch64__)

uintptr_t InstructionPointer(const void* context) { return static_cast<uintptr_t>(Machine(context).pc); }
uintptr_t StackPointer(const void* context) { return static_cast<uintptr_t>(Machine(context).sp); }
uint16_t ElfMachine() { return EM_AARCH64; }
// The context is not examined on this architecture, so the answer is -1, not known.
int FaultWasWrite(const void*) { return -1; }

void WriteRegisterLines(SafeWriter& out, const void* context) {
  const mcontext_t& m = Machine(context);
  // X0 to X30 are the 31 general registers; the stack pointer is a field of its own.
  for (int i = 0; i < 31; ++i) out.Printf("X%d:%016lX\r\n", i, static_cast<unsigned long>(m.regs[i]));
  out.Printf("SP:%016lX\r\n", static_cast<unsigned long>(m.sp));
  out.Printf("PC:%016lX\r\n", static_cast<unsigned long>(m.pc));
  out.Printf("PSTATE:%08X\r\n", static_cast<unsigned>(m.pstate));
}

size_t FillCoreRegisters(const void* context, void* registers, size_t size) {
  if (size < sizeof(user_regs_struct)) return 0;
  const mcontext_t& m = Machine(context);
  user_regs_struct r;
  // Zeroed first so that no stack leftovers can reach the core file.
  std::memset(&r, 0, sizeof r);
  for (int i = 0; i < 31; ++i) r.regs[i] = m.regs[i];
  r.sp = m.sp, r.pc = m.pc, r.pstate = m.pstate;
  std::memcpy(registers, &r, sizeof r);
  return sizeof r;
}

// The floating-point registers sit in a tagged record of the context: left out here.
size_t FillCoreFloatRegisters(const void*, void*, size_t) { return 0; }

// As on x86-64, the record is copied before use and must be a complete user_regs_struct.
uintptr_t CoreRegistersStackPointer(const void* registers) {
  user_regs_struct r;
  std::memcpy(&r, registers, sizeof r);
  return static_cast<uintptr_t>(r.sp);
}

#else
#error "the crash report knows the registers of x86-64 and AArch64 only"
#endif

}  // namespace platform
