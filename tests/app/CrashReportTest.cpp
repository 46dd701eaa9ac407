// A child program faults on purpose; its report and dump are read back, the dump through gdb.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"

namespace {

// The child's sanitizers leave the crash signals to the program's own handler.
constexpr const char* kChildEnvironment =
    "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigfpe=0:handle_sigill=0:"
    "allow_user_segv_handler=1:detect_leaks=0:detect_stack_use_after_return=0 UBSAN_OPTIONS=handle_segv=0";

// Runs a private copy of the child program in a temporary folder and reads back what it leaves
// there: calix.rpt, calix.dmp and its error output. A new folder for each test keeps reports
// apart, because the child appends to an existing report.
class CrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer takes the crash signals for its own reports, so the program's handler never runs";
#endif
    program = folder / "calix";
    // The report and the dump take their names and place from the program's path, so the copy's
    // name decides what the helpers below look for.
    std::filesystem::copy_file(CALIX_CRASH_CHILD, program);
  }
  // The shell's status of the child: 128 + the signal that ended it.
  int Run(const std::string& mode) const { return Shell("./calix " + mode); }
  // Runs the child the way the line says, in the folder, with the sanitizers' options.
  int Shell(const std::string& line) const {
    // The child uses relative names such as "ready" and "Calixlog.txt", so it has to start inside
    // the folder. Its error output is kept in a file to be shown when a check fails.
    const std::string command = "cd '" + folder.Path() + "' && export " + kChildEnvironment + " && " + line +
                                " >/dev/null 2>'" + (folder / "stderr") + "'";
    const int status = std::system(command.c_str());
    // A child killed by a signal still lets the shell exit normally with 128 plus the signal, such
    // as 139 for SIGSEGV (11). The result -1 means that the shell itself did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The error stream is merged in because gdb prints its complaints about a dump there, and tests
  // search for them. The option -nx keeps a user's gdb start-up files from changing the output.
  std::string Gdb(const std::string& commands) const {
    return testsupport::RunTool("gdb -batch -nx " + commands + " '" + program + "' '" + (folder / "calix.dmp") +
                                "' 2>&1");
  }
  std::string Report() const { return ReadFile(folder / "calix.rpt"); }
  static int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
  }

  TempFolder folder;
  std::string program;
};

// The signal is expected as the child's end even though a handler has run: after the report is
// written, the process must still die of the original signal.
struct CrashCase {
  const char* mode;
  int signal;
  const char* thread;
  const char* exception;     // in the "Exception code:" line
  const char* frame;         // a function gdb shows in the dump's backtrace
};

TEST_F(CrashReportTest, OneReportAndADumpGdbOpensForEachKindOfFault) {
  // "early" faults before main names its thread, so the report falls back to "Unhandled Thread".
  // "overflow" ends with the same signal as a bad write but must be told apart as a stack
  // overflow. "abort" is raised directly in main, so main is the frame to find.
  const std::vector<CrashCase> cases = {
      {"null-write", SIGSEGV, "WinMain Thread", "C0000005 ACCESS_VIOLATION", "FaultNullWrite"},
      {"abort", SIGABRT, "WinMain Thread", "40000015 Aborted", "main"},
      {"thread", SIGSEGV, "SimLoop Thread", "C0000005 ACCESS_VIOLATION", "FaultNullWrite"},
      {"early", SIGSEGV, "Unhandled Thread", "C0000005 ACCESS_VIOLATION", "FaultNullWrite"},
      {"overflow", SIGSEGV, "WinMain Thread", "C00000FD STACK_OVERFLOW", "Recurse"},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.mode);
    // Reports accumulate in one file, so without removing it the second case would count two. An
    // old dump could likewise hide that no new one was written.
    std::filesystem::remove(folder / "calix.rpt");
    std::filesystem::remove(folder / "calix.dmp");
    EXPECT_EQ(Run(c.mode), 128 + c.signal) << ReadFile(folder / "stderr");
    const std::string report = Report();
    EXPECT_EQ(Count(report, "Exception report created by "), 1) << report;
    EXPECT_NE(report.find(std::string("Exception report created by ") + c.thread + " in Calix version 1.10.1.70224\r\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(std::string("Exception code: ") + c.exception + "\r\n"), std::string::npos) << report;
    const std::string backtrace = testsupport::RunTool("gdb -batch -nx -ex bt '" + program + "' '" +
                                                       (folder / "calix.dmp") + "' 2>&1");
    EXPECT_NE(backtrace.find("Program terminated with signal"), std::string::npos) << backtrace;
    EXPECT_NE(backtrace.find(c.frame), std::string::npos) << backtrace;
  }
}

TEST_F(CrashReportTest, TheReportNamesTheSystemTheFaultAndTheRegisters) {
  ASSERT_EQ(Run("null-write"), 128 + SIGSEGV);
  const std::string report = Report();
  // Each piece is searched for on its own, so their order is not checked. The child writes to
  // address 16, which appears as 10 in hexadecimal in the access violation line.
  const std::vector<std::string> lines = {
      "\r\n\r\n\r\n\r\n//=====================================================\r\n",
      "\r\n\r\nSystem details:\r\nError occurred at ",
      program + ", run by ",
      " processor(s), type ",
      " MBytes physical memory. ",
      "\r\nOS: ",
      "\r\nVersion: Calix 1.010 (build 70224)\r\n",
      "\r\nData files version: \r\n",
      "\r\nNot in game\r\nNumber of Clients: 0\r\nTime Index: ",
      "\r\nTheater: \r\nAvionics: 0\r\nFCC: 255-255\r\nLast recorded LOD 0 number 0\r\n",
      "Write to location 0000000000000010 caused an access violation.\r\n",
      "\r\nCode: ",
      "\r\n\r\nRegisters:\r\nRAX:",
      "\r\nCS:RIP:",
      "\r\nFlags:",
      "\r\n\r\nStack dump (old format):\r\n",
  };
  for (const std::string& line : lines) EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  EXPECT_TRUE(std::regex_search(report, std::regex("Error occurred at \\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\r\n")));
  EXPECT_TRUE(std::regex_search(report, std::regex("Fault address:  [0-9A-F]{16} [0-9A-F]{2}:[0-9A-F]{16} " + program)));
  EXPECT_TRUE(std::regex_search(report, std::regex("Code: ([0-9a-f]{2} ){16}\r\n")));
  // A stack line is an address followed by eight words of 16 hexadecimal digits, which makes 64
  // bytes of stack per line.
  EXPECT_TRUE(std::regex_search(report, std::regex("\r\n[0-9a-f]{16}:( [0-9a-f]{16}){8}\r\n")));
}

TEST_F(CrashReportTest, TheDumpHoldsEveryThreadsRegistersAndStacksAndLeavesTheRestOut) {
  ASSERT_EQ(Run("many-threads"), 128 + SIGSEGV) << ReadFile(folder / "stderr");
  const std::string threads = Gdb("-ex 'info threads' -ex 'thread apply all bt'");
  EXPECT_EQ(threads.find("Couldn't find general-purpose registers"), std::string::npos) << threads;
  // Six waiting threads and the main thread, which faults once all six have arrived.
  EXPECT_EQ(Count(threads, "\nThread "), 7) << threads;
  // gdb prints the frame with or without the argument types, as its symbols allow.
  EXPECT_EQ(Count(threads, "::WaitInPlace"), 6) << "each waiting thread's stack unwinds\n" << threads;
  EXPECT_NE(threads.find("FaultNullWrite"), std::string::npos) << threads;
  // Stacks, registers, the modules and the small data: not the 400 MB the program wrote.
  EXPECT_LT(std::filesystem::file_size(folder / "calix.dmp"), 100u << 20);
}

TEST_F(CrashReportTest, ASignalFromAnotherProcessIsReportedAsSentByIt) {
  // The child creates "ready" from main, when its crash handler is already armed, so the signal
  // cannot arrive too early. The final wait passes the child's status on as the shell's own.
  EXPECT_EQ(Shell("{ ./calix wait & child=$!; while [ ! -f ready ]; do sleep 0.05; done; kill -SEGV $child; "
                  "wait $child; }"),
            128 + SIGSEGV);
  const std::string report = Report();
  EXPECT_NE(report.find("Exception code: E000000B Segmentation fault\r\n"), std::string::npos) << report;
  // kill is run by the shell, so the sender named in the report is that shell, whichever one the
  // system uses as sh.
  EXPECT_TRUE(std::regex_search(report, std::regex("\r\nSignal 11 sent by process \\d+ \\((sh|bash|dash)\\), user \\d+\\.\r\n")))
      << report;
  // A sent signal has no faulting address, so the report must not describe it as a memory access.
  EXPECT_EQ(report.find("access violation"), std::string::npos) << report;
}

TEST_F(CrashReportTest, TheReportShowsTheCardAndTheGame) {
  // The child stores game type 4, networked and two clients before it faults, and the report turns
  // these into the words and the number below.
  ASSERT_EQ(Run("in-game"), 128 + SIGSEGV);
  const std::string report = Report();
  EXPECT_NE(report.find("\r\nCard: DXContext::Init - DriverInfo - \"test\" - \"Test Card\"\r\n"
                        "Game is Campaign type Networked\r\nNumber of Clients: 2\r\n"),
            std::string::npos)
      << report;
}

TEST_F(CrashReportTest, FaultsOfTwoThreadsGiveOneReportAndReportsAccumulate) {
  EXPECT_EQ(Run("two-threads"), 128 + SIGSEGV);
  EXPECT_EQ(Count(Report(), "Exception report created by "), 1) << Report();
  // The threads fault at nearly the same time and either may come first, so both names are
  // accepted.
  EXPECT_TRUE(Report().find("created by Campaign Thread") != std::string::npos ||
              Report().find("created by SimLoop Thread") != std::string::npos);
  EXPECT_EQ(Run("abort"), 128 + SIGABRT);
  // The second run adds its report behind the first, so the separator that opens a report occurs
  // twice.
  EXPECT_EQ(Count(Report(), "\r\n\r\n\r\n\r\n//=====================================================\r\n"), 2);
}

TEST_F(CrashReportTest, EarlierReportsGoToTheUploadTool) {
  EXPECT_EQ(Run("upload"), 0);
  // Nothing to hand over: the missing tool is no warning.
  EXPECT_EQ(ReadFile(folder / "Calixlog.txt").find("<general/warn>"), std::string::npos);


  // Now a report and a dump exist but the tool does not, which has to give the warning and name
  // the files left to hand over.
  ASSERT_EQ(Run("null-write"), 128 + SIGSEGV);
  EXPECT_EQ(Run("upload"), 0);
  EXPECT_NE(ReadFile(folder / "Calixlog.txt").find("<general/warn>:No exe ctdupl.exe"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "Calixlog.txt").find("Crash reports to hand over: " + program + ".rpt " + program + ".dmp"),
            std::string::npos)
      << ReadFile(folder / "Calixlog.txt");

  // This script takes the tool's place and writes down its own path and arguments, so the command
  // line can be checked.
  WriteFile(folder / "ctdupl.exe", "#!/bin/sh\necho \"$0 $*\" > handed.txt\n");
  std::filesystem::permissions(folder / "ctdupl.exe", std::filesystem::perms::owner_all);
  EXPECT_EQ(Run("upload"), 0);
  // The tool is started by its full path with the report, the dump and the log, in that order. The
  // file is read as soon as the child has ended, so the tool must have run by then.
  EXPECT_EQ(ReadFile(folder / "handed.txt"), folder.Path() + "/ctdupl.exe " + program + ".rpt " + program +
                                                 ".dmp Calixlog.txt\n");
}

}  // namespace
