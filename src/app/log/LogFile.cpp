/*
 * Filters log lines by category and level and writes them to a file, with optional copies to the
 * debug output and a screen callback. LogPrint leads through LogPrintV and Passes to Write, which
 * opens the file at the first accepted line, builds the line in a fixed buffer and decides whether
 * to flush. Configure sets masks, modes and file name from a text of settings. Masks and modes are
 * atomics that can be tested without the lock; the file, its name and the flush state are guarded
 * by lock_. Methods call each other while holding that lock, so it must be recursive.
 */
#include "app/log/LogFile.h"
#include "app/log/LogPrintV.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/log/StaticInit.h"
#include "platform/DebugOutput.h"
#include "platform/Process.h"
#include "platform/Thread.h"
#include "platform/Time.h"
#include "platform/desktop/MessageBox.h"
#include "platform/files/FileSystem.h"

LogFile TheLogFile CALIX_STATIC_INIT(kInitLog);

namespace {

struct NamedValue {
  const char* name;
  uint32_t value;
};

// Where two names share a number, the first is the one written in lines.
constexpr NamedValue kCategories[] = {
    {"gui", 0}, {"campaign", 1}, {"airtasking", 2}, {"navaltasking", 3}, {"groundtasking", 4}, {"vu", 5},
    {"mp", 6}, {"digi", 7}, {"atc", 8}, {"weapon", 9}, {"weapons", 9}, {"campweapons", 10},
    {"campweapons_a2a", 11}, {"campweapons_a2g", 12}, {"campweapons_g2a", 13}, {"campweapons_g2g", 14},
    {"campweapons_nav", 15}, {"campweapons_other", 16}, {"graphics", 17}, {"airframe", 18}, {"labels", 19},
    {"general", 20}, {"weather", 21}, {"cockpit", 22}, {"view", 23}, {"missile", 24}, {"voice", 25},
    {"refuel", 26}, {"radar", 27}, {"input", 28}, {"all", 29},
};

// Names are looked up by exact value, so a level whose bits equal no single entry is written as
// "unk".
constexpr NamedValue kLevels[] = {
    {"none", LogLevel::none},     {"fatal", LogLevel::fatal},     {"warn", LogLevel::warn},
    {"notice", LogLevel::notice}, {"trace", LogLevel::trace},     {"debug", LogLevel::debug},
    {"deag", LogLevel::deag},     {"fm", LogLevel::fm},           {"mpjoin", LogLevel::mpjoin},
    {"anytime", LogLevel::anytime}, {"all", LogLevel::all},
};

constexpr NamedValue kModes[] = {
    {"ods", LogMode::ods},           {"screen", LogMode::screen},       {"flush", LogMode::flush},
    {"flushcrit", LogMode::flushcrit}, {"datelog", LogMode::datelog},   {"append", LogMode::append},
    {"timestamp", LogMode::timestamp}, {"scrolldelay", LogMode::scrolldelay},
};

constexpr const char* kStartBanner = "\n################## START ##################\n";

// The result points into a constant table and stays valid; null means the name is unknown. Case
// does not matter.
template <size_t N>
const NamedValue* FindByName(const NamedValue (&table)[N], std::string_view name) {
  for (const auto& entry : table) {
    if (platform::fs::EqualsIgnoreCase(entry.name, name)) return &entry;
  }
  return nullptr;
}

template <size_t N>
const char* NameOf(const NamedValue (&table)[N], uint32_t value) {
  for (const auto& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return "unk";
}

// The words are views into text, which must outlive them. Runs of separators give no empty words,
// so "radar = debug" and "radar=debug" both give two. As '-' separates too, a file name in the
// settings cannot contain one.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  size_t start = 0;
  const auto isSeparator = [](char c) { return c == ' ' || c == '\t' || c == '=' || c == '-' || c == '\n' || c == '\r'; };
  for (size_t i = 0; i <= text.size(); ++i) {
    // Going one step past the end closes the last word; the size test comes first so that text[i]
    // is not read there.
    if (i == text.size() || isSeparator(text[i])) {
      if (i > start) words.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return words;
}

}  // namespace

LogFile::LogFile() : startTime_(platform::GetTickCount()) {
  // Until Configure adds to them, all categories let fatal and warning lines through.
  for (auto& mask : masks_) mask.store(LogLevel::fatal | LogLevel::warn, std::memory_order_relaxed);
}

void LogMessageBoxes() {
  platform::SetMessageBoxLogger([](std::string_view caption, std::string_view text) {
    // The views need not end in a terminator, so their lengths are passed along with the pointers.
    LogPrint(LogCat::general, LogLevel::warn, "Message box \"%.*s\": %.*s", static_cast<int>(caption.size()),
             caption.data(), static_cast<int>(text.size()), text.data());
  });
}

LogFile::~LogFile() {
  std::lock_guard guard(lock_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

const char* LogFile::CategoryName(int category) { return NameOf(kCategories, static_cast<uint32_t>(category)); }

const char* LogFile::LevelName(uint32_t level) { return NameOf(kLevels, level); }

uint32_t LogFile::Mask(int category) const {
  // A category out of range has an empty mask, so its lines pass only through the mask of
  // LogCat::all or the anytime level.
  return category >= 0 && category < LogCat::kCount ? masks_[category].load(std::memory_order_relaxed) : 0;
}

// A level passes if either the category's own mask or the one for all categories has one of its
// bits. LogMode::disabled, set when the file could not be opened, blocks both.
bool LogFile::MaskTest(int category, uint32_t level) const {
  if ((Modes() & LogMode::disabled) != 0) return false;
  return (Mask(category) & level) != 0 || (Mask(LogCat::all) & level) != 0;
}

bool LogFile::Passes(int category, uint32_t level) const {
  // Tested before enabled_, so these lines are let through even while logging is switched off.
  if ((level & LogLevel::anytime) != 0) return true;
  if (!enabled_.load(std::memory_order_relaxed)) return false;
  return MaskTest(category, level);
}

std::string LogFile::FileName() const {
  // Returns a copy made under the lock, because SetFileName may replace the string on another
  // thread.
  std::lock_guard guard(lock_);
  return fileName_;
}

void LogFile::SetScreenOutput(LogScreenOutput output, uint32_t argument) {
  std::lock_guard guard(lock_);
  screenOutput_ = output;
  screenArgument_ = argument;
}

void LogFile::SetFileName(std::string_view name) {
  std::lock_guard guard(lock_);
  // An empty name asks for the default one, with the local time in it if datelog is set at this
  // moment. Setting "datelog" after the name has been chosen does not change it.
  const std::string old = fileName_;
  if (!name.empty()) {
    fileName_ = std::string(name);
  } else if ((Modes() & LogMode::datelog) != 0) {
    const platform::LocalTime now = platform::GetLocalTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "_%4d-%02d-%02d_%02d-%02d-%02d", now.year, now.month, now.day, now.hour,
                  now.minute, now.second);
    fileName_ = std::string("Calixlog") + stamp + ".txt";
  } else {
    fileName_ = "Calixlog.txt";
  }
  // Keeps OpenLocked from putting the default in place of a chosen name.
  hasName_ = true;
  // The same name keeps the open file; closing it here would make the next line reopen it, and
  // outside append mode that empties it.
  if (fileName_ == old) return;
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  // Another file gets its own try: one that could not be opened silences only itself.
  modes_.fetch_and(~static_cast<uint32_t>(LogMode::disabled), std::memory_order_relaxed);
}

// Call with lock_ held. On failure the disabled mode makes MaskTest refuse further lines, so the
// open is not repeated for each of them; a new file name clears it.
bool LogFile::OpenLocked() {
  if (!hasName_) SetFileName("");
  const bool append = (Modes() & LogMode::append) != 0;
  file_ = platform::fs::OpenFile(fileName_, append ? "a" : "w");
  if (file_ == nullptr) {
    modes_.fetch_or(LogMode::disabled, std::memory_order_relaxed);
    return false;
  }
  // Every run marks its start, so runs appended to one file can be told apart.
  std::fputs(kStartBanner, file_);
  return true;
}

void LogFile::Write(int category, uint32_t level, const char* format, va_list arguments) {
  // Tested here as well, for callers that come without LogPrintV. Lines with the anytime bit skip
  // the test and so try to open the file even when it is disabled.
  if ((level & LogLevel::anytime) == 0 && !MaskTest(category, level)) return;

  // Held to the end, so lines from several threads do not mix. The debug output and the screen
  // callback also run under it, which makes a slow callback hold up other threads that log.
  std::lock_guard guard(lock_);
  if (file_ == nullptr) {
    if (!OpenLocked()) return;
    lastFlush_ = platform::GetTickCount();
  }

  char text[kLineBuffer];
  size_t length = 0;
  // Raw lines get no time, thread or category in front.
  if ((level & LogLevel::raw) == 0) {
    // Unsigned subtraction stays right when the tick counter wraps around. An elapsed 12345 ms is
    // written as "12.345".
    const uint32_t elapsed = platform::GetTickCount() - startTime_;
    const unsigned thread = platform::CurrentThreadId();
    int written;
    if ((Modes() & LogMode::timestamp) != 0) {
      const platform::LocalTime now = platform::GetLocalTime();
      written = std::snprintf(text, sizeof text, "%02d:%02d:%02d %d.%03d(%u) <%s/%s>:", now.hour, now.minute,
                              now.second, static_cast<int>(elapsed / 1000), static_cast<int>(elapsed % 1000), thread,
                              CategoryName(category), LevelName(level));
    } else {
      written = std::snprintf(text, sizeof text, "%d.%03d(%u) <%s/%s>:", static_cast<int>(elapsed / 1000),
                              static_cast<int>(elapsed % 1000), thread, CategoryName(category), LevelName(level));
    }
    // A formatting error gives a negative count, which must not become a huge size_t.
    length = written > 0 ? static_cast<size_t>(written) : 0;
  }
  const int message = std::vsnprintf(text + length, sizeof text - length, format, arguments);
  // vsnprintf returns the length the whole message would have had, not what fitted. With a header
  // of 30 and a message of kLineBuffer characters the sum is too large, so length is held at
  // kLineBuffer - 1, the last text position before the terminator.
  if (message > 0) length = std::min(length + static_cast<size_t>(message), sizeof text - 1);
  // Adds the line end only where the caller gave none. The bound leaves room for the newline and a
  // new terminator.
  if (length < kLineBuffer - 2 && (length == 0 || text[length - 1] != '\n')) {
    text[length++] = '\n';
    text[length] = '\0';
  }

  std::fwrite(text, 1, length, file_);
  unflushed_ = true;
  // Read once, so all decisions about this line use the same modes even if Configure runs
  // meanwhile.
  const uint32_t modes = Modes();
  if ((modes & LogMode::flush) != 0 ||
      ((modes & LogMode::flushcrit) != 0 && (level & (LogLevel::fatal | LogLevel::warn)) != 0)) {
    std::fflush(file_);
    unflushed_ = false;
    lastFlush_ = platform::GetTickCount();
  } else {
    // There is no timer behind this: a waiting line reaches the file when a later call finds a
    // second has passed, or through Flush.
    FlushIfDue();
  }
  if ((modes & LogMode::ods) != 0) platform::DebugOutput(std::string_view(text, length));
  // The callback gets a pointer to the local buffer, which is gone after Write returns, so it must
  // copy what it wants to keep.
  if ((modes & LogMode::screen) != 0 && screenOutput_ != nullptr) screenOutput_(screenArgument_, text, scrollDelay_);
}

// Does no harm without an open file. Resetting lastFlush_ starts a new waiting time.
void LogFile::Flush() {
  std::lock_guard guard(lock_);
  if (file_ != nullptr) std::fflush(file_);
  unflushed_ = false;
  lastFlush_ = platform::GetTickCount();
}

void LogFile::FlushIfDue() {
  constexpr uint32_t kLongestWait = 1000;
  std::lock_guard guard(lock_);
  // With the last flush at 5000, a call at 5999 returns and one at 6000 flushes. The lock is taken
  // again in Flush.
  if (file_ == nullptr || !unflushed_ || platform::GetTickCount() - lastFlush_ < kLongestWait) return;
  Flush();
}

// Reads the words as pairs from left to right and passes over unknown ones. "file", "level" and
// "options" use up the next word even if it means nothing to them.
void LogFile::Configure(std::string_view settings) {
  const auto words = SplitWords(settings);
  // Levels add up: "radar debug" keeps the fatal and warning bits set at the start. "none" clears
  // the mask, so "radar none radar debug" leaves debug alone.
  const auto applyLevel = [](std::atomic<uint32_t>& mask, const NamedValue& level) {
    if (level.value == LogLevel::none) {
      mask.store(0, std::memory_order_relaxed);
    } else {
      mask.fetch_or(level.value, std::memory_order_relaxed);
    }
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    const bool hasNext = i + 1 < words.size();
    if (platform::fs::EqualsIgnoreCase(word, "file") && hasNext) {
      SetFileName(words[++i]);
    } else if (platform::fs::EqualsIgnoreCase(word, "level") && hasNext) {
      if (const NamedValue* level = FindByName(kLevels, words[++i])) {
        // Changes every mask, whereas the category word "all" changes just the one mask that
        // MaskTest tries in addition.
        for (auto& mask : masks_) applyLevel(mask, *level);
      }
    } else if (platform::fs::EqualsIgnoreCase(word, "options") && hasNext) {
      if (const NamedValue* mode = FindByName(kModes, words[++i])) {
        modes_.fetch_or(mode->value, std::memory_order_relaxed);
        if (mode->value == LogMode::scrolldelay && i + 1 < words.size()) {
          // The delay is a further word after the mode name. atoi needs a terminated string, hence
          // the copy, and gives 0 for a word that is no number.
          scrollDelay_ = std::atoi(std::string(words[++i]).c_str());
        }
      }
    } else if (const NamedValue* category = FindByName(kCategories, word); category != nullptr && hasNext) {
      // The next word is used up only if it is a level; otherwise the loop looks at it as a word
      // of its own. The table's values index masks_ directly, so a new category must stay within
      // its size.
      if (const NamedValue* level = FindByName(kLevels, words[i + 1])) {
        applyLevel(masks_[category->value], *level);
        ++i;
      }
    }
  }
}

int LogPrint(int category, uint32_t level, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogPrintV(category, level, format, arguments);
  va_end(arguments);
  return 0;
}

int LogPrintV(int category, uint32_t level, const char* format, va_list arguments) {
  // The filter runs before formatting, so a refused line costs a few atomic reads and takes no
  // lock.
  if (TheLogFile.Passes(category, level)) TheLogFile.Write(category, level, format, arguments);
  return 0;
}

// Formats once into a local buffer because the text may go to two places. The message on stderr
// does not depend on the log's masks, so the player is told even if the log drops the line.
void LogDataFileProblem(int category, bool tellPlayer, const char* format, ...) {
  char text[LogFile::kLineBuffer];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  // Both outputs add their own line end, so "bad\n\n" is cut back to "bad" first.
  size_t length = std::strlen(text);
  while (length > 0 && text[length - 1] == '\n') text[--length] = '\0';
  // Passed as an argument, not as the format, so a percent sign in the text is not interpreted.
  LogPrint(category, LogLevel::warn, "%s", text);
  if (tellPlayer) {
    std::fprintf(stderr, "[Damaged data file] %s\n", text);
    std::fflush(stderr);
  }
}

void LogError(const char* message, int line, const char* sourceFile, const char* buildDate) {
  char header[512];
  // Overlong file names are cut at 511 characters; the message is added by LogPrint and does not
  // share this limit.
  std::snprintf(header, sizeof header, "Error:  line %0d, %s on %s", line, sourceFile, buildDate);
  LogPrint(LogCat::general, LogLevel::warn, "%s: %s", header, message);
}

void ErrorExit(const char* message, int line, const char* sourceFile, const char* buildDate) {
  char header[512];
  std::snprintf(header, sizeof header, "Error:  %0d  %s  %s", line, sourceFile, buildDate);
  LogPrint(LogCat::general, LogLevel::fatal, "%s: %s", header, message);
  // Flushed before the box appears, so the reason is already out of the stdio buffer while the box
  // waits and whatever way the process then ends.
  TheLogFile.Flush();
  platform::ShowFatalMessageBox(header, std::string(message) + "\nPress OK to Quit");
  platform::ExitProcess(-1);
}
