// Reads: LogBookData::LoadData, LogBookData::Decode, LogBookData::DecodeOld, ConnectionHistory::Read, LoadHighScores
// The pilot's own files. The first byte picks what the rest is (the byte modulo the count):
//   0 a logbook (config\Viper.lbk), scrambled as stored: 376 bytes, or 372 in the old layout
//   1 the connection history (config\comHistory.dat)
//   2 the high-score block of the settings (initData, 436 bytes; shorter input is padded)
// Whatever the bytes: nothing crashes or reads past them; a logbook that loads writes a file that
// loads back to the same record; every kept history entry and every high-score name is a text
// ended within its field.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzScratchFolder.h"
#include "app/GlobalSettings.h"
#include "ui/screens/data/ConnectionHistory.h"
#include "ui/screens/data/InstantActionScores.h"
#include "ui/screens/data/LogBookData.h"

namespace {

void Fail() { __builtin_trap(); }

template <size_t N>
void Ended(const char (&text)[N]) {
  if (std::memchr(text, '\0', N) == nullptr) Fail();
}

struct Scratch {
  Scratch() : folder("pilot") { gFolders.data = folder.Path().string(); }
  FuzzScratchFolder folder;
};

void Logbook(const Scratch& scratch, const uint8_t* data, size_t size) {
  scratch.folder.Write("config/Viper.lbk", data, size);
  LogBookData logbook;
  if (logbook.LoadData("Viper") != 1) return;
  std::vector<uint8_t> first(LogBookData::kRecordSize), second(LogBookData::kRecordSize);
  logbook.EncodeFile(first.data());
  scratch.folder.Write("config/Again.lbk", first);
  LogBookData again;
  if (again.LoadData("Again") != 1) Fail();
  again.EncodeFile(second.data());
  if (first != second) Fail();
}

void History(const Scratch& scratch, const uint8_t* data, size_t size) {
  const std::string path = scratch.folder.Write("config/comHistory.dat", data, size);
  ConnectionHistory history;
  history.Read(path);
  for (const ConnectionHistory::Entry* entry = history.First(); entry != nullptr; entry = entry->next.get()) {
    Ended(entry->record.addressText);
    Ended(entry->record.description);
    Ended(entry->record.theater);
    Ended(entry->record.password);
  }
}

void HighScores(const uint8_t* data, size_t size) {
  std::memset(gGlobalSettings.initData, 0, sizeof gGlobalSettings.initData);
  std::memcpy(gGlobalSettings.initData, data, std::min(size, sizeof gGlobalSettings.initData));
  const HighScoreTable table = LoadHighScores();
  for (const HighScoreEntry& entry : table.entries) Ended(entry.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Scratch scratch;
  if (size < 1) return 0;
  switch (data[0] % 3) {
    case 0: Logbook(scratch, data + 1, size - 1); break;
    case 1: History(scratch, data + 1, size - 1); break;
    default: HighScores(data + 1, size - 1); break;
  }
  return 0;
}
