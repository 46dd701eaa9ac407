#pragma once
// The log: one text file, filtered by category and level.
//
// A line passes when its level has the anytime bit, or when the mask of its category (or of the
// category "all") shares a bit with its level. A line that fails costs two mask tests and no
// formatting; callers with expensive arguments test Passes() themselves first. Every line starts
// "%d.%03d(%u) <%s/%s>:" (seconds and milliseconds since start, kernel thread id, category,
// level), preceded by the clock time "%02d:%02d:%02d " in the timestamp mode; the raw level bit
// writes the text alone. Any thread may log: lines never interleave.
//
// Configure() takes the setting words of a "log" line of calix.cfg or of "-log":
//   level <level>              OR the level into every category ("none" clears them all)
//   <category> <level>         OR the level into one category ("none" clears it)
//   options <mode>             add a mode: ods screen flush flushcrit datelog append timestamp
//   options scrolldelay <n>    the screen output's scroll delay
//   file <name>                the file name (start-up resets it to the default afterwards)
// Words are separated by blanks, tabs, "=", "-" and line ends.
#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace LogCat {
enum : int {
  gui = 0, campaign = 1, airtasking = 2, navaltasking = 3, groundtasking = 4, vu = 5, mp = 6, digi = 7, atc = 8,
  weapon = 9, campweapons = 10, campweapons_a2a = 11, campweapons_a2g = 12, campweapons_g2a = 13,
  campweapons_g2g = 14, campweapons_nav = 15, campweapons_other = 16, graphics = 17, airframe = 18, labels = 19,
  general = 20, weather = 21, cockpit = 22, view = 23, missile = 24, voice = 25, refuel = 26, radar = 27,
  input = 28, all = 29,
};
constexpr int kCount = 30;
}  // namespace LogCat

namespace LogLevel {
enum : uint32_t {
  none = 0, fatal = 1, warn = 2, notice = 4, trace = 8, debug = 16, deag = 32, fm = 64,
  raw = 0x80,  // not a level: the line is written without its prefix
  mpjoin = 0x100, anytime = 0x8000000, all = 0xfffffff,
};
}  // namespace LogLevel

namespace LogMode {
enum : uint32_t {
  ods = 1, screen = 2, flush = 4, datelog = 8, append = 16, flushcrit = 32, timestamp = 64, scrolldelay = 128,
  disabled = 0x8000,  // set after the file could not be opened
};
}  // namespace LogMode

// Receives each line in the screen mode: (argument, text, scroll delay).
using LogScreenOutput = void (*)(uint32_t argument, const char* text, int scrollDelay);

class LogFile {
 public:
  static constexpr size_t kLineBuffer = 8192;

  LogFile();
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // The filter of LogPrint.
  bool Passes(int category, uint32_t level) const;
  // Formats and writes one line; only the category test of the filter applies.
  void Write(int category, uint32_t level, const char* format, va_list arguments);
  void Configure(std::string_view settings);
  // An empty name chooses the default: "Calixlog.txt", or with the datelog mode
  // "Calixlog_YYYY-MM-DD_hh-mm-ss.txt". A changed name closes the open file.
  void SetFileName(std::string_view name);
  void Flush();
  // Lines written reach the file at most a second after they were logged: each line, and a
  // caller that runs now and then (the menus' control thread), flush what is older than that.
  void FlushIfDue();

  void SetScreenOutput(LogScreenOutput output, uint32_t argument);
  void SetEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }

  uint32_t Mask(int category) const;
  uint32_t Modes() const { return modes_.load(std::memory_order_relaxed); }
  int ScrollDelay() const { return scrollDelay_; }
  std::string FileName() const;
  // The tick count when the log was built (the start of the program's time index).
  uint32_t StartTime() const { return startTime_; }

  static const char* CategoryName(int category);
  static const char* LevelName(uint32_t level);

 private:
  bool MaskTest(int category, uint32_t level) const;
  bool OpenLocked();

  std::atomic<uint32_t> masks_[LogCat::kCount];
  std::atomic<uint32_t> modes_{LogMode::flushcrit};
  std::atomic<bool> enabled_{true};
  int scrollDelay_ = 15;
  uint32_t startTime_;
  mutable std::recursive_mutex lock_;
  FILE* file_ = nullptr;
  bool unflushed_ = false;
  uint32_t lastFlush_ = 0;
  std::string fileName_;
  bool hasName_ = false;
  LogScreenOutput screenOutput_ = nullptr;
  uint32_t screenArgument_ = 0;
};

// The program's log.
extern LogFile TheLogFile;

int LogPrint(int category, uint32_t level, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Writes every message box the program shows to the log (general, warn).
void LogMessageBoxes();

// A data file the program read and found empty, cut short or malformed: the text (which names the
// file and what is wrong in it) is logged in the category at warn. With `tellPlayer`, for a fault
// that changes what the player gets (key bindings, options, rules, sounds, theater data), it also
// goes to standard error as "[Damaged data file] <text>", where a player who started the program
// from a terminal sees it.
void LogDataFileProblem(int category, bool tellPlayer, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Logs "Error:  line <line>, <source> on <date>: <message>" in general at warn.
void LogError(const char* message, int line, const char* sourceFile, const char* buildDate);

// Logs the message as fatal, shows it in a box ending "\nPress OK to Quit" and ends the process
// with exit code -1. Headless the box does not wait.
[[noreturn]] void ErrorExit(const char* message, int line, const char* sourceFile, const char* buildDate);
