/*
 * Builds the text of one crash report as a fixed run of sections: heading, system details, game
 * situation, fault, registers and, if configured, a stack dump. WriteCrashReportText calls one
 * writer for each section, and all of them print to the same SafeWriter. Memory that may be gone
 * or changing, such as shared strings, the bytes at the instruction pointer and the stack, is read
 * through SafeCopy, so a bad address shortens or marks the output instead of faulting again.
 * Faults are named through a table of Windows exception codes, with the signal's own text where no
 * entry fits.
 */
#include "app/crash/CrashReportText.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/ConfigVars.h"
#include "app/crash/CrashSituation.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "app/PlayerOptions.h"
#include "app/ProgramState.h"
#include "app/Version.h"
#include "platform/CrashHandler.h"
#include "platform/SafeOutput.h"
#include "platform/Time.h"
#include "platform/crash/MachineContext.h"
#include "platform/crash/ProcessMaps.h"

namespace {

struct CodeName {
  uint32_t code;
  const char* name;
};
// kAbortCode and the 0xE0000000 codes have no entry here, so CrashExceptionName falls through to
// the signal's text for them.
constexpr CodeName kExceptionNames[] = {
    {0x80000001, "GUARD_PAGE"},           {0x80000002, "DATATYPE_MISALIGNMENT"},
    {0x80000003, "BREAKPOINT"},           {0x80000004, "SINGLE_STEP"},
    {0xC0000005, "ACCESS_VIOLATION"},     {0xC0000006, "IN_PAGE_ERROR"},
    {0xC0000008, "INVALID_HANDLE"},       {0xC000001D, "ILLEGAL_INSTRUCTION"},
    {0xC0000025, "NONCONTINUABLE_EXCEPTION"}, {0xC0000026, "INVALID_DISPOSITION"},
    {0xC000008C, "ARRAY_BOUNDS_EXCEEDED"}, {0xC000008D, "FLT_DENORMAL_OPERAND"},
    {0xC000008E, "FLT_DIVIDE_BY_ZERO"},   {0xC000008F, "FLT_INEXACT_RESULT"},
    {0xC0000090, "FLT_INVALID_OPERATION"}, {0xC0000091, "FLT_OVERFLOW"},
    {0xC0000092, "FLT_STACK_CHECK"},      {0xC0000093, "FLT_UNDERFLOW"},
    {0xC0000094, "INT_DIVIDE_BY_ZERO"},   {0xC0000095, "INT_OVERFLOW"},
    {0xC0000096, "PRIV_INSTRUCTION"},     {0xC00000FD, "STACK_OVERFLOW"},
};
constexpr uint32_t kAbortCode = 0x40000015;  // a program that ended itself
// At 8 bytes a word this is 16 KB of stack, or 256 lines of eight words.
constexpr size_t kStackWords = 2048;

// Only 1 to 4 index the table. Everything else, including the -1 for "not in a game", gives
// "<unknown>", so a value read during a crash can't run off the array.
const char* GameTypeName(int type) {
  static const char* const kNames[] = {"<unknown>", "Instant Action", "DogFight", "Tactical Engagement", "Campaign"};
  return type >= 1 && type <= 4 ? kNames[type] : kNames[0];
}

// A copy of a text that another thread may be changing: never faults, always ended.
void CopyText(char* out, size_t size, const char* text, size_t length) {
  // One byte is kept for the terminator, so size must be at least 1: with 0 the subtraction would
  // wrap. A failed copy leaves an empty text.
  if (length >= size) length = size - 1;
  if (text == nullptr || !platform::SafeCopy(out, text, length)) length = 0;
  out[length] = '\0';
  out[strnlen(out, size - 1)] = '\0';
}

void WriteSystem(platform::SafeWriter& out, const CrashReportFacts& facts) {
  const platform::SystemSummary& s = facts.system;
  // The offset from UTC was gathered with the other facts before the fault; only the clock is read
  // now.
  const platform::CivilTime t = platform::SafeLocalTime(s.utcOffsetSeconds);
  out.Printf("Error occurred at %04d/%02d/%02d %02d:%02d:%02d.\r\n", t.year, t.month, t.day, t.hour, t.minute, t.second);
  out.Printf("%s, run by %s.\r\n", facts.programPath[0] ? facts.programPath : "Unknown",
             facts.userName[0] ? facts.userName : "Unknown");
  out.Printf("%d processor(s), type %d.\r\n", s.processors, s.processorType);
  out.Printf("%lu MBytes physical memory. %lu Page, %lu Virtual\r\n", static_cast<unsigned long>(s.physicalMB),
             static_cast<unsigned long>(s.pageMB), static_cast<unsigned long>(s.virtualMB));
  out.Printf("OS: %d.%d build %d platform %d %s\r\n", s.osMajor, s.osMinor, s.osBuild, 0, s.osText);
  out.Printf("Version: %s\r\n", kVersionText);
  char dataVersion[GlobalSettings::kFolderSize];
  // The settings are live data, so the version is copied to a local buffer first and printed from
  // there.
  CopyText(dataVersion, sizeof dataVersion, gGlobalSettings.dataFilesVersion, sizeof dataVersion - 1);
  out.Printf("Data files version: %s\r\n", dataVersion);
  out.Printf("%s version %s\r\n", s.libraryPath, s.libraryVersion);
}

// Each value is loaded on its own, so the lines can come from slightly different moments.
void WriteSituation(platform::SafeWriter& out) {
  const CrashSituation& s = gCrashSituation;
  char text[256];
  s.CardDescription(text, sizeof text);
  if (text[0] != '\0') out.Printf("Card: %s\r\n", text);
  // Loaded once and used for both the game line and the file line, so the two can't disagree.
  const int type = s.gameType.load();
  // Only a negative type means no game. 0 or a type above 4 still counts as a game and prints
  // "<unknown>".
  if (type >= 0) {
    out.Printf("Game is %s type %s\r\n", GameTypeName(type), s.networked.load() ? "Networked" : "Local");
  } else {
    out.Text("Not in game\r\n");
  }
  out.Printf("Number of Clients: %d\r\n", s.clients.load());
  if (Program().serverMode != 0) out.Text("This is Host Only\r\n");
  // Unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFF00 and a tick
  // of 0x100 give 512, printed as "0.512".
  const uint32_t index = platform::GetTickCount() - TheLogFile.StartTime();
  out.Printf("Time Index: %u.%03u\r\n", index / 1000, index % 1000);
  CopyText(text, sizeof text, gGlobalSettings.curTheater, sizeof text - 1);
  out.Printf("Theater: %s\r\n", text);
  // A name longer than 255 bytes is cut to fit, and an unreadable one becomes empty, which leaves
  // out both lines below.
  CopyText(text, sizeof text, Program().gameName.data(), Program().gameName.size());
  if (text[0] != '\0') {
    out.Printf("Used %s file: %s\r\n", GameTypeName(type), text);
    out.Printf("Campaign data version: %d\r\n", s.campaignDataVersion.load());
  }
  out.Printf("Avionics: %d\r\n", IsRealisticAvionics() ? 1 : 0);
  out.Printf("FCC: %d-%d\r\n", s.fireControl[0].load(), s.fireControl[1].load());
  out.Printf("Last recorded LOD %d number %d\r\n", s.lastLod.load(), s.lodNumber.load());
}

void WriteFault(platform::SafeWriter& out, const platform::crash::Fault& fault) {
  const uint32_t code = CrashExceptionCode(fault);
  out.Printf("Exception code: %08X %s\r\n", code, CrashExceptionName(fault));
  const uintptr_t ip = platform::InstructionPointer(fault.context);
  // Static, so it takes no room on the handler's stack. It also keeps its contents between calls,
  // which is why the path is cleared below when no mapping is found.
  static platform::MemoryMapping module;
  unsigned section = 0;
  uint64_t offset = 0;
  if (platform::FindMapping(ip, module)) {
    // Without a section the position in the file is printed instead: a mapping of offset 0x1000
    // starting at 0x400000 turns the address 0x400234 into 0x1234.
    if (!platform::FindElfSection(module, ip, section, offset)) offset = module.offset + (ip - module.start);
  } else {
    module.path[0] = '\0';
  }
  out.Printf("Fault address:  %016lX %02X:%016lX %s\r\n", static_cast<unsigned long>(ip), section,
             static_cast<unsigned long>(offset), module.path);
  // A signal sent by a process has no faulting address to explain, so the sender is shown instead.
  // The name is looked up now, and a failed lookup prints "ended".
  if (fault.kind == platform::crash::FaultKind::sent) {
    char sender[64];
    if (fault.sentByItself) {
      platform::SafeFormat(sender, sizeof sender, "this process");
    } else if (!platform::ProcessCommandName(fault.senderPid, sender, sizeof sender)) {
      platform::SafeFormat(sender, sizeof sender, "ended");
    }
    out.Printf("Signal %d sent by process %d (%s), user %d.\r\n", fault.signal, fault.senderPid, sender,
               fault.senderUid);
  } else if (code == 0xC0000005 || code == 0xC00000FD) {
    // Three answers: negative when the direction is unknown, zero for a read, positive for a
    // write.
    const int write = platform::FaultWasWrite(fault.context);
    out.Printf("%s location %016lx caused an access violation.\r\n",
               write < 0 ? "Access to" : write ? "Write to" : "Read from", static_cast<unsigned long>(fault.address));
  }
  out.Text("Code: ");
  const auto* at = reinterpret_cast<const uint8_t*>(ip);
  for (int i = 0; i < 16; ++i) {
    uint8_t byte = 0;
    if (platform::SafeCopy(&byte, at + i, 1)) {
      out.Printf("%02x ", byte);
    } else {
      out.Text("?? ");
    }
  }
  out.Text("\r\n");
}

void WriteStack(platform::SafeWriter& out, const platform::crash::Fault& fault) {
  out.Text("\r\nStack dump (old format):\r\n");
  // Rounds down to a whole word, so an address ending in 0x35 starts the dump at 0x30.
  uintptr_t at = platform::StackPointer(fault.context) & ~uintptr_t{7};
  size_t left = kStackWords;
  // A known stack top above the pointer limits the dump: 100 bytes left make 12 words, printed as
  // lines of eight and four. Otherwise the full limit stands and the first failed copy ends the
  // dump.
  if (fault.stackHigh > at) left = std::min<size_t>(left, (fault.stackHigh - at) / sizeof(uintptr_t));
  while (left > 0) {
    uintptr_t words[8];
    const size_t count = left < 8 ? left : 8;
    // The line is copied whole before any of it is printed, so a failure leaves no half-written
    // line.
    if (!platform::SafeCopy(words, reinterpret_cast<const void*>(at), count * sizeof(uintptr_t))) break;
    out.Printf("%016lx:", static_cast<unsigned long>(at));
    for (size_t i = 0; i < count; ++i) out.Printf(" %016lx", static_cast<unsigned long>(words[i]));
    out.Text("\r\n");
    at += count * sizeof(uintptr_t);
    left -= count;
  }
}

}  // namespace

// Translates the platform's kind of fault to the code a Windows report would show. There is no
// default label: a kind without a case drops to the signal code at the end.
uint32_t CrashExceptionCode(const platform::crash::Fault& fault) {
  using platform::crash::FaultKind;
  switch (fault.kind) {
    case FaultKind::accessViolation: return 0xC0000005;
    case FaultKind::stackOverflow: return 0xC00000FD;
    case FaultKind::misaligned: return 0x80000002;
    case FaultKind::pageError: return 0xC0000006;
    case FaultKind::illegalInstruction: return 0xC000001D;
    case FaultKind::privilegedInstruction: return 0xC0000096;
    case FaultKind::intDivideByZero: return 0xC0000094;
    case FaultKind::intOverflow: return 0xC0000095;
    case FaultKind::floatDivideByZero: return 0xC000008E;
    case FaultKind::floatOverflow: return 0xC0000091;
    case FaultKind::floatUnderflow: return 0xC0000093;
    case FaultKind::floatInexact: return 0xC000008F;
    case FaultKind::floatInvalid: return 0xC0000090;
    case FaultKind::floatSubscript: return 0xC000008C;
    case FaultKind::breakpoint: return 0x80000003;
    case FaultKind::singleStep: return 0x80000004;
    case FaultKind::abort: return kAbortCode;
    case FaultKind::sent:
    case FaultKind::other: break;
  }
  // Puts the signal number in the low bits, so signal 11 becomes 0xE000000B and can't match a
  // table entry.
  return 0xE0000000u | static_cast<uint32_t>(fault.signal);
}

// The table is searched by code rather than by kind, so CrashExceptionCode alone decides how a
// fault is classed.
const char* CrashExceptionName(const platform::crash::Fault& fault) {
  const uint32_t code = CrashExceptionCode(fault);
  for (const CodeName& entry : kExceptionNames) {
    if (entry.code == code) return entry.name;
  }
  return platform::crash::SignalText(fault.signal);
}

void WriteCrashReportText(platform::SafeWriter& out, const platform::crash::Fault& fault, const char* threadName,
                          const CrashReportFacts& facts) {
  out.Text("//=====================================================\r\n");
  out.Printf("Exception report created by %s in %s\r\n", threadName, facts.versionText);
  out.Text("\r\nSystem details:\r\n");
  WriteSystem(out, facts);
  WriteSituation(out);
  WriteFault(out, fault);
  out.Text("\r\nRegisters:\r\n");
  platform::WriteRegisterLines(out, fault.context);
  // Optional, as it can add up to 256 lines after the registers.
  if (g_bOldStackDump) WriteStack(out, fault);
  out.Text("\r\n");
}
