// The program itself, started with -checkcfg on a sample installation written by calix-mkdata:
// the check files it writes next to itself list what its configuration files change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SampleInstallation.h"
#include "TempFolder.h"

namespace {

// Each test gets its own temporary folder holding a freshly made sample installation in "data" and
// a copy of the program in "program". It writes configuration files, runs the copy through the
// shell until the menus, and then compares the check files or the log. Keeping the two folders
// apart lets a test tell output written beside the program from output written to the working
// folder.
constexpr const char* kCheckHeader = "//This file contains differences between parsed values and default .exe values.";

class CheckConfigRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Run(std::string("'") + CALIX_MKDATA + "' '" + Data() + "' >/dev/null"), 0);
    std::filesystem::create_directories(root / "program");
    std::filesystem::copy_file(CALIX_PROGRAM, Program());
  }

  std::string Data() const { return root / "data"; }
  std::string Program() const { return root / "program/calix"; }
  std::string ProgramFile(const char* name) const { return root / (std::string("program/") + name); }

  // Runs the program from the data folder, headless, with its own registry stand-in, to its menus.
  int RunProgram(const std::string& arguments) const {
    // The data folder becomes the working folder, and timeout ends a start that hangs after 120
    // seconds. Paths stand in single quotes, so they may hold spaces but no single quote.
    return Run("cd '" + Data() + "' && XDG_CONFIG_HOME='" + (root / "xdg") +
               "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 /bin/sh '" + CloseAtTheMenus(root.Path()) + "' '" +
               Program() + "' " + arguments + " " + kMenusLog + " >/dev/null 2>&1");
  }

  static int Run(const std::string& command) {
    // system returns a wait status, not the exit code; a shell that did not exit normally gives
    // -1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempFolder root;
};

TEST_F(CheckConfigRunTest, TheCheckFilesListEveryChangedValue) {
  // Two lines must have no effect: the name in other capitals leaves g_fRadarScale at 2.5, not 9,
  // and the indented one leaves g_nMaxHC at 0x20, not 1.
  WriteFile(Data() + "/calix.cfg",
            "// a sample configuration\n"
            "log level warn\n"
            "set g_fRadarScale 2.5\n"
            "set g_fMinCloudWeather 1500\n"
            "set g_nMaxHC 0x20\n"
            "set g_nUploadRate 12000\n"
            "set g_bLogEvents 5\n"
            "set G_FRadarScale 9\n"
            "set g_sServerName \"Calix test server\"\n"
            "  set g_nMaxHC 1\n");
  // This file's differences are measured against what calix.cfg left, so 3 is listed with 2.500000
  // as its default, not 1.000000.
  WriteFile(ProgramFile("calixserver.cfg"), "set g_fRadarScale 3\nset g_bMPFix5 1\n");
  // The switch counts even inside a longer word.
  ASSERT_EQ(RunProgram("x-checkcfgx"), kStartEndsAtTheMenus);
  EXPECT_EQ(ReadLines(ProgramFile("checked_calix.txt")),
            (std::vector<std::string>{
                kCheckHeader,
                "",
                "set g_fRadarScale 2.500000\t//default = 1.000000",
                "set g_nMaxHC 0x20\t//default = 0x5a",
                "set g_nUploadRate 12000\t//default = 25600",
                "set g_bLogEvents 5\t//default = 1",
                "set g_sServerName \"Calix test server\"\t//default = \"\"",
            }));
  EXPECT_EQ(ReadLines(ProgramFile("checked_calixserver.txt")),
            (std::vector<std::string>{kCheckHeader, "", "set g_fRadarScale 3.000000\t//default = 2.500000",
                                      "set g_bMPFix5 1\t//default = 0"}));
  EXPECT_FALSE(std::filesystem::exists(Data() + "/checked_calix.txt"));
}

TEST_F(CheckConfigRunTest, WithoutTheSwitchNoCheckFileIsWritten) {
  WriteFile(Data() + "/calix.cfg", "set g_fRadarScale 2.5\n");
  ASSERT_EQ(RunProgram("-nosound"), kStartEndsAtTheMenus);
  EXPECT_FALSE(std::filesystem::exists(ProgramFile("checked_calix.txt")));
  // The difference went to the log instead, as a line of its own.
  const std::string log = ReadFile(Data() + "/Calixlog.txt");
  // The newlines at both ends make the match cover a whole log line.
  EXPECT_NE(log.find("\nset g_fRadarScale 2.500000\t//default = 1.000000\n"), std::string::npos) << log;
}

TEST_F(CheckConfigRunTest, TheSampleCalixCfgChangesNothing) {
  // Without this check a missing file could pass for one that changes nothing.
  ASSERT_TRUE(std::filesystem::exists(Data() + "/calix.cfg"));
  ASSERT_EQ(RunProgram("-checkcfg"), kStartEndsAtTheMenus);
  EXPECT_EQ(ReadLines(ProgramFile("checked_calix.txt")), (std::vector<std::string>{kCheckHeader, ""}));
}

}  // namespace
