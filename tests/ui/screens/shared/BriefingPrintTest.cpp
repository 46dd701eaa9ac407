// Printing a document: Briefing.txt in the data folder (its layout checked by Python and iconv,
// appended blocks, an empty document, a folder that cannot take it), which outputs each setting
// of g_nPrintToFile reaches, and the printer's calls in their order.
#include "ui/screens/shared/BriefingPrint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "platform/DebugOutput.h"
#include "platform/files/Printer.h"
#include "ui/text/C_StringTable.h"

namespace {

// The tests swap a fake printer, a string table, a temporary data folder and a debug sink into the
// program's globals, then call PrintBriefing or WriteBriefingFile and look at what came out. File
// output is read back byte for byte, and printer output ends up as one string per call in gCalls.
// Because those globals outlive a test, the fixture sets them before each one and puts them back
// afterwards. The last test takes the fake printer out and lets the program's own one write its
// job into the data folder.
std::vector<std::string> gCalls;
// Counts from zero into gCalls. At -1 no call fails, since the index compared with it is at least
// 0 once a call has been logged.
int gFailAt = -1;  // the call that answers a failure

class TestPrinter : public platform::Printer {
 public:
  int SetTitle(const std::string& title) override { return Call("title " + title); }
  // std::to_string writes a double with six decimals, which is why a margin of 0.5 is expected as
  // "0.500000".
  int SetMargin(double inches) override { return Call("margin " + std::to_string(inches)); }
  int SetCopies(int copies) override { return Call("copies " + std::to_string(copies)); }
  int SetPageStyle(int style) override { return Call("style " + std::to_string(style)); }
  int AddText(int kind, const std::string& text) override { return Call("text " + std::to_string(kind) + " " + text); }
  int Print(int flags) override { return Call("print " + std::to_string(flags)); }

 private:
  // The call is logged before the failure check, so a failing call is itself in the log: with
  // gFailAt at 4, the fifth call answers -1 and gCalls then holds five entries.
  static int Call(const std::string& what) {
    gCalls.push_back(what);
    return static_cast<int>(gCalls.size()) - 1 == gFailAt ? -1 : 0;
  }
};

// The printer made here belongs to the caller, so its log is kept in the global gCalls, which can
// still be read once the printer is gone.
std::unique_ptr<platform::Printer> MakeTestPrinter(const std::string&) { return std::make_unique<TestPrinter>(); }

// Binary mode keeps CR LF pairs as they are on disk. A file that cannot be opened reads as an
// empty string, so tests that care about its existence open an ifstream themselves.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class BriefingPrintTest : public testing::Test {
 protected:
  void SetUp() override {
    strings_.Setup(1000);
    strings_.SetString(650, "Calix briefing");
    strings_.SetString(651, "Printed on ");
    // Single-byte CP1252 text: \xe9 is an accented e. The checks expect this byte unchanged in the
    // file and as \xc3\xa9 after conversion to UTF-8.
    strings_.SetString(652, "End of briefing \xe9t\xe9");
    gStringTable = &strings_;
    savedData_ = gFolders.data;
    gFolders.data = folder_.Path();
    platform::SetPrinterFactory(&MakeTestPrinter);
    // The sink captures this fixture, so TearDown has to clear it before the fixture is destroyed.
    platform::SetDebugOutputSink([this](std::string_view text) { debug_ += text; });
    gCalls.clear();
    gFailAt = -1;
  }
  // Undoes the global changes made by SetUp and by the test bodies, including the print settings,
  // so that the next test starts with setting 0 and appending off.
  void TearDown() override {
    platform::SetDebugOutputSink(nullptr);
    platform::SetPrinterFactory(nullptr);
    gFolders.data = savedData_;
    gStringTable = nullptr;
    g_nPrintToFile = 0;
    g_bAppendToBriefingFile = false;
  }
  std::string File() const { return ReadFile(folder_ / "Briefing.txt"); }

  TempFolder folder_;
  C_StringTable strings_;
  std::string savedData_, debug_;
};

TEST_F(BriefingPrintTest, TheFileHoldsTheHeaderTheLinesAndTheFooterWithCrLf) {
  g_nPrintToFile = 1;
  // The input carries two edge cases: a lone CR inside a line, which must not count as a line end,
  // and a final newline, which leaves an empty line before the footer.
  ASSERT_EQ(PrintBriefing("First line\nSecond\r line\n", "Briefing"), 1);
  EXPECT_TRUE(gCalls.empty()) << "file-only printing never touches the printer";
  // Python reads the file: CR LF line ends, the dashes, the heading texts, even seconds; it prints
  // the document's lines and the footer.
  const std::string check = std::string("python3 - ") + (folder_ / "Briefing.txt") + " > " + (folder_ / "py.txt") + R"( <<'EOF'
import re, sys
data = open(sys.argv[1], 'rb').read()
assert data.endswith(b'\r\n\r\n')
lines = data.split(b'\r\n')
assert lines[0] == b'-' * 56, lines[0]
head = re.match(rb'^Calix briefingPrinted on (\d+)/(\d+)/(\d{4}) (\d\d):(\d\d):(\d\d)\.$', lines[1])
assert head, lines[1]
assert int(head.group(6)) % 2 == 0
import datetime
y, mo, d, h, mi, se = (int(head.group(i)) for i in (3, 1, 2, 4, 5, 6))
assert abs((datetime.datetime.now() - datetime.datetime(y, mo, d, h, mi, se)).total_seconds()) < 10
for line in lines[2:-2]:
    sys.stdout.buffer.write(line.decode('cp1252').encode('utf-8') + b'\n')
EOF)";
  // A failed Python assert gives a non-zero exit status, and the file's content is then shown in
  // the message. The heredoc's quoted 'EOF' stops the shell from expanding the $ and backslashes
  // in the script.
  ASSERT_EQ(std::system(check.c_str()), 0) << File();
  // The script drops the two header lines and the two empty pieces that the closing CR LF CR LF
  // leaves after splitting, so what remains is the document, its empty last line and the footer.
  EXPECT_EQ(ReadFile(folder_ / "py.txt"), "First line\nSecond\r line\n\nEnd of briefing \xc3\xa9t\xc3\xa9\n");
  const std::string iconv = "iconv -f CP1252 -t UTF-8 " + (folder_ / "Briefing.txt") + " > /dev/null";
  // iconv fails on a byte that CP1252 does not define, so a zero status means the whole file
  // converts.
  EXPECT_EQ(std::system(iconv.c_str()), 0);
}

TEST_F(BriefingPrintTest, AppendingAddsABlockPerDocumentAndReplacingKeepsOne) {
  g_nPrintToFile = 1;
  g_bAppendToBriefingFile = true;
  ASSERT_EQ(PrintBriefing("one", "Briefing"), 1);
  ASSERT_EQ(PrintBriefing("two", "Debriefing"), 1);
  const std::string dashes(56, '-');
  std::string text = File();
  EXPECT_EQ(text.find(dashes), 0u);
  // The first dash line covers offsets 0 to 55, so a search from 1 finds only 55 dashes left
  // there. A hit therefore has to be the header of a second block.
  EXPECT_NE(text.find(dashes, 1), std::string::npos);
  // The line ends on both sides make each document a whole line of its own, and the comparison
  // puts the first one printed first.
  EXPECT_LT(text.find("\r\none\r\n"), text.find("\r\ntwo\r\n"));
  g_bAppendToBriefingFile = false;
  ASSERT_EQ(PrintBriefing("three", "Briefing"), 1);
  text = File();
  EXPECT_EQ(text.find(dashes, 1), std::string::npos);
  EXPECT_EQ(text.find("one"), std::string::npos);
}

TEST_F(BriefingPrintTest, AnEmptyDocumentIsOneEmptyLineBetweenHeaderAndFooter) {
  ASSERT_EQ(WriteBriefingFile("", "Briefing.txt"), 1);
  const std::string text = File();
  // The header's second line closes with a full stop after the time. Cutting the text there keeps
  // the changing date out of the exact comparison below.
  const size_t header = text.find(".\r\n");
  ASSERT_NE(header, std::string::npos);
  EXPECT_EQ(text.substr(header), ".\r\n\r\nEnd of briefing \xe9t\xe9\r\n\r\n");
}

TEST_F(BriefingPrintTest, AFileThatCannotBeWrittenIsAFailureWhenItIsTheOnlyOutput) {
  // This subfolder is never created, so opening the output file in it fails.
  gFolders.data = folder_ / "no such folder";
  g_nPrintToFile = 1;
  EXPECT_EQ(PrintBriefing("text", "Briefing"), 0);
  EXPECT_NE(debug_.find("Failed to open briefing output file\n"), std::string::npos);
  g_nPrintToFile = 3;
  EXPECT_EQ(PrintBriefing("text", "Briefing"), 1) << "with the printer too, the printer's answer counts";
  gFolders.data = folder_.Path();
  // The folder can be written again here, so the missing string table is the one remaining reason
  // for the failure.
  gStringTable = nullptr;
  EXPECT_EQ(WriteBriefingFile("text", "Briefing.txt"), 0);
  EXPECT_FALSE(std::ifstream(folder_ / "Briefing.txt").good()) << "no file without the menus' texts";
}

TEST_F(BriefingPrintTest, ThePrinterGetsItsCallsInOrderAndEachSettingItsOutputs) {
  g_nPrintToFile = 0;
  ASSERT_EQ(PrintBriefing("a\nb", "DeBriefing"), 1);
  // The document is split after each newline: "a\nb" becomes "a\n" and "b", both sent with kind 2.
  // The document's name follows them with kind 1, and printing comes last.
  const std::vector<std::string> order = {"title Calix combat flight simulator", "margin 0.500000", "copies 1", "style 2",
                                          "text 2 a\n", "text 2 b", "text 1 DeBriefing", "print 0"};
  EXPECT_EQ(gCalls, order);
  EXPECT_FALSE(std::ifstream(folder_ / "Briefing.txt").good()) << "0 never writes the file";
  struct Case {
    int setting;
    bool file, printer;
  };
  for (const Case c : {Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    // The file and the log are cleared for each setting, otherwise output left by the case before
    // would count for this one.
    std::remove((folder_ / "Briefing.txt").c_str());
    gCalls.clear();
    g_nPrintToFile = c.setting;
    EXPECT_EQ(PrintBriefing("x", "Briefing"), 1);
    EXPECT_EQ(std::ifstream(folder_ / "Briefing.txt").good(), c.file) << c.setting;
    EXPECT_EQ(!gCalls.empty(), c.printer) << c.setting;
  }
  // A failing call ends the job there.
  g_nPrintToFile = 0;
  gCalls.clear();
  // Calls 0 to 3 are title, margin, copies and style, so index 4 is the first line of text. Five
  // logged calls show that neither the second line nor the print call followed.
  gFailAt = 4;
  EXPECT_EQ(PrintBriefing("a\nb", "Briefing"), 0);
  EXPECT_EQ(gCalls.size(), 5u);
}

TEST_F(BriefingPrintTest, TheProgramsPrinterWithoutLpKeepsTheJobAndFailsOnlyWhenItCannot) {
  platform::SetPrinterFactory(nullptr);
  // The value is copied into a string because the pointer from getenv may no longer hold once
  // setenv has changed the variable.
  const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", folder_.Path().c_str(), 1);
  g_nPrintToFile = 0;
  // EXPECT rather than ASSERT matters from here on: a failed check must not leave the test before
  // PATH is put back at its end.
  EXPECT_EQ(PrintBriefing("a\nb\xe9", "Briefing"), 1);
  // The kept job opens with the title and the document's name, although the name reaches the
  // printer after the lines, and the CP1252 byte is stored as UTF-8.
  EXPECT_EQ(ReadFile(folder_ / "PrintJob.txt"), "Calix combat flight simulator\nBriefing\n\na\nb\xc3\xa9\n");
  // With no lp to be found and no folder for the job file, nothing can take the job, and
  // PrintBriefing answers 0.
  gFolders.data = folder_ / "no such folder";
  EXPECT_EQ(PrintBriefing("a", "Briefing"), 0);
  ::setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace
