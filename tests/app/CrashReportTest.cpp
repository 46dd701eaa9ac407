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

class CrashReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = folder / "calix";
    std::filesystem::copy_file(CALIX_CRASH_CHILD, program);
  }
  // The shell's status of the child: 128 + the signal that ended it.
  int Run(const std::string& mode) const {
    const std::string command = "cd '" + folder.Path() + "' && env " + kChildEnvironment + " ./calix " + mode +
                                " >/dev/null 2>'" + (folder / "stderr") + "'";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

struct CrashCase {
  const char* mode;
  int signal;
  const char* thread;
  const char* exception;     // in the "Exception code:" line
  const char* frame;         // a function gdb shows in the dump's backtrace
};

TEST_F(CrashReportTest, OneReportAndADumpGdbOpensForEachKindOfFault) {
  const std::vector<CrashCase> cases = {
      {"null-write", SIGSEGV, "WinMain Thread", "C0000005 ACCESS_VIOLATION", "FaultNullWrite"},
      {"abort", SIGABRT, "WinMain Thread", "40000015 Aborted", "main"},
      {"thread", SIGSEGV, "SimLoop Thread", "C0000005 ACCESS_VIOLATION", "FaultNullWrite"},
      {"early", SIGSEGV, "Unhandled Thread", "C0000005 ACCESS_VIOLATION", "FaultNullWrite"},
      {"overflow", SIGSEGV, "WinMain Thread", "C00000FD STACK_OVERFLOW", "Recurse"},
  };
  for (const CrashCase& c : cases) {
    SCOPED_TRACE(c.mode);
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
  EXPECT_TRUE(std::regex_search(report, std::regex("\r\n[0-9a-f]{16}:( [0-9a-f]{16}){8}\r\n")));
}

TEST_F(CrashReportTest, FaultsOfTwoThreadsGiveOneReportAndReportsAccumulate) {
  EXPECT_EQ(Run("two-threads"), 128 + SIGSEGV);
  EXPECT_EQ(Count(Report(), "Exception report created by "), 1) << Report();
  EXPECT_TRUE(Report().find("created by Campaign Thread") != std::string::npos ||
              Report().find("created by SimLoop Thread") != std::string::npos);
  EXPECT_EQ(Run("abort"), 128 + SIGABRT);
  EXPECT_EQ(Count(Report(), "\r\n\r\n\r\n\r\n//=====================================================\r\n"), 2);
}

TEST_F(CrashReportTest, EarlierReportsGoToTheUploadTool) {
  EXPECT_EQ(Run("upload"), 0);
  // Nothing to hand over: the missing tool is no warning.
  EXPECT_EQ(ReadFile(folder / "Calixlog.txt").find("<general/warn>"), std::string::npos);


  ASSERT_EQ(Run("null-write"), 128 + SIGSEGV);
  EXPECT_EQ(Run("upload"), 0);
  EXPECT_NE(ReadFile(folder / "Calixlog.txt").find("<general/warn>:No exe ctdupl.exe"), std::string::npos);
  EXPECT_NE(ReadFile(folder / "Calixlog.txt").find("Crash reports to hand over: " + program + ".rpt " + program + ".dmp"),
            std::string::npos)
      << ReadFile(folder / "Calixlog.txt");

  WriteFile(folder / "ctdupl.exe", "#!/bin/sh\necho \"$0 $*\" > handed.txt\n");
  std::filesystem::permissions(folder / "ctdupl.exe", std::filesystem::perms::owner_all);
  EXPECT_EQ(Run("upload"), 0);
  EXPECT_EQ(ReadFile(folder / "handed.txt"), folder.Path() + "/ctdupl.exe " + program + ".rpt " + program +
                                                 ".dmp Calixlog.txt\n");
}

}  // namespace
