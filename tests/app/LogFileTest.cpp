/*
 * Drives a log through configuration text, writes lines by way of a small variadic helper, then
 * reads the file back and compares its text. Most fixtures write into a temporary folder, and a
 * log is destroyed or flushed before its file is read, since lines may still be buffered. The last
 * tests use the global log, through the error functions that write to it.
 */
#include "app/log/LogFile.h"

#include <gtest/gtest.h>

#include <chrono>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "platform/Thread.h"

namespace {

// Asks the filter first and formats nothing when the line is refused, so a test sees the effect of
// Passes and Write together. The va_list is started after that check, which keeps va_start and
// va_end paired on both paths.
void Print(LogFile& log, int category, uint32_t level, const char* format, ...) {
  if (!log.Passes(category, level)) return;
  va_list arguments;
  va_start(arguments, format);
  log.Write(category, level, format, arguments);
  va_end(arguments);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Leaves out the start banner and empty lines, so the tests can count just what they printed. The
// banner begins with a line end, which would otherwise show up as an empty first line.
std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(path));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.find("#### START ####") == std::string::npos) lines.push_back(line);
  }
  return lines;
}

class LogFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return folder_ / "log.txt"; }
  TempFolder folder_;
};

}  // namespace

TEST_F(LogFileTest, FilterByCategoryAndLevel) {
  struct Case {
    const char* configuration;  // nullptr: the defaults
    int category;
    uint32_t level;
    bool passes;
  };
  // Words are applied from left to right. In "level none gui trace" the first pair shuts off the
  // levels everywhere and the second opens trace for gui alone, so gui/trace passes while gui/warn
  // and vu/trace do not. An anytime line passes even after "level none", and an unknown level such
  // as "bogus" opens nothing.
  const Case cases[] = {
      {nullptr, LogCat::mp, LogLevel::warn, true},
      {nullptr, LogCat::mp, LogLevel::fatal, true},
      {nullptr, LogCat::mp, LogLevel::debug, false},
      {"mp debug", LogCat::mp, LogLevel::debug, true},
      {"mp debug", LogCat::vu, LogLevel::debug, false},
      {"all debug", LogCat::vu, LogLevel::debug, true},
      {"level none", LogCat::gui, LogLevel::warn, false},
      {"level none", LogCat::gui, LogLevel::anytime, true},
      {"level none gui trace", LogCat::gui, LogLevel::trace, true},
      {"level none gui trace", LogCat::gui, LogLevel::warn, false},
      {"level none gui trace", LogCat::vu, LogLevel::trace, false},
      {"weapons=notice", LogCat::weapon, LogLevel::notice, true},
      {"level trace", LogCat::radar, LogLevel::trace, true},
      {"gui bogus", LogCat::gui, LogLevel::debug, false},
  };
  for (const Case& c : cases) {
    // A new log for each case keeps one configuration from leaking into the next.
    LogFile log;
    if (c.configuration != nullptr) log.Configure(c.configuration);
    EXPECT_EQ(log.Passes(c.category, c.level), c.passes)
        << (c.configuration ? c.configuration : "(defaults)") << " " << c.category << " " << c.level;
  }
}

TEST_F(LogFileTest, OptionsAddModesAndTheScrollDelay) {
  LogFile log;
  EXPECT_EQ(log.Modes(), static_cast<uint32_t>(LogMode::flushcrit));
  // Each mode is introduced by its own "options" word, and scrolldelay takes the number after it.
  // The modes are added to the default flushcrit, not put in its place.
  log.Configure("options scrolldelay 40 options timestamp");
  EXPECT_EQ(log.ScrollDelay(), 40);
  EXPECT_EQ(log.Modes(), static_cast<uint32_t>(LogMode::flushcrit | LogMode::scrolldelay | LogMode::timestamp));
  log.Configure("file mylog.txt");
  EXPECT_EQ(log.FileName(), "mylog.txt");
  // Start-up resets the name, so a "file" given in a configuration file has no lasting effect.
  log.SetFileName("");
  EXPECT_EQ(log.FileName(), "Calixlog.txt");
  log.Configure("options datelog");
  // An empty name asks for the default name again, which is now built with the date and time
  // because datelog is on.
  log.SetFileName("");
  EXPECT_TRUE(std::regex_match(log.FileName(), std::regex(R"(Calixlog_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.txt)")))
      << log.FileName();
}

TEST_F(LogFileTest, EveryLineCarriesTheTimeThreadCategoryAndLevel) {
  {
    // The log lives in an inner scope so that its end brings buffered lines into the file before
    // Lines reads it.
    LogFile log;
    log.SetFileName(Path());
    log.Configure("all all");
    Print(log, LogCat::general, LogLevel::warn, "hello %d", 7);
    Print(log, LogCat::weapon, LogLevel::anytime, "anytime");
    // The level name is looked up for the whole value: anytime alone has a name, but warn combined
    // with anytime has none and prints as "unk".
    Print(log, LogCat::vu, LogLevel::warn | LogLevel::anytime, "mixed");
    // The raw bit drops the prefix, so the text stands alone on its line.
    Print(log, LogCat::vu, LogLevel::raw | LogLevel::anytime, "raw text\n");
    log.Configure("options timestamp");
    Print(log, LogCat::mp, LogLevel::mpjoin, "stamped");
  }
  const auto lines = Lines(Path());
  ASSERT_EQ(lines.size(), 5u);
  const std::string thread = std::to_string(platform::CurrentThreadId());
  // A number with three decimals comes first, then the thread id in parentheses, then category and
  // level. The id must be that of this thread, which did the printing.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(\d+\.\d{3}\()" + thread + R"(\) <general/warn>:hello 7)")))
      << lines[0];
  EXPECT_TRUE(std::regex_search(lines[1], std::regex(R"(<weapon/anytime>:anytime$)"))) << lines[1];
  EXPECT_TRUE(std::regex_search(lines[2], std::regex(R"(<vu/unk>:mixed$)"))) << lines[2];
  EXPECT_EQ(lines[3], "raw text");
  EXPECT_TRUE(std::regex_match(lines[4], std::regex(R"(\d\d:\d\d:\d\d \d+\.\d{3}\(\d+\) <mp/mpjoin>:stamped)")))
      << lines[4];
}

TEST_F(LogFileTest, ALineEndIsAddedOnlyToTextsShorterThan8190Characters) {
  {
    LogFile log;
    log.SetFileName(Path());
    // The texts sit on both sides of the limit. With 8190 characters no line end is added, so the
    // b's follow the a's directly; with 8189 one is. The text of 10000 is cut to 8191 characters
    // and gets no line end either.
    const std::string exact(8190, 'a');
    const std::string shorter(8189, 'b');
    Print(log, LogCat::general, LogLevel::raw | LogLevel::anytime, "%s", exact.c_str());
    Print(log, LogCat::general, LogLevel::raw | LogLevel::anytime, "%s", shorter.c_str());
    const std::string tooLong(10000, 'c');
    Print(log, LogCat::general, LogLevel::raw | LogLevel::anytime, "%s", tooLong.c_str());
  }
  const std::string text = ReadAll(Path());
  const std::string banner = "\n################## START ##################\n";
  ASSERT_EQ(text.substr(0, banner.size()), banner);
  const std::string body = text.substr(banner.size());
  EXPECT_EQ(body, std::string(8190, 'a') + std::string(8189, 'b') + "\n" + std::string(8191, 'c'));
}

TEST_F(LogFileTest, AppendAddsTheStartBannerForEveryRun) {
  // Each pass builds and destroys a log on the same path, as two program runs would. Finding "run
  // 0" after the second pass proves that the file was extended and not replaced.
  for (int run = 0; run < 2; ++run) {
    LogFile log;
    log.Configure("options append");
    log.SetFileName(Path());
    Print(log, LogCat::general, LogLevel::warn, "run %d", run);
  }
  const std::string text = ReadAll(Path());
  size_t banners = 0;
  // The search restarts one character past each hit, so it moves on and ends when no further
  // banner is found.
  for (size_t at = text.find("START"); at != std::string::npos; at = text.find("START", at + 1)) ++banners;
  EXPECT_EQ(banners, 2u);
  EXPECT_NE(text.find("run 0"), std::string::npos);
  EXPECT_NE(text.find("run 1"), std::string::npos);
}

TEST_F(LogFileTest, FlushModesDecideWhenLinesReachTheFile) {
  LogFile log;
  log.SetFileName(Path());
  log.Configure("all all");
  // By default flushcrit is set, which leaves a notice line in the buffer; "all all" was needed
  // for it to pass the filter at all.
  Print(log, LogCat::general, LogLevel::notice, "buffered");
  EXPECT_EQ(ReadAll(Path()).find("buffered"), std::string::npos);
  // A buffered line reaches the file at most a second later.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // The wait alone is not what the test relies on: this call checks whether the buffer is due and
  // writes it out.
  log.FlushIfDue();
  EXPECT_NE(ReadAll(Path()).find("buffered"), std::string::npos);
  Print(log, LogCat::general, LogLevel::notice, "held");
  EXPECT_EQ(ReadAll(Path()).find("held"), std::string::npos);
  Print(log, LogCat::general, LogLevel::warn, "critical");  // flushcrit flushes warn and fatal lines
  EXPECT_NE(ReadAll(Path()).find("critical"), std::string::npos);
  log.Configure("options flush");
  Print(log, LogCat::general, LogLevel::notice, "flushed");
  EXPECT_NE(ReadAll(Path()).find("flushed"), std::string::npos);
}

TEST_F(LogFileTest, AFileThatCannotBeOpenedDisablesFilteredLines) {
  LogFile log;
  // The parent folders do not exist, so the file cannot be created. The warn line passes the
  // filter at first, and the failed open then sets the disabled mode.
  log.SetFileName(folder_ / "no/such/folder/log.txt");
  Print(log, LogCat::general, LogLevel::warn, "lost");
  EXPECT_NE(log.Modes() & LogMode::disabled, 0u);
  EXPECT_FALSE(log.Passes(LogCat::general, LogLevel::warn));
  EXPECT_TRUE(log.Passes(LogCat::general, LogLevel::anytime));
  // Given a file that opens, the log writes again.
  log.SetFileName(Path());
  Print(log, LogCat::general, LogLevel::warn, "found");
  log.Flush();
  // One line means that "lost" was dropped and not kept for the next file.
  ASSERT_EQ(Lines(Path()).size(), 1u);
  EXPECT_NE(Lines(Path())[0].find("found"), std::string::npos);
}

namespace {
// The screen output is a plain function with a number as its argument, so what it receives is kept
// in these globals.
std::vector<std::string> gScreenLines;
int gScreenDelay = 0;
void ScreenOutput(uint32_t argument, const char* text, int delay) {
  gScreenLines.push_back(std::to_string(argument) + ":" + text);
  gScreenDelay = delay;
}
}  // namespace

TEST_F(LogFileTest, ScreenModeHandsEachLineToTheScreenOutput) {
  LogFile log;
  log.SetFileName(Path());
  log.Configure("options screen options scrolldelay 25");
  log.SetScreenOutput(ScreenOutput, 9);
  Print(log, LogCat::general, LogLevel::raw | LogLevel::anytime, "on screen");
  ASSERT_EQ(gScreenLines.size(), 1u);
  // The 9 given at registration comes back as the argument, and the text arrives with its line end
  // already added.
  EXPECT_EQ(gScreenLines[0], "9:on screen\n");
  EXPECT_EQ(gScreenDelay, 25);
}

TEST_F(LogFileTest, LinesFromSeveralThreadsNeverInterleave) {
  {
    LogFile log;
    log.SetFileName(Path());
    std::vector<std::thread> writers;
    // Four writers with 500 lines each give 2000 lines. The closing "end" and the $ in the pattern
    // make a line that was cut or mixed with another fail the match, while the count reveals lost
    // ones.
    for (int t = 0; t < 4; ++t) {
      writers.emplace_back([&log, t] {
        for (int i = 0; i < 500; ++i) Print(log, LogCat::mp, LogLevel::warn, "writer %d line %d %s", t, i, "end");
      });
    }
    for (auto& writer : writers) writer.join();
  }
  const auto lines = Lines(Path());
  ASSERT_EQ(lines.size(), 2000u);
  for (const auto& line : lines) ASSERT_TRUE(std::regex_search(line, std::regex(R"(<mp/warn>:writer \d line \d+ end$)"))) << line;
}

TEST(LogErrors, LogErrorWritesItsHeaderAtWarn) {
  TempFolder folder;
  TheLogFile.SetFileName(folder / "global.txt");
  LogError("something odd", 42, "Winmain", "Apr  1 2007");
  // The global log outlives the test, so it is flushed by hand before its file is read.
  TheLogFile.Flush();
  EXPECT_NE(ReadAll(folder / "global.txt").find("<general/warn>:Error:  line 42, Winmain on Apr  1 2007: something odd"),
            std::string::npos);
}

TEST(LogErrors, ErrorExitLogsShowsTheBoxAndEndsWithMinusOne) {
  TempFolder folder;
  const std::string path = folder / "fatal.txt";
  // The statement runs in a child process, so the exit does not end the test run. An exit status
  // of -1 is seen as 255, because the system keeps its low eight bits. The box text is matched
  // against the child's stderr, and the log is read afterwards from the file the child left.
  EXPECT_EXIT(
      {
        TheLogFile.SetFileName(path);
        ErrorExit("Failed to open ziplist.fil", 7, "Winmain", "Apr  1 2007");
      },
      ::testing::ExitedWithCode(255), "Failed to open ziplist.fil\nPress OK to Quit");
  EXPECT_NE(ReadAll(path).find("<general/fatal>:Error:  7  Winmain  Apr  1 2007: Failed to open ziplist.fil"),
            std::string::npos);
}
