/*
 * Parses a theater's two text lists into one process-wide state, logs listed files that are
 * missing, empty or faulty, and hands out copies. A load does its reading, parsing and checking on
 * local vectors and takes the lock only to move the results in, so readers never wait on file
 * access. The player's two choices live beside the lists under the same lock, but neither loading
 * nor freeing touches them. The encoders write the format that the parser reads.
 */
#include "campaign/TodWeatherLists.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignSimHooks.h"
#include "resmgr/ResMgr.h"

namespace {

// Longer names are cut to these byte counts; the entry itself stays in the list.
constexpr size_t kNameLength = 49;
constexpr size_t kFileLength = 259;

// The lock guards the four fields below it. The choices are stored without a check against the
// lists, so a choice can name an entry that a newly loaded list lacks; EntryAt then answers false.
struct Lists {
  std::mutex lock;
  std::vector<TodListEntry> tod;
  std::vector<WeatherListEntry> weather;
  int todChoice = 1;
  int rawWeatherChoice = 0;
};

// A function-local static is built once, on first use, even when several threads arrive together,
// and it does not depend on the start-up order of other globals.
Lists& State() {
  static Lists lists;
  return lists;
}

// Pairs ResFOpen with ResFClose on every return path; unique_ptr does not call its deleter for a
// null file.
struct StreamCloser {
  void operator()(FILE* file) const { ResFClose(file); }
};

// Appends to the text rather than replacing it, so a caller reusing a string must clear it first.
// False means only that the file did not open: an empty file gives true and adds nothing.
bool ReadText(const std::string& path, std::string* text) {
  const std::unique_ptr<FILE, StreamCloser> file(ResFOpen(path.c_str(), "rb"));
  if (!file) return false;
  char chunk[4096];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) text->append(chunk, got);
  return true;
}

// The lines of a text, without their line ends (a carriage return before a line feed goes too).
class Lines {
 public:
  // The stream keeps its own copy of the text, so the caller may change or drop the string
  // afterwards.
  explicit Lines(const std::string& text) : in_(text) {}
  // A last line without a line feed still counts as a line.
  bool Next(std::string* line) {
    if (!std::getline(in_, *line)) return false;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }
  // The next line that can name an entry.
  bool NextName(std::string* line) {
    while (Next(line)) {
      // Only the first character decides, so a line starting with a blank is taken as a name even
      // if "#" follows.
      if (!line->empty() && (*line)[0] != '#' && (*line)[0] != ';') return true;
    }
    return false;
  }

 private:
  std::istringstream in_;
};

// Reads the count and up to that many entries of `words` file names each; the files beyond the
// given ones take the second's name. Faults are logged with the file's name.
template <class Entry>
std::vector<Entry> ReadList(const std::string& text, const std::string& shown) {
  std::vector<Entry> entries;
  Lines lines(text);
  std::string line;
  char* end = nullptr;
  long count = 0;
  // When strtol finds no number it leaves end at the start of the line, which tells "abc" from a
  // real 0. "12 entries" reads as 12, and a count of 0 gives an empty list without a warning.
  if (!lines.Next(&line) || (count = std::strtol(line.c_str(), &end, 10), end == line.c_str()) || count < 0) {
    LogPrint(LogCat::general, LogLevel::warn, "%s: the first line holds no entry count\n", shown.c_str());
    return entries;
  }
  // The count is an upper limit: text after the last announced entry is ignored.
  while (static_cast<long>(entries.size()) < count && lines.NextName(&line)) {
    Entry entry;
    entry.name = line.substr(0, kNameLength);
    // The file line must follow its name directly; Next skips nothing, so an empty line here is
    // taken as a line with no files. If the text ends here, the named entry is dropped.
    if (!lines.Next(&line)) break;
    std::istringstream words(line);
    size_t given = 0;
    // The array size is tested before a word is extracted, so surplus words on the line are
    // ignored.
    for (std::string word; given < entry.files.size() && words >> word; ++given) {
      entry.files[given] = word.substr(0, kFileLength);
    }
    // For five files, "a b c" becomes a, b, c, b, b. A lone "a" starts the fill at index 2 and
    // copies the empty second name, so index 1 stays empty too. For two files the loop does not
    // run.
    for (size_t i = std::max<size_t>(given, 2); i < entry.files.size(); ++i) entry.files[i] = entry.files[1];
    entries.push_back(std::move(entry));
  }
  if (static_cast<long>(entries.size()) < count) {
    LogPrint(LogCat::general, LogLevel::warn, "%s: %ld entries announced, %zu read\n", shown.c_str(), count,
             entries.size());
  }
  return entries;
}

bool Openable(const std::string& path) {
  const std::unique_ptr<FILE, StreamCloser> file(ResFOpen(path.c_str(), "rb"));
  return file != nullptr;
}

// A listed file that is there but holds nothing: its time of day or weather cannot be had.
bool Empty(const std::string& path) {
  // A file that does not open is not called empty; CheckListedFiles reports that case first.
  const std::unique_ptr<FILE, StreamCloser> file(ResFOpen(path.c_str(), "rb"));
  return file != nullptr && std::fgetc(file.get()) == EOF;
}

// A time-of-day table ends with the word ZZZZ; one without it lost its end.
bool EndsTodTable(const std::string& path) {
  std::string text;
  // A table that cannot be opened counts as complete, so this check does not report it as cut
  // short.
  if (!ReadText(path, &text)) return true;
  size_t end = text.size();
  while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])) != 0) --end;
  // Trailing white space was skipped above, so a table ending in "ZZZZ" and a few line ends
  // passes. The length test keeps end - 4 from wrapping below zero.
  return end >= 4 && text.compare(end - 4, 4, "ZZZZ") == 0;
}

// Why a raw weather file does not read as the weather's file (the sim's reader judges).
std::string WeatherFileFault(const std::string& path) {
  std::string text;
  // An empty result means no fault to report, which includes a file that did not open.
  if (!ReadText(path, &text)) return {};
  return RawWeatherFileFault(std::vector<uint8_t>(text.begin(), text.end()));
}

// Each entry's first file, in the folder the list's readers look in; the time-of-day tables read
// to their end marker, the weather files by the sim's reader.
template <class Entry>
void CheckListedFiles(const std::vector<Entry>& entries, const std::string& folder, const char* shown,
                      bool todTables) {
  // The checks only log; no entry is removed. They run from missing to empty to bad content, so
  // each entry gets at most one message, and the content checks see files that opened and hold
  // something.
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string name = ListedFileBaseName(entries[i].files[0]);
    if (name.empty() || !Openable(folder + name)) {
      // Entries are shown counted from 1, as TodListEntryAt and WeatherListEntryAt number them.
      LogPrint(LogCat::general, LogLevel::warn, "%s: entry %zu (%s) names \"%s\", which is not in %s\n", shown, i + 1,
               entries[i].name.c_str(), name.c_str(), folder.c_str());
    } else if (Empty(folder + name)) {
      LogDataFileProblem(LogCat::general, true, "%s%s: the file is empty (entry %zu, %s, of %s)", folder.c_str(),
                         name.c_str(), i + 1, entries[i].name.c_str(), shown);
    } else if (todTables && !EndsTodTable(folder + name)) {
      LogDataFileProblem(LogCat::general, true,
                         "%s%s: no ZZZZ ends the time-of-day table: the file is cut short (entry %zu, %s, of %s)",
                         folder.c_str(), name.c_str(), i + 1, entries[i].name.c_str(), shown);
    } else if (const std::string fault = todTables ? std::string() : WeatherFileFault(folder + name); !fault.empty()) {
      LogDataFileProblem(LogCat::general, true, "%s%s: the weather file cannot be read: %s (entry %zu, %s, of %s)",
                         folder.c_str(), name.c_str(), fault.c_str(), i + 1, entries[i].name.c_str(), shown);
    }
  }
}

// For the text to read back the same, an entry name must not be empty or begin with "#" or ";",
// and file names must hold no blanks, since ReadList splits on them.
template <class Entry>
std::string EncodeList(const std::vector<Entry>& entries) {
  std::string text = std::to_string(entries.size()) + "\n";
  for (const Entry& entry : entries) {
    text += entry.name + "\n";
    // Names not given (the tod list's third to fifth take the second's) are left out.
    size_t given = entry.files.size();
    while (given > 1 && entry.files[given - 1].empty()) --given;
    // At least the first name is written, even if empty, so the name and file lines keep
    // alternating.
    for (size_t i = 0; i < given; ++i) text += (i == 0 ? "" : " ") + entry.files[i];
    text += "\n";
  }
  return text;
}

template <class Entry>
bool EntryAt(const std::vector<Entry>& list, int n, Entry* entry) {
  // Entry 1 is list[0]; on false the caller's entry is left as it was.
  if (n < 1 || n > static_cast<int>(list.size())) return false;
  *entry = list[static_cast<size_t>(n - 1)];
  return true;
}

}  // namespace

void LoadTodWeatherLists(const std::string& theaterFolder) {
  // The folder is expected without a trailing separator, as one is added here.
  const std::string folder = theaterFolder + "\\weather\\";
  std::string text;
  if (!ReadText(folder + "todtable.dat", &text)) return;
  std::vector<TodListEntry> tod = ReadList<TodListEntry>(text, "todtable.dat");
  CheckListedFiles(tod, folder + "tod\\", "todtable.dat", true);
  std::vector<WeatherListEntry> weather;
  // ReadText appends, so the time-of-day text must go before the weather list is read.
  text.clear();
  if (ReadText(folder + "weathertable.dat", &text)) {
    weather = ReadList<WeatherListEntry>(text, "weathertable.dat");
    CheckListedFiles(weather, folder + "raw\\", "weathertable.dat", false);
  }
  Lists& lists = State();
  // Both lists change under one hold, so no reader sees one list replaced and the other not yet.
  const std::lock_guard<std::mutex> hold(lists.lock);
  lists.tod = std::move(tod);
  lists.weather = std::move(weather);
}

void FreeTodWeatherLists() {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  lists.tod.clear();
  lists.weather.clear();
}

// The returned copy is made before the lock is released, so it stays valid through a later load or
// free.
std::vector<TodListEntry> TodList() {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  return lists.tod;
}

std::vector<WeatherListEntry> WeatherList() {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  return lists.weather;
}

// Copies one entry under the lock instead of the whole list.
bool TodListEntryAt(int n, TodListEntry* entry) {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  return EntryAt(lists.tod, n, entry);
}

bool WeatherListEntryAt(int n, WeatherListEntry* entry) {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  return EntryAt(lists.weather, n, entry);
}

int TodChoice() {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  return lists.todChoice;
}

void SetTodChoice(int entry) {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  lists.todChoice = entry;
}

int RawWeatherChoice() {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  return lists.rawWeatherChoice;
}

void SetRawWeatherChoice(int choice) {
  Lists& lists = State();
  const std::lock_guard<std::mutex> hold(lists.lock);
  lists.rawWeatherChoice = choice;
}

// "a/b\c.dat" gives "c.dat". A name ending in a separator gives an empty string, which
// CheckListedFiles reports as not there.
std::string ListedFileBaseName(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string EncodeTodList(const std::vector<TodListEntry>& entries) { return EncodeList(entries); }
std::string EncodeWeatherList(const std::vector<WeatherListEntry>& entries) { return EncodeList(entries); }
