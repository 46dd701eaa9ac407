// Reads: PlayerOptionsClass::LoadOptions, LoadRules, DisplayOptions::Load, ReadLogSettings,
//        RulesClass::ReadAtcTimes, platform::MovieDecoder::Open
// The pilot's and the installation's small files, as the program loads them. The first byte picks
// the reader (the byte modulo the count) and the file the rest of the input stands for; the files
// around it are the sample installation's:
//   0 config\Viper.pop2, the player options     3 calix.cfg, read for its "log" lines
//   1 config\Viper.rul, the rules               4 Campaign\Save\atc.ini, the ATC timing
//   2 config\display.dsp, the display options   5 movies\Common\intro.avi, a movie
// Whatever the bytes: nothing crashes or reads past them; options and display options write a
// record that reads back to itself; options made to comply with loaded rules are in compliance;
// a movie's frames stay within their pixels.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSample.h"
#include "FuzzScratchFolder.h"
#include "app/ConfigFiles.h"
#include "app/DisplayOptions.h"
#include "app/GlobalSettings.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "platform/files/FileSystem.h"
#include "platform/media/MovieDecoder.h"

namespace {

// Where each reader's file lies; the seeds of tests/app/CMakeLists.txt use the same numbers.
const char* const kFiles[] = {"config/Viper.pop2", "config/Viper.rul", "config/display.dsp",
                              "calix.cfg",         "Campaign/Save/atc.ini", "movies/Common/intro.avi"};
constexpr size_t kReaders = std::size(kFiles);

struct Installation {
  Installation() : folder("app") {
    for (const char* file : {"config/display.dsp", "Campaign/Save/atc.ini"}) {
      sample.emplace_back(file, SampleBytes(file));
      folder.Write(file, sample.back().second);
    }
    gFolders.data = folder.Path().string();
    gFolders.campaignSave = gFolders.data + "\\Campaign\\Save";
  }
  // Puts back the sample's file that an input stood for.
  void Restore(const char* file) const {
    for (const auto& [name, bytes] : sample) {
      if (name == file) folder.Write(name, bytes);
    }
  }
  FuzzScratchFolder folder;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> sample;
};

void Fail() { __builtin_trap(); }

template <class Record>
void WritesItselfBack(const Record& record) {
  std::vector<uint8_t> first(Record::kRecordSize), second(Record::kRecordSize);
  record.Encode(first.data());
  Record again;
  again.Decode(first.data());
  again.Encode(second.data());
  if (first != second) Fail();
}

void Rules() {
  if (LoadRules("Viper") != 1) return;
  for (const RulesClass& rules : gRules) {
    WritesItselfBack(rules);
    PlayerOptionsClass options;
    options.ComplyWithRules(rules);
    if (!options.InCompliance(rules)) Fail();
  }
}

void LogLines(const std::string& path) {
  const platform::fs::UniqueFile file = platform::fs::OpenUniqueFile(path, "rt");
  if (file) ReadLogSettings(file.get());
}

void Movie(const std::string& path) {
  std::string failedCall;
  int errorCode = 0;
  const std::unique_ptr<platform::MovieDecoder> movie = platform::MovieDecoder::Open(path, failedCall, errorCode);
  if (movie == nullptr) {
    if (failedCall.empty()) Fail();
    return;
  }
  // Two pitches wider than the rows, so that a row written too long lands in the padding or past
  // the end, where the sanitizer sees it.
  std::vector<uint8_t> wide(40 * 4 * 30 + 16), narrow(24 * 2 * 18 + 8);
  for (int frame = 0; frame < 8; ++frame) {
    const bool decoded = frame % 2 == 0 ? movie->NextFrame(wide.data(), 38, 30, 40 * 4, platform::MoviePixels::xrgb8888)
                                        : movie->NextFrame(narrow.data(), 21, 18, 24 * 2, platform::MoviePixels::rgb565);
    if (!decoded) break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Installation installation;
  if (size < 1) return 0;
  const size_t reader = data[0] % kReaders;
  const std::string path = installation.folder.Write(kFiles[reader], data + 1, size - 1);
  switch (reader) {
    case 0: {
      PlayerOptionsClass options;
      options.LoadOptions("Viper");
      WritesItselfBack(options);
      break;
    }
    case 1: Rules(); break;
    case 2: {
      DisplayOptions display;
      display.Load("display");
      WritesItselfBack(display);
      break;
    }
    case 3: LogLines(path); break;
    case 4: {
      RulesClass rules;
      rules.ReadAtcTimes();
      WritesItselfBack(rules);
      break;
    }
    default: Movie(path); break;
  }
  installation.Restore(kFiles[reader]);
  return 0;
}
