// The text-file printer: the job file it writes, `lp` given the job when it is on the PATH and the
// job kept when it is not, a job file that cannot be made failing the job; the 8-bit text
// conversion against Python's code page.
#include "platform/files/Printer.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TempFolder.h"
#include "platform/DebugOutput.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// PATH replaced while it lives.
class PathSetting {
 public:
  // The old value is copied into a string because the pointer from getenv may no longer hold once
  // setenv changes the variable.
  explicit PathSetting(const std::string& path) : old_(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "") {
    ::setenv("PATH", path.c_str(), 1);
  }
  ~PathSetting() { ::setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// The calls in a braced list run from left to right, so the job is built in this order. The
// heading (kind 1) is added last on purpose: the job file must still put it before the body text
// (kind 2).
int RunJob(platform::Printer& printer) {
  for (const int result : {printer.SetTitle("Title"), printer.SetMargin(0.5), printer.SetCopies(1), printer.SetPageStyle(2),
                           printer.AddText(2, "first\n"), printer.AddText(2, "second"), printer.AddText(1, "Briefing")}) {
    EXPECT_GE(result, 0);
  }
  return printer.Print(0);
}

TEST(PrinterTest, WithoutLpTheJobIsWrittenAndKept) {
  TempFolder folder;
  std::string debug;
  // The sink holds a reference to the local string, so it must be taken out again before the test
  // ends.
  platform::SetDebugOutputSink([&](std::string_view text) { debug += text; });
  {
    // The folder holds no lp and is the whole PATH, so the search finds none.
    const PathSetting path(folder.Path());
    platform::FilePrinter printer(folder / "job.txt");
    EXPECT_EQ(RunJob(printer), 0);
  }
  platform::SetDebugOutputSink(nullptr);
  // The title comes first, then the heading, a blank line and the body; "second" was added without
  // a line end and gets one.
  EXPECT_EQ(ReadFile(folder / "job.txt"), "Title\nBriefing\n\nfirst\nsecond\n");
  EXPECT_NE(debug.find("No lp"), std::string::npos) << debug;
}

TEST(PrinterTest, LpOnThePathIsHandedTheJobFile) {
  TempFolder folder;
  const std::string lp = folder / "lp";
  std::ofstream(lp) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (folder / "args") << "\"\n";
  ::chmod(lp.c_str(), 0755);
  {
    // The test's folder comes first, so its lp is found before one installed on the system.
    const PathSetting path(folder.Path() + ":/bin:/usr/bin");
    EXPECT_EQ(platform::FindOnPath("lp"), lp);
    platform::FilePrinter printer(folder / "job.txt");
    EXPECT_EQ(RunJob(printer), 0);
  }
  // The job name handed to lp is the heading "Briefing", not the title set with SetTitle. The "--"
  // ends the options, so the file name cannot be taken for one.
  EXPECT_EQ(ReadFile(folder / "args"), "-n\n1\n-t\nBriefing\n--\n" + (folder / "job.txt") + "\n");
}

TEST(PrinterTest, AJobFileThatCannotBeMadeFailsTheJob) {
  TempFolder folder;
  platform::SetDebugOutputSink([](std::string_view) {});
  platform::FilePrinter printer(folder / "missing/job.txt");
  // RunJob expects the setup calls to succeed even here, so the bad path shows only in the result
  // of Print.
  EXPECT_LT(RunJob(printer), 0);
  platform::SetDebugOutputSink(nullptr);
  EXPECT_LT(printer.AddText(7, "x"), 0) << "only kinds 1 and 2";
}

TEST(PrinterTest, EightBitTextBecomesUtf8AsPythonDecodesTheCodePage) {
  std::string all;
  // The counter is an int: an 8-bit one could not pass 0xFF to end the loop.
  for (int byte = 0x20; byte <= 0xFF; ++byte) all += static_cast<char>(byte);
  TempFolder folder;
  std::ofstream(folder / "in.bin", std::ios::binary) << all;
  // Bytes the code page leaves undefined become U+FFFD through errors='replace', and the
  // conversion under test must do the same.
  const std::string command = "python3 -c \"import sys; sys.stdout.buffer.write(open(sys.argv[1],'rb').read()"
                              ".decode('cp1252', errors='replace').encode('utf-8'))\" " +
                              (folder / "in.bin") + " > " + (folder / "out.txt");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(platform::Cp1252ToUtf8(all), ReadFile(folder / "out.txt"));
}

}  // namespace
