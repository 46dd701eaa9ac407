/*
 * Keeps two optional text logs, one for saving and one for loading, in a single state object
 * behind one mutex. A Begin call sets the address that offsets count from, and the dump calls
 * print only while their file is open. Opening and closing both clear these addresses, so Begin
 * must come after Open.
 */
#include "campaign/files/CampDump.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/files/FileSystem.h"

namespace {

struct DumpFile {
  platform::fs::UniqueFile file;
  const uint8_t* start = nullptr;
};

struct Dumps {
  std::mutex lock;
  DumpFile save, load;
};

Dumps& TheDumps() {
  static Dumps dumps;
  return dumps;
}

// The file is named by member pointer so that it is looked at only under the lock.
void Write(DumpFile Dumps::*which, const char* format, va_list args) {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  DumpFile& dump = dumps.*which;
  if (dump.file) std::vfprintf(dump.file.get(), format, args);
}

// An address 16 bytes past the start gives 16; one before the start gives 0, not a wrapped number.
uint32_t Offset(const DumpFile& dump, const uint8_t* at) {
  return dump.start != nullptr && at >= dump.start ? static_cast<uint32_t>(at - dump.start) : 0;
}

}  // namespace

bool OpenCampDumpFiles(const std::string& savePath, const std::string& loadPath) {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  platform::fs::UniqueFile save = platform::fs::OpenUniqueFile(savePath, "w");
  platform::fs::UniqueFile load = platform::fs::OpenUniqueFile(loadPath, "w");
  // Nothing is stored until both have opened, so a failure leaves the stored handles alone.
  if (!save || !load) return false;
  dumps.save = DumpFile{std::move(save), nullptr};
  dumps.load = DumpFile{std::move(load), nullptr};
  return true;
}

void CloseCampDumpFiles() {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  dumps.save = DumpFile{};
  dumps.load = DumpFile{};
}

bool CampDumpFilesOpen() {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  // Both files are set and cleared together under the lock, so the save file answers for the pair.
  return dumps.save.file != nullptr;
}

void BeginSaveBuffer(const uint8_t* start) {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  dumps.save.start = start;
}

void BeginLoadBuffer(const uint8_t* start) {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  dumps.load.start = start;
}

uint32_t SaveDumpOffset(const uint8_t* at) {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  return Offset(dumps.save, at);
}

uint32_t LoadDumpOffset(const uint8_t* at) {
  Dumps& dumps = TheDumps();
  const std::lock_guard<std::mutex> hold(dumps.lock);
  return Offset(dumps.load, at);
}

void SaveDump(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write(&Dumps::save, format, args);
  va_end(args);
}

void LoadDump(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Write(&Dumps::load, format, args);
  va_end(args);
}
