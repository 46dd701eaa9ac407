/*
 * Feeds small config texts through ParseConfigFile, ReadLogSettings and ReadConfigFiles, and
 * checks what ends up in the global g_ variables, the check file and the log. The parsing tests
 * use unnamed temporary files, while the location tests lay out real folders, because the choice
 * of file is what they examine. The variables and TheLogFile are shared by the whole process, so
 * the fixture resets the variables after each test, and a test that changes the log puts it back
 * itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "app/ConfigFiles.h"
#include "app/ConfigTables.h"
#include "app/log/LogFile.h"
#include "platform/files/FileSystem.h"

namespace {

constexpr const char* kCheckHeader = "//This file contains differences between parsed values and default .exe values.";

// An open temporary file holding the text, positioned at its start.
platform::fs::UniqueFile FileWith(const std::string& text) {
  // std::tmpfile opens for both writing and reading, so one handle can be filled here and then
  // handed to the parser. The file has no name to clean up and is removed when it is closed.
  platform::fs::UniqueFile file(std::tmpfile());
  std::fputs(text.c_str(), file.get());
  // C requires a repositioning or a flush between writing and reading the same stream. Without it
  // the parser would also start at the end of the text and see no lines.
  std::rewind(file.get());
  return file;
}

std::string ContentOf(FILE* file) {
  // The parser leaves the position behind its last output, so reading has to go back to the start
  // first.
  std::rewind(file);
  std::string text;
  // The character stays an int until it has been compared, because EOF must remain distinct from
  // the byte 0xFF.
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

// Parses the lines and returns what went to the check file.
std::string Parse(const std::string& lines) {
  const platform::fs::UniqueFile file = FileWith(lines);
  const platform::fs::UniqueFile check(std::tmpfile());
  ParseConfigFile(file.get(), check.get());
  return ContentOf(check.get());
}

class ConfigFilesTest : public ::testing::Test {
 protected:
  // The variables are globals and would otherwise carry one test's settings into the next.
  void TearDown() override { ResetConfigVariables(); }
};

// One config line with its two visible effects. An empty report means that nothing differed or
// that the line was not accepted; the stored check tells which variable values go with it.
struct SetCase {
  const char* line;
  const char* report;            // what the check file receives
  std::function<bool()> stored;  // the variables afterwards
};

TEST_F(ConfigFilesTest, SetLinesStoreAndReportTheirDifferences) {
  // The type prefix must match in case but the rest of the name need not: G_FRadarScale is
  // ignored, while g_fradarscale is found and reported in the table's spelling. An integer's
  // default is printed in the base of the line, so 0x20 is reported against 0x5a and 32 against
  // 90. A line with leading blanks, an unclosed quote or a value of the wrong type changes
  // nothing, yet the blank after "set" may be missing.
  const SetCase cases[] = {
      {"set g_bLogEvents 5\n", "set g_bLogEvents 5\t//default = 1\n", [] { return g_bLogEvents; }},
      {"set g_bLogEvents 0\n", "set g_bLogEvents 0\t//default = 1\n", [] { return !g_bLogEvents; }},
      {"set g_bLogEvents 1\n", "", [] { return g_bLogEvents; }},
      {"set G_FRadarScale 2\n", "", [] { return g_fRadarScale == 1.0f; }},
      {"set g_fradarscale 2\n", "set g_fRadarScale 2.000000\t//default = 1.000000\n",
       [] { return g_fRadarScale == 2.0f; }},
      {"set g_fRadarScale 1.0\n", "", [] { return g_fRadarScale == 1.0f; }},
      {"set g_nMaxHC 0x20\n", "set g_nMaxHC 0x20\t//default = 0x5a\n", [] { return g_nMaxHC == 32; }},
      {"set g_nMaxHC 32\n", "set g_nMaxHC 32\t//default = 90\n", [] { return g_nMaxHC == 32; }},
      {"set g_nMaxHC 90\n", "", [] { return g_nMaxHC == 90; }},
      {"set g_nUploadRate -5\n", "set g_nUploadRate -5\t//default = 25600\n", [] { return g_nUploadRate == -5; }},
      {"set g_sServerName \"My Server\"\n", "set g_sServerName \"My Server\"\t//default = \"\"\n",
       [] { return std::string(g_sServerName) == "My Server"; }},
      {"set g_sMasterServerName \"0\"\n", "", [] { return std::string(g_sMasterServerName) == "0"; }},
      {"set g_sServerName \"no closing quote\n", "", [] { return g_sServerName[0] == '\0'; }},
      {"  set g_fRadarScale 2\n", "", [] { return g_fRadarScale == 1.0f; }},
      {"// set g_fRadarScale 2\n", "", [] { return g_fRadarScale == 1.0f; }},
      {"set g_fNoSuchVariable 2\n", "", [] { return g_fRadarScale == 1.0f; }},
      {"set g_nMaxHC many\n", "", [] { return g_nMaxHC == 90; }},
      {"set g_sServerName 5\n", "", [] { return g_sServerName[0] == '\0'; }},
      {"set g_bMPFix5 1\n", "set g_bMPFix5 1\t//default = 0\n", [] { return g_bMPFix5 && g_bMPFix5_Second; }},
      {"set g_bMPFix5 0\n", "", [] { return !g_bMPFix5 && g_bMPFix5_Second; }},
      {"setg_fRadarScale 3\n", "set g_fRadarScale 3.000000\t//default = 1.000000\n",
       [] { return g_fRadarScale == 3.0f; }},
      {"set g_fRadarScale 2\r\n", "set g_fRadarScale 2.000000\t//default = 1.000000\n",
       [] { return g_fRadarScale == 2.0f; }},
      // Names shorter than a type prefix, or a prefix alone, name nothing.
      {"set ab 5\n", "", [] { return g_nMaxHC == 90 && g_bLogEvents; }},
      {"set g 1\n", "", [] { return g_nMaxHC == 90 && g_bLogEvents; }},
      {"set g_ 0x10\n", "", [] { return g_nMaxHC == 90; }},
      {"set g_n 5\n", "", [] { return g_nMaxHC == 90; }},
      {"set g_b 0\n", "", [] { return g_bLogEvents; }},
      {"set g_f 2\n", "", [] { return g_fRadarScale == 1.0f; }},
      {"set g_s \"x\"\n", "", [] { return g_sServerName[0] == '\0'; }},
      {"set\n", "", [] { return g_nMaxHC == 90; }},
      {"set \t \n", "", [] { return g_nMaxHC == 90; }},
  };
  for (const SetCase& test : cases) {
    SCOPED_TRACE(test.line);
    // A report compares with the value held before the line, so each case needs the defaults.
    // Without this, "set g_fRadarScale 1.0" would follow a case that stored 2 and would report a
    // difference instead of nothing.
    ResetConfigVariables();
    EXPECT_EQ(Parse(test.line), test.report);
    EXPECT_TRUE(test.stored());
  }
}

// Both lines are in one parse, with no reset between them. The first goes from 1 to 2 and reports
// 1; the second goes from 2 to 3 and reports 2, although the built-in value is still 1.
TEST_F(ConfigFilesTest, TheDefaultOfAReportIsWhatTheVariableHeldJustBefore) {
  EXPECT_EQ(Parse("set g_fRadarScale 2\nset g_fRadarScale 3\n"),
            "set g_fRadarScale 2.000000\t//default = 1.000000\n"
            "set g_fRadarScale 3.000000\t//default = 2.000000\n");
}

TEST_F(ConfigFilesTest, ALongTextIsCutAt63CharactersAndTerminated) {
  const std::string value(100, 'x');
  const std::string kept(63, 'x');
  // The report shows the shortened text, so it matches what was stored and not what the line said.
  EXPECT_EQ(Parse("set g_sServerName \"" + value + "\"\n"), "set g_sServerName \"" + kept + "\"\t//default = \"\"\n");
  EXPECT_EQ(std::string(g_sServerName), kept);
  EXPECT_STREQ(g_sServerLocation, "");  // the next buffer is untouched
}

// A line is read whole: the rest of a long comment is never taken as a line of its own, and a long
// line keeps its first 255 characters.
TEST_F(ConfigFilesTest, ALineLongerThan255CharactersIsOneLine) {
  // Two slashes and 253 letters make exactly 255 characters. A reader that stopped there and took
  // the rest as a new line would find a valid "set g_fRadarScale 3" and store it.
  const std::string comment = "//" + std::string(253, 'x');
  EXPECT_EQ(comment.size(), 255u);
  Parse(comment + "set g_fRadarScale 3\n");
  EXPECT_FLOAT_EQ(g_fRadarScale, 1.0f);
  // The setting takes the first 20 characters and the 300 blanks follow it, so the cut at 255
  // removes only blanks.
  Parse("set g_fRadarScale 4 " + std::string(300, ' ') + "\n");
  EXPECT_FLOAT_EQ(g_fRadarScale, 4.0f);
}

TEST_F(ConfigFilesTest, WithoutACheckFileDifferencesGoToTheLogAsRawLines) {
  TempFolder folder;
  TheLogFile.SetFileName(folder / "log.txt");
  const platform::fs::UniqueFile file = FileWith("set g_fRadarScale 2\nset g_nMaxHC 90\n");
  ParseConfigFile(file.get(), nullptr);
  // Lines may still be buffered in the log, so they are flushed before the file is read back.
  TheLogFile.Flush();
  const auto lines = ReadLines(folder / "log.txt");
  // The log is shared and outlives this test, so it must let go of the file before the folder goes
  // out of scope.
  TheLogFile.SetFileName("");
  int found = 0;
  for (const std::string& line : lines) {
    if (line.find("RadarScale") != std::string::npos) {
      // The whole line is compared, which shows that it carries no category or other prefix and
      // could be pasted back into a config file.
      EXPECT_EQ(line, "set g_fRadarScale 2.000000\t//default = 1.000000");
      ++found;
    }
    // g_nMaxHC already holds 90, so setting it to 90 is no difference and leaves no line.
    EXPECT_EQ(line.find("MaxHC"), std::string::npos);
  }
  // Without the count the loop would also pass on an empty log.
  EXPECT_EQ(found, 1);
}

TEST_F(ConfigFilesTest, LogLinesConfigureTheLogAndOthersAreSkipped) {
  // The keyword is matched without regard to case, so LOG counts, but it must be a whole word, so
  // logx does not. The commented line and the set line are passed over, which is why g_fRadarScale
  // stays at 1 below.
  const platform::fs::UniqueFile file =
      FileWith("// log airframe debug\nLOG campaign trace\nlogx atc debug\nset g_fRadarScale 2\nlog mp deag\n");
  ReadLogSettings(file.get());
  EXPECT_NE(TheLogFile.Mask(LogCat::campaign) & LogLevel::trace, 0u);
  EXPECT_NE(TheLogFile.Mask(LogCat::mp) & LogLevel::deag, 0u);
  EXPECT_EQ(TheLogFile.Mask(LogCat::airframe) & LogLevel::debug, 0u);
  EXPECT_EQ(TheLogFile.Mask(LogCat::atc) & LogLevel::debug, 0u);
  EXPECT_FLOAT_EQ(g_fRadarScale, 1.0f);
  // The masks belong to the shared log and the fixture resets only variables, so the two
  // categories changed here are set to none and then to fatal and warn.
  TheLogFile.Configure("campaign none mp none");
  TheLogFile.Configure("campaign fatal campaign warn mp fatal mp warn");
}

TEST_F(ConfigFilesTest, FormattedSetLinesReadBackToTheSameValues) {
  std::snprintf(g_sServerName, kConfigTextSize, "A server");
  g_fMinCloudWeather = 2500.5f;
  g_nMaxHC = -7;
  g_bLogEvents = false;
  // FormatConfigSetLine returns a line without its end, so the caller adds the line break the
  // parser splits on.
  const std::string lines = FormatConfigSetLine("g_sServerName") + "\n" + FormatConfigSetLine("g_fMinCloudWeather") +
                            "\n" + FormatConfigSetLine("g_nMaxHC") + "\n" + FormatConfigSetLine("g_bLogEvents") + "\n";
  EXPECT_EQ(lines,
            "set g_sServerName \"A server\"\nset g_fMinCloudWeather 2500.500000\nset g_nMaxHC -7\n"
            "set g_bLogEvents 0\n");
  // After the reset the variables hold their defaults again, so the values checked below can only
  // come from the formatted lines.
  ResetConfigVariables();
  Parse(lines);
  EXPECT_STREQ(g_sServerName, "A server");
  EXPECT_FLOAT_EQ(g_fMinCloudWeather, 2500.5f);
  EXPECT_EQ(g_nMaxHC, -7);
  EXPECT_FALSE(g_bLogEvents);
  // An unknown name gives an empty string, and so does one too short to hold a type prefix.
  EXPECT_EQ(FormatConfigSetLine("g_fNoSuchVariable"), "");
  EXPECT_EQ(FormatConfigSetLine("x"), "");
}

// The program's folder and the current folder of ReadConfigFiles.
class ConfigFileLocationTest : public ConfigFilesTest {
 protected:
  // The path of the program itself, not of its folder: ReadConfigFiles cuts the last part off. No
  // file of this name is created, since only the path matters.
  std::string Program() const { return root / "program/calix"; }
  std::string ProgramFile(const std::string& name) const { return root / ("program/" + name); }
  std::string Current() const { return root / "current"; }
  std::string CurrentFile(const std::string& name) const { return root / ("current/" + name); }

  void SetUp() override {
    std::filesystem::create_directories(root / "program");
    std::filesystem::create_directories(root / "current");
  }

  TempFolder root;
};

TEST_F(ConfigFileLocationTest, CalixCfgInTheProgramFolderWinsOverTheCurrentFolder) {
  WriteFile(ProgramFile("calix.cfg"), "set g_fRadarScale 2\n");
  // The second line tells the two possibilities apart: if this file were read first and then
  // overridden, g_fRadarScale would still be 2 but g_nMaxHC would be 1.
  WriteFile(CurrentFile("calix.cfg"), "set g_fRadarScale 3\nset g_nMaxHC 1\n");
  ReadConfigFiles(Program(), Current(), false);
  EXPECT_FLOAT_EQ(g_fRadarScale, 2.0f);
  EXPECT_EQ(g_nMaxHC, 90);
  EXPECT_FALSE(std::filesystem::exists(ProgramFile("checked_calix.txt")));
}

TEST_F(ConfigFileLocationTest, CalixCfgIsTakenFromTheCurrentFolderWhenTheProgramFolderHasNone) {
  WriteFile(CurrentFile("calix.cfg"), "set g_fRadarScale 3\n");
  // The current folder is accepted with a trailing slash as well as without one.
  ReadConfigFiles(Program(), Current() + "/", true);
  EXPECT_FLOAT_EQ(g_fRadarScale, 3.0f);
  // The check file belongs to the program folder even when the settings came from the current
  // folder. It starts with the header and an empty line.
  EXPECT_EQ(ReadLines(ProgramFile("checked_calix.txt")),
            (std::vector<std::string>{kCheckHeader, "", "set g_fRadarScale 3.000000\t//default = 1.000000"}));
  EXPECT_FALSE(std::filesystem::exists(CurrentFile("checked_calix.txt")));
}

TEST_F(ConfigFileLocationTest, CalixServerCfgIsReadOnlyFromTheProgramFolderAndOnlyForSetLines) {
  WriteFile(ProgramFile("calix.cfg"), "set g_fRadarScale 2\n");
  WriteFile(ProgramFile("calixserver.cfg"), "log gui fm\nset g_fRadarScale 4\nset g_bLogEvents 0\n");
  WriteFile(CurrentFile("calixserver.cfg"), "set g_nMaxHC 1\n");
  ReadConfigFiles(Program(), Current(), true);
  EXPECT_FLOAT_EQ(g_fRadarScale, 4.0f);
  EXPECT_FALSE(g_bLogEvents);
  EXPECT_EQ(g_nMaxHC, 90);
  EXPECT_EQ(TheLogFile.Mask(LogCat::gui) & LogLevel::fm, 0u);
  EXPECT_EQ(ReadLines(ProgramFile("checked_calix.txt")),
            (std::vector<std::string>{kCheckHeader, "", "set g_fRadarScale 2.000000\t//default = 1.000000"}));
  // calix.cfg is applied first and calixserver.cfg on top of it, so the second check file gives 2,
  // the value from calix.cfg, as the default of g_fRadarScale.
  EXPECT_EQ(ReadLines(ProgramFile("checked_calixserver.txt")),
            (std::vector<std::string>{kCheckHeader, "", "set g_fRadarScale 4.000000\t//default = 2.000000",
                                      "set g_bLogEvents 0\t//default = 1"}));
}

TEST_F(ConfigFileLocationTest, ABackslashAlsoEndsTheProgramFolder) {
  WriteFile(ProgramFile("calix.cfg"), "set g_nMaxHC 5\n");
  // The current folder is left empty, so the 5 can only come from the program folder.
  ReadConfigFiles(root / "program\\calix", "", false);
  EXPECT_EQ(g_nMaxHC, 5);
}

TEST_F(ConfigFileLocationTest, AProgramNameWithoutAFolderReadsNothing) {
  WriteFile(CurrentFile("calix.cfg"), "set g_nMaxHC 5\n");
  // Neither name contains a separator, so there is no program folder, and then even the calix.cfg
  // in the current folder is not read.
  ReadConfigFiles("calix", Current(), false);
  ReadConfigFiles("", Current(), false);
  EXPECT_EQ(g_nMaxHC, 90);
}

TEST_F(ConfigFileLocationTest, ACheckFileThatCannotBeCreatedSendsTheDifferencesToTheLog) {
  WriteFile(CurrentFile("calix.cfg"), "set g_nMaxHC 5\n");
  TheLogFile.SetFileName(root / "log.txt");
  // The folder "missing" does not exist, so the settings are found in the current folder while the
  // check file cannot be opened beside the program.
  ReadConfigFiles(root / "missing/calix", Current(), true);
  TheLogFile.Flush();
  const std::string log = ReadFile(root / "log.txt");
  TheLogFile.SetFileName("");
  EXPECT_EQ(g_nMaxHC, 5);
  EXPECT_NE(log.find("\nset g_nMaxHC 5\t//default = 90\n"), std::string::npos) << log;
}

}  // namespace
